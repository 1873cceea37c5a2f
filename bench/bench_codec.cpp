// Implode and explode throughput and ratio on pick-list text, runs of equal
// bytes and random bytes, beside libstorm's implode and explode (when
// installed) and zlib's deflate and inflate on the same bytes. Sizes are 1x,
// 4x and 16x of 1 MiB.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "platform/explode.h"
#include "platform/implode.h"
#include "testsupport/codec_test_util.h"
#ifdef CODEC_BENCH_STORM
#include "platform/tests/cross_check/storm_reference.h"
#endif

namespace {

// Times Implode and Explode through in-memory read and write callbacks, and zlib on the text input
// alone. Input builds each buffer on first use and keeps it for the whole run, so the cases of one
// kind and scale share the same bytes. The codec cases report manual time, so only the call inside
// Seconds counts; the checks and the libstorm calls in the same iteration fall outside it. The
// zlib cases leave timing to the library, which measures the whole loop body.
constexpr std::size_t kBaseSize = 1u << 20;

enum InputKind : int { kText = 0, kRuns = 1, kRandom = 2 };

// Lines of an 8-character list name and a value.
Bytes ListText(std::size_t nSize) {
  // The fixed seed repeats the same draws in every run, so figures can be compared between runs.
  std::mt19937 generator(2024);
  const char* const keys[] = {"vendor  ", "worktype", "dbetype ", "subtype ", "county  "};
  const char* const words[] = {"Paving", "Grading", "Bridge", "Electric", "Concrete", "Signs",
                               "Landscaping", "Striping", "Drainage", "Hauling"};
  const char* const forms[] = {"Inc.", "LLC", "Co.", "Corp.", "& Sons"};
  std::string s;
  while (s.size() < nSize) {
    s += keys[generator() % 5];
    // Gives 100000 to 999999, so the number has six digits in every line.
    s += std::to_string(100000 + generator() % 900000) + " ";
    s += words[generator() % 10];
    s += " ";
    s += words[generator() % 10];
    s += " ";
    s += forms[generator() % 5];
    s += "\n";
  }
  return Bytes(s.begin(), s.end());
}

// Runs of 1 to 1,200 equal bytes of random values.
Bytes EqualRuns(std::size_t nSize) {
  std::mt19937 generator(1200);
  Bytes out;
  // The last run is not cut, so the result can exceed nSize by up to 1,199 bytes.
  while (out.size() < nSize)
    out.insert(out.end(), 1 + generator() % 1200, static_cast<std::uint8_t>(generator()));
  return out;
}

Bytes RandomBytes(std::size_t nSize) {
  std::mt19937 generator(99);
  Bytes out(nSize);
  for (auto& b : out) b = static_cast<std::uint8_t>(generator());
  return out;
}

// The returned reference stays valid while other inputs are added, because inserting into a
// std::map does not move its elements. An empty entry means not yet built.
const Bytes& Input(int nKind, int nScale) {
  static std::map<std::pair<int, int>, Bytes> inputs;
  Bytes& input = inputs[{nKind, nScale}];
  if (input.empty()) {
    const std::size_t size = kBaseSize * static_cast<std::size_t>(nScale);
    input = nKind == kText ? ListText(size) : nKind == kRuns ? EqualRuns(size) : RandomBytes(size);
  }
  return input;
}

// Reserves a quarter more than the input, 1,310,720 bytes for 1 MiB, so that growing the sink does
// not normally enter the timed call. The MemoryIo holds the address of the input, which must
// outlive the call.
Bytes ImplodeAll(const Bytes& in, unsigned nMode, unsigned nDict, void* pWork) {
  MemoryIo io{{&in}, {}};
  io.sink.data.reserve(in.size() + in.size() / 4);
  Implode(ReadMemory, WriteMemory, pWork, &io, nMode, nDict);
  // A member is not moved implicitly on return; without std::move the whole output would be copied
  // inside the timed call.
  return std::move(io.sink.data);
}

// Wall time of one call, in seconds.
template <typename Fn>
double Seconds(Fn&& fn) {
  // A steady clock is not set back by system time changes, so the difference cannot be negative.
  const auto start = std::chrono::steady_clock::now();
  fn();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Counts unpacked bytes in both directions, so imploding and exploding rates compare directly. A
// ratio below 1 means the data shrank: 262,144 bytes from 1,048,576 give 0.25. Call it after the
// loop, when the iteration count is final.
void SetThroughput(benchmark::State& state, const Bytes& input, std::size_t nPacked) {
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * input.size()));
  state.counters["ratio"] = static_cast<double>(nPacked) / static_cast<double>(input.size());
}

