// The batch's value path: the same typical row as BM_ComputeHedgeTexts, six texts to five texts
// in fixed buffers, without a block from the heap.
#include <benchmark/benchmark.h>

#include <array>

#include "hedge/hedge.h"

namespace {

void BM_FormatHedgeTexts(benchmark::State& state) {
  const std::array<const char*, 6> odds = {"2.10", "3.20", "3.50", "1.95", "3.40", "3.60"};
  quillorn::HedgeTextBuffers texts;
  for (auto _ : state) {
    benchmark::DoNotOptimize(odds.data());
    quillorn::FormatHedgeTexts(odds, texts);
    benchmark::DoNotOptimize(texts.bytes[0].data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FormatHedgeTexts);

}  // namespace
