// The generator on a generated pass file of 10, 100 and 400 MB: its time beside zlib deflating, at
// level 6, the decompressed images of the contract files it wrote (in the same run), and the run's
// peak memory, which stays flat as the input grows because one contract is held at a time. Each
// run is a child process, so that its peak memory is its own.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "contract/helpers/fatal_error.h"
#include "generator/morlend/morlend_main.h"
#include "generator/morlend/script_hooks.h"

namespace {

// One contract of about 280 KB: many items and subcontractors with sub-items, as a large letting
// holds.
constexpr int kItemsPerContract = 1500;
constexpr int kSubsPerContract = 50;
constexpr int kSubItemsPerSub = 30;
constexpr int kDeflateLevel = 6;
constexpr std::size_t kMegabyte = 1 << 20;

const std::string kSamples = SAMPLES_DIR "/";

std::string LineNumber(int item) {
  char text[16];
  std::snprintf(text, sizeof text, "%05d", (item + 1) * 10);
  return text;
}

void AppendContract(std::string& text, int number) {
  const std::string id = "B" + std::to_string(number);
  text += "LETTING01,07/15/2009,10:00AM\nLETTING07,L090715,001\nCONTRACT01," + id + ",,\n"
          "CONTRACT03,,,,,\nCONTRACT26,Generated contract " + id + "\n"
          "CONTRACT27,Resurfacing and structures of a generated letting.\n"
          "CONTSITE01,Main line\nCONTSITE02,08/01/2009,10/30/2009,60,2500\nCONTSITE03,Working Days,\n"
          "PRIME01,V0001234,Cascade Paving Co.\nSECTION01,0001,\nSECTION02,Roadway\n";
  for (int item = 0; item < kItemsPerContract; ++item) {
    text += "ITEM01," + LineNumber(item) + ",2010-" + std::to_string(100 + item) + ",,,,\n"
            "ITEM02," + std::to_string(100 + item) + ",18.75,SY,,,\n"
            "ITEM07,Planing Bituminous Pavement\nITEM04,2 inch depth\n";
  }
  for (int sub = 0; sub < kSubsPerContract; ++sub) {
    char sequence[16];
    std::snprintf(sequence, sizeof sequence, "%08d", sub + 1);
    text += std::string("SUB01,") + sequence + ",V" + std::to_string(5000 + sub) + ",Subcontractor " +
            std::to_string(sub) + "\nSUB04,S,Subcontract\nSUB05,03,\n";
    for (int k = 0; k < kSubItemsPerSub; ++k) {
      text += "SUBITEM01," + LineNumber((sub * kSubItemsPerSub + k) % kItemsPerContract) +
              "\nSUBITEM02,10,18.75\nSUBITEM03,SY,\nSUBITEM04,R1,DBE,1,Part of the item\n";
    }
  }
  text += "END,Y,\n";
}

// Writes a pass file of at least the size; the number of contracts.
int WritePassFile(const std::string& path, std::size_t bytes) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  std::fputs("Contract Pass File,3,\n", file);
  std::size_t written = 0;
  int contracts = 0;
  std::string text;
  while (written < bytes) {
    text.clear();
    AppendContract(text, contracts++);
    std::fwrite(text.data(), 1, text.size(), file);
    written += text.size();
  }
  std::fclose(file);
  return contracts;
}

// Runs the generator in the folder in a child process; its exit code and peak resident memory.
int RunGenerator(const std::filesystem::path& folder, long* peak_kb) {
  const pid_t child = fork();
  if (child == 0) {
    if (chdir(folder.c_str()) != 0 || !std::freopen("/dev/null", "w", stdout) ||
        !std::freopen("/dev/null", "w", stderr))
      _exit(127);
    const std::string cfg = "/Cfg=" + kSamples;
    const char* argv[] = {"morlend", cfg.c_str(), "PASS.CSV", nullptr};
    _exit(RunProgramMain([&] { return MorlendMain(argv, morlend::TheScriptEngine()); }));
  }
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  *peak_kb = usage.ru_maxrss;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The decompressed image of a contract file (a gzip stream).
std::string Image(const std::filesystem::path& path) {
  gzFile file = gzopen(path.c_str(), "rb");
  std::string image;
  char buffer[1 << 16];
  for (int n; (n = gzread(file, buffer, sizeof buffer)) > 0;) image.append(buffer, static_cast<std::size_t>(n));
  gzclose(file);
  return image;
}

double DeflateSeconds(const std::string& image) {
  std::vector<Bytef> out(compressBound(image.size()));
  uLongf size = out.size();
  const auto start = std::chrono::steady_clock::now();
  compress2(out.data(), &size, reinterpret_cast<const Bytef*>(image.data()), image.size(), kDeflateLevel);
  benchmark::DoNotOptimize(out.data());
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_MorlendOverDeflate(benchmark::State& state) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("bench_morlend_" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const int contracts = WritePassFile(folder / "PASS.CSV", static_cast<std::size_t>(state.range(0)) * kMegabyte);
  double ours = 0;
  double zlib = 0;
  long peak_kb = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    if (RunGenerator(folder, &peak_kb) != 0) state.SkipWithError("the generator failed");
    ours += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      if (entry.path().extension() == ".CON") zlib += DeflateSeconds(Image(entry.path()));
    }
  }
  state.counters["contracts"] = contracts;
  state.counters["morlend_s"] = ours / static_cast<double>(state.iterations());
  state.counters["deflate6_s"] = zlib / static_cast<double>(state.iterations());
  state.counters["ratio"] = zlib > 0 ? ours / zlib : 0;
  state.counters["peak_MB"] = static_cast<double>(peak_kb) / 1024;
  std::filesystem::remove_all(folder);
}

BENCHMARK(BM_MorlendOverDeflate)->Arg(10)->Arg(100)->Arg(400)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
