// The standard report for contracts of 300, 1,200 and 4,000 subcontractors (about 75, 300 and 1,000
// pages of 80 x 60; two thirds at the top, a third below them, four sub-items each), and of 20,000:
// - one run of the report, as the page count is taken (every page is laid out, none is sent), with
//   its time per subcontractor, which stays flat when the run grows linearly;
// - printing as the editor does, the count and then each page on its own, timed beside one run
//   in the same loop, with the ratio printed.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "contract/records/contract.h"
#include "contract/helpers/flag_word.h"
#include "report/templates/report_driver.h"
#include "report/spooler/spooler.h"

namespace {

constexpr int kItems = 200;
constexpr int kSubItemsPerRow = 4;

char* Text(const std::string& text) { return strdup(text.c_str()); }

std::string LineNumber(int nItem) {
  char sz[8];
  std::snprintf(sz, sizeof sz, "%04d", nItem * 10);
  return sz;
}

void FillContract(CContract& contract, int nRows) {
  const int nTopRows = nRows * 2 / 3;
  contract.pszContractID = Text("C0012345");
  contract.pszLettingID = Text("L240115");
  contract.pszPrimeName = Text("Prime Construction Co.");
  for (int i = 1; i <= kItems; ++i) {
    if (i % 50 == 1) {
      CItem* pSection = contract.m_Items.AddNew(-1);
      SetFlag(&pSection->m_wFlags, kItemSection, 1);
      pSection->pszLineNumber = Text(std::to_string(i / 50 + 1));
    }
    CItem* pItem = contract.m_Items.AddNew(-1);
    pItem->pszLineNumber = Text(LineNumber(i));
    pItem->pszItemNumber = Text("20" + std::to_string(i) + "-01");
    pItem->pszUnit = Text("SY");
    pItem->pszShortDescription = Text("Item description number " + std::to_string(i));
    pItem->fQuantity = 1000 + i;
    pItem->fUnitPrice = 12.5;
  }
  contract.m_pWinMeta = std::make_unique<CWinMeta>();
  CWinMeta& layer = *contract.m_pWinMeta;
  for (int i = 0; i < 18; ++i) {
    CFieldInfo* pColumn = layer.m_Columns.AddNew(-1);
    pColumn->iRequiredIf = kNeverRequired;
    const char* const names[] = {"SubNumber", "VendorID", "SubName", "ParentNumber"};
    if (i < 4) pColumn->pszName = Text(names[i]);
    if (i == kAmountColumn) pColumn->pszName = Text("SubAmount");
  }
  for (int n = 1; n <= nRows; ++n) {
    CSubcontract* pRow = layer.AddSubcontract(-1, -1);
    pRow->SetNumber(n);
    pRow->SetCellText(("V" + std::to_string(100000 + n)).c_str(), 1);
    pRow->SetName(("Subcontractor number " + std::to_string(n)).c_str());
    if (n > nTopRows) {
      char szParent[16];
      std::snprintf(szParent, sizeof szParent, "%.8d", n - nTopRows);
      pRow->SetCellText(szParent, kParentNumberColumn);
    }
    SetFlag(&pRow->m_wFlags, kSubComplete, 1);
    for (int k = 0; k < kSubItemsPerRow; ++k) {
      CSubItem* pSubItem = pRow->AddSubItem(LineNumber((n * 7 + k * 13) % kItems + 1).c_str());
      pSubItem->m_fQuan = 10 + k;
      pSubItem->m_fUP = 12.5;
      pSubItem->m_fExt = pSubItem->m_fQuan * pSubItem->m_fUP;
    }
  }
  layer.ResolveParents();
  const std::pair<const char*, const char*> sections[] = {
      {"Report Front", "Subcontracting report\n{CONTRACT_ID} {LETTING_ID}\n{PRIME_NAME}\n"},
      {"Report Header", "Contract {CONTRACT_ID,SIZE=0}{\"Page\",JUSTIFY=R,SIZE=60} {PAGE_NUMBER}\n\n"},
      {"Report Footer", "{DROP}\n{CHECK}{CONTRACT_TOTAL,SIZE=40}\n"},
      {"Report Sub List Start", "Subcontractors\n==============\n"},
      {"Report Sub Start",
       "{SUB_ISCHILDSUB ? \"  Tier 2: \" : \"Tier 1: \"}{SubName,SIZE=40} {VendorID,SIZE=10}\n"
       "  Amount {SubAmount,SIZE=16,JUSTIFY=R}  Children {SUB_CHILDSUBCOUNT}\n"},
      {"Report SubItem List Header", "  Line Item          Quantity       Unit Price      Extension\n"},
      {"Report SubItem",
       "  {SUBITEM_LINE_NUMBER} {SUBITEM_NUMBER} {SUBITEM_QUANTITY,SIZE=10} {SUBITEM_UNIT_PRICE,SIZE=14}"
       " {SUBITEM_EXTENSION}\n  {SUBITEM_SHORT_DESC,SIZE=60,REPEAT}\n"},
      {"Report SubItem List Footer", "  {SUB_AMMTSUBBED,MONEY} to lower tiers\n"},
      {"Report Sub No Items", "  (no items)\n"},
      {"Report Sub End", "\n"},
      {"Report Sub List End", "End of subcontractors\n"},
      {"Report Back", "Messages:\n{BID_ERROR,REPEAT}\n"},
  };
  for (const auto& [pszName, pszText] : sections) contract.AddPlate(pszName, pszText);
}

// A contract and the spooler open on /dev/null, for report runs as a print job makes them: start
// the report, count its pages, print them one at a time or not at all, end the report.
class ReportJob {
 public:
  explicit ReportJob(int nRows) : m_pFile(std::fopen("/dev/null", "w")) {
    FillContract(m_contract, nRows);
    SpoolOpenEx(0, m_pFile, 80, 60);
  }
  ~ReportJob() {
    SpoolClose(false);
    SpoolOpen(kSpoolMeasure, nullptr);
    std::fclose(m_pFile);
  }
  ReportJob(const ReportJob&) = delete;
  ReportJob& operator=(const ReportJob&) = delete;

