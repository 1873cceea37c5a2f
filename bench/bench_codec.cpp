// Implode and explode throughput and ratio on pick-list text, beside zlib's
// deflate and inflate on the same bytes.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "platform/explode.h"
#include "platform/implode.h"
#include "testsupport/codec_test_util.h"

namespace {

// About 4 MB of lines of an 8-character list name and a value.
const Bytes& ListText() {
  static const Bytes text = [] {
    std::mt19937 generator(2024);
    const char* const keys[] = {"vendor  ", "worktype", "dbetype ", "subtype ", "county  "};
    const char* const words[] = {"Paving", "Grading", "Bridge", "Electric", "Concrete", "Signs",
                                 "Landscaping", "Striping", "Drainage", "Hauling"};
    const char* const forms[] = {"Inc.", "LLC", "Co.", "Corp.", "& Sons"};
    std::string s;
    while (s.size() < 4u << 20) {
      s += keys[generator() % 5];
      s += std::to_string(100000 + generator() % 900000) + " ";
      s += words[generator() % 10];
      s += " ";
      s += words[generator() % 10];
      s += " ";
      s += forms[generator() % 5];
      s += "\n";
    }
    return Bytes(s.begin(), s.end());
  }();
  return text;
}

Bytes ImplodeAll(const Bytes& in, unsigned nMode, unsigned nDict, void* pWork) {
  MemoryIo io{{&in}, {}};
  io.sink.data.reserve(in.size());
  Implode(ReadMemory, WriteMemory, pWork, &io, nMode, nDict);
  return std::move(io.sink.data);
}

void SetRatio(benchmark::State& state, std::size_t nPacked) {
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * ListText().size()));
  state.counters["ratio"] = static_cast<double>(nPacked) / static_cast<double>(ListText().size());
}

void BM_Implode(benchmark::State& state) {
  const auto mode = static_cast<unsigned>(state.range(0));
  const auto dict = static_cast<unsigned>(state.range(1));
  std::vector<std::uint8_t> work(kCodecWorkAreaSize);
  std::size_t packed = 0;
  for (auto _ : state) {
    const Bytes out = ImplodeAll(ListText(), mode, dict, work.data());
    packed = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  SetRatio(state, packed);
}

void BM_Explode(benchmark::State& state) {
  const auto mode = static_cast<unsigned>(state.range(0));
  const auto dict = static_cast<unsigned>(state.range(1));
  std::vector<std::uint8_t> work(kCodecWorkAreaSize);
  const Bytes packed = ImplodeAll(ListText(), mode, dict, work.data());
  MemoryIo io{{&packed}, {}};
  io.sink.data.reserve(ListText().size());
  for (auto _ : state) {
    io.source.nPos = 0;
    io.sink.data.clear();
    if (Explode(ReadMemory, WriteMemory, work.data(), &io) != kCodecOk || io.sink.data != ListText())
      state.SkipWithError("explode failed");
    benchmark::DoNotOptimize(io.sink.data.data());
  }
  SetRatio(state, packed.size());
}

Bytes Deflate(const Bytes& in, int nLevel) {
  uLongf size = compressBound(in.size());
  Bytes out(size);
  compress2(out.data(), &size, in.data(), in.size(), nLevel);
  out.resize(size);
  return out;
}

void BM_Deflate(benchmark::State& state) {
  std::size_t packed = 0;
  for (auto _ : state) {
    const Bytes out = Deflate(ListText(), static_cast<int>(state.range(0)));
    packed = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  SetRatio(state, packed);
}

void BM_Inflate(benchmark::State& state) {
  const Bytes packed = Deflate(ListText(), static_cast<int>(state.range(0)));
  Bytes out(ListText().size());
  for (auto _ : state) {
    uLongf size = out.size();
    if (uncompress(out.data(), &size, packed.data(), packed.size()) != Z_OK)
      state.SkipWithError("inflate failed");
    benchmark::DoNotOptimize(out.data());
  }
  SetRatio(state, packed.size());
}

}  // namespace

BENCHMARK(BM_Implode)->ArgsProduct({{0, 1}, {1024, 2048, 4096}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Explode)->ArgsProduct({{0, 1}, {1024, 4096}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Deflate)->Arg(1)->Arg(6)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Inflate)->Arg(6)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