// Arguments: input kind, mode, dictionary, scale. Our time is the one timed;
// libstorm imploding the same input in the same iteration gives the ratios.
void BM_Implode(benchmark::State& state) {
  const Bytes& input = Input(static_cast<int>(state.range(0)), static_cast<int>(state.range(3)));
  const auto mode = static_cast<unsigned>(state.range(1));
  const auto dict = static_cast<unsigned>(state.range(2));
  std::vector<std::uint8_t> work(kCodecWorkAreaSize);
  std::size_t packed = 0;
  double ours = 0;
#ifdef CODEC_BENCH_STORM
  std::vector<char> stormWork;
  Bytes stormOut;
  stormOut.reserve(input.size() + input.size() / 4);
  double theirs = 0;
#endif
  for (auto _ : state) {
    Bytes out;
    const double seconds = Seconds([&] { out = ImplodeAll(input, mode, dict, work.data()); });
    ours += seconds;
    // Required by UseManualTime; it keeps the libstorm call below out of the reported time.
    state.SetIterationTime(seconds);
    packed = out.size();
#ifdef CODEC_BENCH_STORM
    stormOut.clear();
    theirs += Seconds([&] { storm_reference::Implode(input, mode, dict, stormOut, stormWork); });
#endif
  }
  SetThroughput(state, input, packed);
#ifdef CODEC_BENCH_STORM
  state.counters["size_vs_storm"] =
      static_cast<double>(packed) / static_cast<double>(stormOut.size());
  // Both sums cover the same iterations, so they divide directly: 0.3 s against 0.2 s gives 1.5,
  // meaning ours is faster.
  state.counters["speed_vs_storm"] = theirs / ours;
#endif
}

// Arguments as for BM_Implode; both explode the one stream our implode made.
void BM_Explode(benchmark::State& state) {
  const Bytes& input = Input(static_cast<int>(state.range(0)), static_cast<int>(state.range(3)));
  std::vector<std::uint8_t> work(kCodecWorkAreaSize);
  const Bytes packed = ImplodeAll(input, static_cast<unsigned>(state.range(1)),
                                  static_cast<unsigned>(state.range(2)), work.data());
  MemoryIo io{{&packed}, {}};
  io.sink.data.reserve(input.size());
  double ours = 0;
#ifdef CODEC_BENCH_STORM
  std::vector<char> stormWork;
  Bytes stormOut;
  stormOut.reserve(input.size());
  double theirs = 0;
#endif
  for (auto _ : state) {
    // One MemoryIo serves every iteration, so reading must restart at the beginning and the output
    // must be emptied. Clearing keeps the reserved capacity, so later iterations need no new
    // allocation.
    io.source.nPos = 0;
    io.sink.data.clear();
    int status = kCodecOk;
    const double seconds =
        Seconds([&] { status = Explode(ReadMemory, WriteMemory, work.data(), &io); });
    ours += seconds;
    state.SetIterationTime(seconds);
    // Compares the full round trip after the clock has stopped. SkipWithError does not leave the
    // function, so the rest of the body still runs.
    if (status != kCodecOk || io.sink.data != input) state.SkipWithError("explode failed");
#ifdef CODEC_BENCH_STORM
    stormOut.clear();
    theirs += Seconds([&] { storm_reference::Explode(packed, stormOut, stormWork); });
    if (stormOut != input) state.SkipWithError("libstorm's explode failed");
#endif
  }
  SetThroughput(state, input, packed.size());
#ifdef CODEC_BENCH_STORM
  state.counters["speed_vs_storm"] = theirs / ours;
#endif
}

// compressBound gives the worst-case size, so the buffer cannot be too small. compress2 takes the
// capacity in size and replaces it with the bytes written, to which the buffer is then cut.
Bytes Deflate(const Bytes& in, int nLevel) {
  uLongf size = compressBound(in.size());
  Bytes out(size);
  compress2(out.data(), &size, in.data(), in.size(), nLevel);
  out.resize(size);
  return out;
}

// Arguments: zlib level, scale (pick-list text).
void BM_Deflate(benchmark::State& state) {
  const Bytes& input = Input(kText, static_cast<int>(state.range(1)));
  std::size_t packed = 0;
  for (auto _ : state) {
    const Bytes out = Deflate(input, static_cast<int>(state.range(0)));
    packed = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  SetThroughput(state, input, packed);
}

void BM_Inflate(benchmark::State& state) {
  const Bytes& input = Input(kText, static_cast<int>(state.range(1)));
  const Bytes packed = Deflate(input, static_cast<int>(state.range(0)));
  Bytes out(input.size());
  for (auto _ : state) {
    // uncompress overwrites size with the number of bytes produced, so the capacity is set again
    // for each call.
    uLongf size = out.size();
    if (uncompress(out.data(), &size, packed.data(), packed.size()) != Z_OK)
      state.SkipWithError("inflate failed");
    benchmark::DoNotOptimize(out.data());
  }
  SetThroughput(state, input, packed.size());
}

// Must stay above the registrations: they read it during static initialization, which follows the
// order of definition within a file.
const std::vector<std::int64_t> kScales = {1, 4, 16};

}  // namespace

// Each ArgsProduct call adds its own combinations: 18 for text, 6 for runs and 1 for random bytes,
// 25 in all.
BENCHMARK(BM_Implode)
    ->ArgNames({"kind", "mode", "dict", "scale"})
    ->ArgsProduct({{kText}, {0, 1}, {1024, 2048, 4096}, kScales})
    ->ArgsProduct({{kRuns}, {0, 1}, {4096}, kScales})
    ->ArgsProduct({{kRandom}, {0}, {4096}, {1}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Explode)
    ->ArgNames({"kind", "mode", "dict", "scale"})
    ->ArgsProduct({{kText}, {0, 1}, {1024, 4096}, kScales})
    ->ArgsProduct({{kRuns}, {0}, {4096}, kScales})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Deflate)->ArgNames({"level", "scale"})->ArgsProduct({{1, 6}, kScales})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Inflate)->ArgNames({"level", "scale"})->ArgsProduct({{6}, kScales})
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
