// Writing and reading a large contract file beside plain zlib compressing and decompressing
// the same decompressed bytes in memory, so the cost of the records shows against zlib's.
#include <benchmark/benchmark.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "contract/checks/check_value.h"
#include "contract/confile/con_reader.h"
#include "contract/confile/con_status.h"
#include "contract/confile/con_writer.h"
#include "contract/records/contract.h"
#include "contract/checks/contract_totals.h"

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

std::unique_ptr<CContract> BuildLargeContract() {
  auto c = std::make_unique<CContract>();
  c->pszContractID = Text("C-BENCH");
  c->pszLettingID = Text("240117");
  c->byExtensionDecimals = 2;
  for (int i = 0; i < kItems; ++i) {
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
  for (int r = 0; r < kRows; ++r) {
    CSubcontract* row = layer->AddSubcontract(-1, -1);
    row->SetNumber(r + 1);
    row->SetName(("Subcontractor " + std::to_string(r)).c_str());
    for (int column = 4; column < 16; ++column) row->SetCellText(("value " + std::to_string(r * column)).c_str(), column);
    for (int s = 0; s < kSubItemsPerRow; ++s) {
      CSubItem* subItem = row->AddSubItem(LineNumber((r * 7 + s * 11) % kItems).c_str());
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

const CContract& LargeContract() {
  static const std::unique_ptr<CContract> contract = BuildLargeContract();
  return *contract;
}

// On tmpfs where there is one, so that the disk's own speed stays out of the figures.
const std::string& BenchPath() {
  static const std::string path =
      (access("/dev/shm", W_OK) == 0 ? std::string("/dev/shm") : std::string("/tmp")) + "/bench-con-" +
      std::to_string(getpid()) + ".con";
  return path;
}

const std::string& WrittenFile() {
  static const std::string path = [] {
    if (WriteCon(const_cast<CContract&>(LargeContract()), BenchPath().c_str()) != kConOk) std::abort();
    return BenchPath();
  }();
  return path;
}

const std::string& DecompressedImage() {
  static const std::string image = [] {
    std::string bytes;
    gzFile file = gzopen(WrittenFile().c_str(), "rb");
    char block[65536];
    int n;
    while ((n = gzread(file, block, sizeof block)) > 0) bytes.append(block, static_cast<std::size_t>(n));
    gzclose(file);
    return bytes;
  }();
  return image;
}

// Plain zlib: a gzip stream at the default level into memory.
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

void SetBytes(benchmark::State& state) {
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(DecompressedImage().size()));
  state.counters["image_bytes"] = static_cast<double>(DecompressedImage().size());
}

void BM_WriteCon(benchmark::State& state) {
  CContract& contract = const_cast<CContract&>(LargeContract());
  for (auto _ : state) {
    if (WriteCon(contract, BenchPath().c_str()) != kConOk) state.SkipWithError("write failed");
  }
  SetBytes(state);
}

void BM_ReadCon(benchmark::State& state) {
  const std::string& path = WrittenFile();
  for (auto _ : state) {
    std::unique_ptr<CContract> contract;
    if (ReadCon(contract, path.c_str()) != kConOk) state.SkipWithError("read failed");
    benchmark::DoNotOptimize(contract.get());
    state.PauseTiming();  // deleting the contract is not part of reading it
    contract.reset();
    state.ResumeTiming();
  }
  SetBytes(state);
}

void BM_ZlibCompress(benchmark::State& state) {
  const std::string& image = DecompressedImage();
  for (auto _ : state) benchmark::DoNotOptimize(Deflate(image));
  SetBytes(state);
}

void BM_ZlibDecompress(benchmark::State& state) {
  const std::string& image = DecompressedImage();
  const std::string compressed = Deflate(image);
  for (auto _ : state) benchmark::DoNotOptimize(Inflate(compressed, image.size()));
  SetBytes(state);
}

// Part of every write: the check value that the writer stores in the contract.
void BM_CalcCheckValue(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(CalcCheckValue(LargeContract()));
}

BENCHMARK(BM_WriteCon)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CalcCheckValue)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZlibCompress)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadCon)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZlibDecompress)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::remove(BenchPath().c_str());
  return 0;
}