  // The page count; with bEachPage every page is printed after the count.
  int Run(bool bEachPage) {
    StartReport(&m_contract, kStandardReport, nullptr);
    PrintReportPage(1000000);
    const int nPages = SpoolGetPageCount();
    if (bEachPage) {
      for (int nPage = 1; nPage <= nPages; ++nPage) PrintReportPage(nPage);
    }
    EndReport();
    return nPages;
  }

 private:
  FILE* m_pFile;
  CContract m_contract;
};

double Seconds(std::chrono::steady_clock::duration duration) {
  return std::chrono::duration<double>(duration).count();
}

void BM_ReportCountRun(benchmark::State& state) {
  const int nRows = static_cast<int>(state.range(0));
  ReportJob job(nRows);
  job.Run(false);  // the first run fills the contract's computed cells
  int nPages = 0;
  double dSeconds = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    nPages = job.Run(false);
    dSeconds += Seconds(std::chrono::steady_clock::now() - start);
  }
  state.counters["pages"] = nPages;
  state.counters["us_per_sub"] = dSeconds / static_cast<double>(state.iterations()) / nRows * 1e6;
}
BENCHMARK(BM_ReportCountRun)->Arg(300)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_PageByPageOverOneRun(benchmark::State& state) {
  ReportJob job(static_cast<int>(state.range(0)));
  job.Run(false);
  int nPages = 0;
  double dPageByPage = 0;
  double dOneRun = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    nPages = job.Run(true);
    const auto printed = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(job.Run(false));
    const auto counted = std::chrono::steady_clock::now();
    dPageByPage += Seconds(printed - start);
    dOneRun += Seconds(counted - printed);
  }
  state.counters["pages"] = nPages;
  state.counters["ratio"] = dPageByPage / dOneRun;
}
BENCHMARK(BM_PageByPageOverOneRun)->Arg(300)->Arg(1200)->Arg(4000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
