#pragma once

// The end of the start of every benchmark program, once its application object and settings are
// in place.

#include <benchmark/benchmark.h>

/// Runs the benchmarks that the command line selects (Google Benchmark's own options).
inline int ExecuterBancs(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
