// Writing and reading a large contract file beside plain zlib compressing and decompressing the
// same decompressed bytes in memory at the same level, so the cost of the records shows against
// zlib's; each pair is timed in one loop and its ratio printed. The contract comes at 1x, 4x and 16x
// (5,000 items and 300 subcontractors with 40 sub-items each at 1x), and a layer whose rows form one
// parent chain at 5,000, 20,000 and 80,000 rows shows that reading grows linearly with the rows.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>
#include <zlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "contract/checks/check_value.h"
#include "contract/checks/contract_totals.h"
#include "contract/confile/con_reader.h"
#include "contract/confile/con_status.h"
#include "contract/confile/con_writer.h"
#include "contract/records/contract.h"

namespace {

constexpr int kItems = 5000;
constexpr int kRows = 300;
constexpr int kSubItemsPerRow = 40;
constexpr int kColumns = 64;

char* Text(const std::string& text) { return strdup(text.c_str()); }

std::string LineNumber(int i) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d", (i + 1) * 10);
  return text;
}

std::unique_ptr<CContract> BuildLargeContract(int scale) {
  auto c = std::make_unique<CContract>();
  c->pszContractID = Text("C-BENCH");
  c->pszLettingID = Text("240117");
  c->byExtensionDecimals = 2;
  for (int i = 0; i < kItems * scale; ++i) {
    CItem* item = c->m_Items.AddNew(-1);
    if (i % 100 == 0) item->m_wFlags = 1;  // a section row every 100 rows
    item->pszLineNumber = Text(LineNumber(i));
    item->pszItemNumber = Text("202-" + std::to_string(10000 + i));
    item->pszUnit = Text(i % 3 == 0 ? "LF" : "EA");
    item->pszShortDescription = Text("Item description " + std::to_string(i));
    item->pszLongDescription = Text("Longer description of the work of item " + std::to_string(i));
    item->fQuantity = 10 + i % 17;
    item->fUnitPrice = 2.5 + i % 13;
  }
  auto layer = std::make_unique<CWinMeta>();
  for (int i = 0; i < kColumns; ++i) {
    CFieldInfo* column = layer->m_Columns.AddNew(-1);
    column->pszName = Text("COLUMN_" + std::to_string(i));
    column->iRequiredIf = kNeverRequired;
    column->iType = 1;
    column->iWidth = 20;
  }
  for (int r = 0; r < kRows * scale; ++r) {
    CSubcontract* row = layer->AddSubcontract(-1, -1);
    row->SetNumber(r + 1);
    row->SetName(("Subcontractor " + std::to_string(r)).c_str());
    for (int column = 4; column < 16; ++column) row->SetCellText(("value " + std::to_string(r * column)).c_str(), column);
    for (int s = 0; s < kSubItemsPerRow; ++s) {
      CSubItem* subItem = row->AddSubItem(LineNumber((r * 7 + s * 11) % (kItems * scale)).c_str());
      subItem->m_fQuan = 1 + s;
      subItem->m_fUP = 3.75;
      subItem->m_fExt = subItem->m_fQuan * subItem->m_fUP;
      subItem->m_fOrigQuan = subItem->m_fQuan;
      subItem->m_strUnitType = "EA";
      subItem->m_strRemarks = "remark " + std::to_string(s);
    }
  }
  c->m_pWinMeta = std::move(layer);
  c->m_pWinMeta->ResolveParents();
  RecalcContract(*c);
  return c;
}

// Rows numbered 1 to nRows, each the child of the one before it.
std::unique_ptr<CContract> BuildChainContract(int nRows) {
  auto c = std::make_unique<CContract>();
  c->pszContractID = Text("C-CHAIN");
  auto layer = std::make_unique<CWinMeta>();
  for (int i = 0; i < 20; ++i) layer->m_Columns.AddNew(-1)->iRequiredIf = kNeverRequired;
  for (int r = 1; r <= nRows; ++r) {
    CSubcontract* row = layer->AddSubcontract(-1, -1);
    row->SetNumber(r);
    if (r > 1) row->SetCellText(layer->m_Rows.GetAt(r - 2)->GetNumber(), kParentNumberColumn);
  }
  c->m_pWinMeta = std::move(layer);
  c->m_pWinMeta->ResolveParents();
  RecalcContract(*c);
  return c;
}

// On tmpfs where there is one, so that the disk's own speed stays out of the figures.
std::string BenchPath(const std::string& name) {
  return (access("/dev/shm", W_OK) == 0 ? std::string("/dev/shm") : std::string("/tmp")) + "/bench-con-" +
         std::to_string(getpid()) + "-" + name + ".con";
}

std::string ReadDecompressed(const std::string& path) {
  std::string bytes;
  gzFile file = gzopen(path.c_str(), "rb");
  char block[65536];
  int n;
  while ((n = gzread(file, block, sizeof block)) > 0) bytes.append(block, static_cast<std::size_t>(n));
  gzclose(file);
  return bytes;
}

// Plain zlib: a gzip stream at the default level, which the contract writer uses too, into memory.
std::string Deflate(const std::string& input) {
  z_stream stream{};
  if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK) std::abort();
  std::string output(deflateBound(&stream, input.size()), '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.data()));
  stream.avail_in = static_cast<uInt>(input.size());
  stream.next_out = reinterpret_cast<Bytef*>(output.data());
  stream.avail_out = static_cast<uInt>(output.size());
  if (deflate(&stream, Z_FINISH) != Z_STREAM_END) std::abort();
  output.resize(stream.total_out);
  deflateEnd(&stream);
  return output;
}

