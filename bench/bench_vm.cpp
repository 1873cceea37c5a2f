// The virtual machine, with every memory check on, beside Lua 5.4 running the same four
// programs (fib, an integer loop, a float loop and a sieve) on the same inputs in this process.
// Prints the time ratio Lua / VM of each run and their geometric mean: above 1 means the VM is
// ahead.
#include <benchmark/benchmark.h>
#include <lua.hpp>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "script/vm/builtins.h"
#include "script/vm/code_sinks.h"
#include "script/vm/script_vm.h"
#include "script/vm/tests/sample_programs.h"
#include "script/vm/vm_call.h"

namespace {

using script::vm::testing::Assembler;

// The stack the generator gives scripts by default.
constexpr std::int32_t kStackWords = 6144;
// The sieve's flags fill the global data block.
constexpr std::uint32_t kSieveGlobals = 0x10000;

const char kLuaPrograms[] = R"(
local function fib(n) if n < 2 then return n end return fib(n - 1) + fib(n - 2) end
local function ints(n) local s = 0 for i = 0, n - 1 do s = (s + i * 7) & 0xFFFFFF end return s end
local function floats(n)
  local x = 0.0
  for i = 0, n - 1 do x = x + i * 0.5 / (i + 1.0) end
  return math.tointeger(x // 1)
end
local function sieve(n)
  local flags = {}
  for i = 2, n - 1 do flags[i] = true end
  local count = 0
  for i = 2, n - 1 do
    if flags[i] then
      count = count + 1
      for j = i + i, n - 1, i do flags[j] = false end
    end
  end
  return count
end
programs = {fib = fib, ints = ints, floats = floats, sieve = sieve}
)";

class Machine {
 public:
  Machine() {
    script::vm::VMAllocStack(m_vm, kStackWords);
    script::vm::RegisterVMFunctions(m_vm.hosts);
    File("fib", script::vm::testing::FibProgram(), nullptr);
    File("ints", script::vm::testing::IntegerLoopProgram(), nullptr);
    File("floats", script::vm::testing::FloatLoopProgram(), nullptr);
    File("sieve", script::vm::testing::SieveProgram(),
         script::vm::NewGlobalBlock(m_vm, kSieveGlobals, {}));
  }
  ~Machine() { script::vm::VMShutdown(m_vm); }

  // A hook-style call with one long argument: two return words, the argument, the frame words.
  std::int32_t Call(const char* name, std::int32_t n) {
    std::int32_t saved = m_vm.iSP;
    for (std::int32_t word : {0, 0, n, 0, script::vm::testing::kOneLongArgument, -7}) {
      script::vm::VMPush(m_vm, word);
    }
    script::vm::VMCall(m_vm, name, false);
    std::int32_t result = m_vm.stack[saved];
    m_vm.iSP = saved;
    return result;
  }

 private:
  void File(const char* name, const Assembler& code, script::vm::GlobalBlock* globals) {
    m_vm.functions.AddFunction(name, script::vm::CodeRef::Make(code.Code()), globals);
  }
  script::vm::Vm m_vm;
};

class Lua {
 public:
  Lua() : m_state(luaL_newstate()) {
    luaL_openlibs(m_state);
    if (luaL_dostring(m_state, kLuaPrograms) != LUA_OK) {
      std::fprintf(stderr, "lua: %s\n", lua_tostring(m_state, -1));
      std::exit(1);
    }
  }
  ~Lua() { lua_close(m_state); }

  std::int64_t Call(const char* name, std::int32_t n) {
    lua_getglobal(m_state, "programs");
    lua_getfield(m_state, -1, name);
    lua_pushinteger(m_state, n);
    lua_call(m_state, 1, 1);
    std::int64_t result = lua_tointeger(m_state, -1);
    lua_pop(m_state, 2);
    return result;
  }

 private:
  lua_State* m_state;
};

struct Program {
  const char* name;
  std::int32_t sizes[3];  // small, about 4x, about 16x the work
};
constexpr Program kPrograms[] = {
    {"fib", {26, 29, 32}},
    {"ints", {250000, 1000000, 4000000}},
    {"floats", {250000, 1000000, 4000000}},
    {"sieve", {4096, 16384, 65536}},
};

void BM_Vm(benchmark::State& state, const char* name) {
  Machine machine;
  auto n = static_cast<std::int32_t>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(machine.Call(name, n));
}

void BM_Lua(benchmark::State& state, const char* name) {
  Lua lua;
  auto n = static_cast<std::int32_t>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(lua.Call(name, n));
}

// Both must give the same result before their speeds are worth comparing.
void CheckSameResults() {
  Machine machine;
  Lua lua;
  for (const Program& program : kPrograms) {
    for (std::int32_t n : program.sizes) {
      std::int32_t ours = machine.Call(program.name, n);
      std::int64_t theirs = lua.Call(program.name, n);
      if (ours != theirs) {
        std::fprintf(stderr, "%s(%d): VM %d, Lua %lld\n", program.name, n, ours,
                     static_cast<long long>(theirs));
        std::exit(1);
      }
    }
  }
}

// Keeps each run's time per iteration to print the ratios at the end.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Iteration && run.iterations > 0) {
        m_seconds[run.benchmark_name()] = run.real_accumulated_time / run.iterations;
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }

  void PrintRatios() const {
    double logSum = 0;
    int count = 0;
    std::printf("\nLua time / VM time (above 1: the VM is ahead)\n");
    for (const auto& [name, seconds] : m_seconds) {
      if (name.rfind("BM_Vm/", 0) != 0) continue;
      auto lua = m_seconds.find("BM_Lua/" + name.substr(6));
      if (lua == m_seconds.end()) continue;
      double ratio = lua->second / seconds;
      std::printf("  %-20s %6.2f\n", name.substr(6).c_str(), ratio);
      logSum += std::log(ratio);
      ++count;
    }
    if (count > 0) std::printf("  %-20s %6.2f\n", "geometric mean", std::exp(logSum / count));
  }

 private:
  std::map<std::string, double> m_seconds;
};

}  // namespace

int main(int argc, char** argv) {
  CheckSameResults();
  for (const Program& program : kPrograms) {
    for (std::int32_t n : program.sizes) {
      benchmark::RegisterBenchmark((std::string("BM_Vm/") + program.name).c_str(), BM_Vm, program.name)
          ->Arg(n)->Unit(benchmark::kMillisecond);
      benchmark::RegisterBenchmark((std::string("BM_Lua/") + program.name).c_str(), BM_Lua, program.name)
          ->Arg(n)->Unit(benchmark::kMillisecond);
    }
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatios();
  benchmark::Shutdown();
  return 0;
}
