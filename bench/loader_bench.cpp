// Loading data files: our loader beside a plain reference loader, on the
// largest document the program takes and on a typical one.

#include "bench/bench_documents.h"
#include "bench/reference_loader.h"
#include "data/loader.h"

#include <benchmark/benchmark.h>

namespace {

// The document function is called once before the timed loop, so whatever it does to provide the
// file stays out of the figures.
void LoadWithVantrel(benchmark::State& state, const BenchDocument& (*document)())
{
    const BenchDocument& file = document();
    // One layout and the global columns serve all iterations, so every load after the first starts
    // from what the previous one left there.
    PlotLayout benchLayout{};
    for (auto _ : state) {
        if (LoadDataFile(file.path, benchLayout, columns) != LoadOk)
            state.SkipWithError("load failed");
        benchmark::DoNotOptimize(benchLayout.maxValue);
    }
    // Freeing the last document falls after the timed loop.
    FreeColumns(benchLayout, columns);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * file.bytes));
}

void LoadWithReference(benchmark::State& state, const BenchDocument& (*document)())
{
    const BenchDocument& file = document();
    for (auto _ : state) {
        // Made anew in each iteration, so allocating and freeing the column vectors is part of the
        // measured time.
        ReferenceDocument loaded;
        if (!ReferenceLoad(file.path, loaded))
            state.SkipWithError("load failed");
        benchmark::DoNotOptimize(loaded.columns.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * file.bytes));
}

// Wall-clock time also counts waiting for the file, which CPU time would leave out.
BENCHMARK_CAPTURE(LoadWithVantrel, largest, &LargestDocument)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(LoadWithReference, largest, &LargestDocument)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(LoadWithVantrel, typical, &TypicalDocument)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK_CAPTURE(LoadWithReference, typical, &TypicalDocument)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