std::string Inflate(const std::string& input, std::size_t nSize) {
  z_stream stream{};
  if (inflateInit2(&stream, 15 + 16) != Z_OK) std::abort();
  std::string output(nSize, '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.data()));
  stream.avail_in = static_cast<uInt>(input.size());
  stream.next_out = reinterpret_cast<Bytef*>(output.data());
  stream.avail_out = static_cast<uInt>(output.size());
  if (inflate(&stream, Z_FINISH) != Z_STREAM_END) std::abort();
  inflateEnd(&stream);
  return output;
}

// A contract, its file and the file's decompressed bytes, made once per size.
struct Fixture {
  std::unique_ptr<CContract> contract;
  std::string path;
  std::string image;
};

Fixture& FixtureFor(const std::string& name, std::unique_ptr<CContract> (*build)(int), int size) {
  static std::map<std::string, Fixture> fixtures;
  const std::string key = name + std::to_string(size);
  auto found = fixtures.find(key);
  if (found != fixtures.end()) return found->second;
  Fixture& fixture = fixtures[key];
  fixture.contract = build(size);
  fixture.path = BenchPath(key);
  if (WriteCon(*fixture.contract, fixture.path.c_str()) != kConOk) std::abort();
  fixture.image = ReadDecompressed(fixture.path);
  return fixture;
}

Fixture& Large(int scale) { return FixtureFor("large", BuildLargeContract, scale); }

// The process's resident memory in bytes, now ("VmRSS") or at its peak ("VmHWM").
long long StatusBytes(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string word;
  while (status >> word) {
    if (word == std::string(field) + ":") {
      long long kilobytes = 0;
      status >> kilobytes;
      return kilobytes * 1024;
    }
  }
  return 0;
}

// Forgets the peak so far, so that the next peak is that of what runs after it.
void ResetPeakMemory() { std::ofstream("/proc/self/clear_refs") << "5"; }

double Seconds(std::chrono::steady_clock::duration duration) {
  return std::chrono::duration<double>(duration).count();
}

void ReportPair(benchmark::State& state, double ours, double zlib, const std::string& image) {
  const double runs = static_cast<double>(state.iterations());
  state.counters["ours_ms"] = ours / runs * 1e3;
  state.counters["zlib_ms"] = zlib / runs * 1e3;
  state.counters["ratio"] = ours / zlib;
  state.counters["image_MB"] = static_cast<double>(image.size()) / 1e6;
}

void BM_WriteConOverDeflate(benchmark::State& state) {
  Fixture& fixture = Large(static_cast<int>(state.range(0)));
  double ours = 0;
  double zlib = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    if (WriteCon(*fixture.contract, fixture.path.c_str()) != kConOk) state.SkipWithError("write failed");
    const auto written = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(Deflate(fixture.image));
    const auto deflated = std::chrono::steady_clock::now();
    ours += Seconds(written - start);
    zlib += Seconds(deflated - written);
  }
  ReportPair(state, ours, zlib, fixture.image);
}

void BM_ReadConOverInflate(benchmark::State& state) {
  Fixture& fixture = Large(static_cast<int>(state.range(0)));
  const std::string compressed = Deflate(fixture.image);
  double ours = 0;
  double zlib = 0;
  for (auto _ : state) {
    std::unique_ptr<CContract> contract;
    const auto start = std::chrono::steady_clock::now();
    if (ReadCon(contract, fixture.path.c_str()) != kConOk) state.SkipWithError("read failed");
    const auto read = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(Inflate(compressed, fixture.image.size()));
    const auto inflated = std::chrono::steady_clock::now();
    ours += Seconds(read - start);
    zlib += Seconds(inflated - read);
    contract.reset();  // deleting the contract is not part of reading it
  }
  ReportPair(state, ours, zlib, fixture.image);
  // The peak of one more read, over the resident memory before it, as a multiple of the image.
  std::unique_ptr<CContract> contract;
  malloc_trim(0);  // memory the earlier reads freed would otherwise hide this read's peak
  const long long before = StatusBytes("VmRSS");
  ResetPeakMemory();
  if (ReadCon(contract, fixture.path.c_str()) != kConOk) state.SkipWithError("read failed");
  state.counters["peak_over_image"] =
      static_cast<double>(StatusBytes("VmHWM") - before) / static_cast<double>(fixture.image.size());
}

void BM_ReadChain(benchmark::State& state) {
  const int nRows = static_cast<int>(state.range(0));
  Fixture& fixture = FixtureFor("chain", BuildChainContract, nRows);
  double seconds = 0;
  for (auto _ : state) {
    std::unique_ptr<CContract> contract;
    const auto start = std::chrono::steady_clock::now();
    if (ReadCon(contract, fixture.path.c_str()) != kConOk) state.SkipWithError("read failed");
    seconds += Seconds(std::chrono::steady_clock::now() - start);
    if (contract->m_pWinMeta->m_Rows.GetAt(nRows - 1)->GetParent() == nullptr) state.SkipWithError("no chain");
  }
  state.counters["us_per_row"] = seconds / static_cast<double>(state.iterations()) / nRows * 1e6;
}

// Part of every write: the check value that the writer stores in the contract.
void BM_CalcCheckValue(benchmark::State& state) {
  const CContract& contract = *Large(static_cast<int>(state.range(0))).contract;
  for (auto _ : state) benchmark::DoNotOptimize(CalcCheckValue(contract));
}

BENCHMARK(BM_WriteConOverDeflate)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadConOverInflate)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadChain)->Arg(5000)->Arg(20000)->Arg(80000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CalcCheckValue)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  for (const char* name : {"large1", "large4", "large16", "chain5000", "chain20000", "chain80000"}) {
    std::remove(BenchPath(name).c_str());
  }
  return 0;
}
