// Evaluations per second of the expression evaluator beside muparser, which parses and
// evaluates the same text (muparser has no @-names: its variable is "qty").
#include "report/evaluator/evaluator.h"

#include <benchmark/benchmark.h>
#include <muParser.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Times EvalExpression and muparser on one short and one long expression. Before any benchmark
// runs, main passes both expressions through CheckSameResult, which ends the program with exit
// code 1 if the results differ. The evaluator gets its variable through EvalSetVariable, outside
// any object here, so its symbols are freed only after the last benchmark.
constexpr double kQty = 3.0;

const char kEntry[] = "12.5*4+@qty";
const char kLong[] =
    "(12.5*4+@qty)/3 - sqrt(16)*2^3 + sin(0.5)*cos(0.25) + abs(-7.25) + (@qty > 10)*100"
    " + exp(1.5) - (3.75*@qty - 1.25)/(@qty+2.5) + tan(0.3)*atan(0.7) + 1.5e3/(4+@qty*@qty)";

// Drops each '@', so "12.5*4+@qty" becomes "12.5*4+qty". BM_MuParser calls it before its loop,
// which keeps the conversion out of the timing.
std::string WithoutAt(const char* pszText) {
  std::string text;
  for (const char* p = pszText; *p != '\0'; ++p)
    if (*p != '@') text += *p;
  return text;
}

// DefineVar keeps the address of m_dQty, so the parser reads this object's own member, and a
// copied object would still point at the original's.
class MuParser {
 public:
  MuParser() { m_parser.DefineVar("qty", &m_dQty); }
  double Evaluate(const std::string& text) {
    m_parser.SetExpr(text);  // parsed again on the next Eval
    return m_parser.Eval();
  }

 private:
  double m_dQty = kQty;
  mu::Parser m_parser;
};

// Both parsers must agree before their speeds are worth comparing.
void CheckSameResult(const char* pszText) {
  EvalSetVariable("@qty", kQty);
  MuParser parser;
  double dOurs = EvalExpression(pszText);
  double dTheirs = parser.Evaluate(WithoutAt(pszText));
  // The tolerance is relative: for the short expression, whose value is 53, it allows a difference
  // of about 5.3e-8.
  if (!HasValue(dOurs) || std::fabs(dOurs - dTheirs) > 1e-9 * std::fabs(dTheirs)) {
    std::fprintf(stderr, "results differ for %s: %.17g vs %.17g\n", pszText, dOurs, dTheirs);
    std::exit(1);
  }
}

void BM_Evaluator(benchmark::State& state, const char* pszText) {
  EvalSetVariable("@qty", kQty);
  for (auto _ : state) benchmark::DoNotOptimize(EvalExpression(pszText));
  state.SetItemsProcessed(state.iterations());
}

void BM_MuParser(benchmark::State& state, const char* pszText) {
  MuParser parser;
  std::string text = WithoutAt(pszText);
  for (auto _ : state) benchmark::DoNotOptimize(parser.Evaluate(text));
  state.SetItemsProcessed(state.iterations());
}

BENCHMARK_CAPTURE(BM_Evaluator, entry, kEntry);
BENCHMARK_CAPTURE(BM_MuParser, entry, kEntry);
BENCHMARK_CAPTURE(BM_Evaluator, long, kLong);
BENCHMARK_CAPTURE(BM_MuParser, long, kLong);

}  // namespace

int main(int argc, char** argv) {
  CheckSameResult(kEntry);
  CheckSameResult(kLong);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  EvalFreeSymbols();
  return 0;
}
