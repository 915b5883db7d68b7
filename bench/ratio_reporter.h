// The console table of Google Benchmark, keeping each run's real and
// processor time per iteration in seconds so that a benchmark can print its
// ratios afterwards. Repeated runs are kept by the name of their aggregate
// ("name_median").
#pragma once

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

namespace bench_support {

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      const double multiplier = benchmark::GetTimeUnitMultiplier(run.time_unit);
      seconds[run.benchmark_name()] = run.GetAdjustedRealTime() / multiplier;
      cpuSeconds[run.benchmark_name()] = run.GetAdjustedCPUTime() / multiplier;
    }
  }
  std::map<std::string, double> seconds;
  std::map<std::string, double> cpuSeconds;
};

// The load averages of the last 1, 5 and 15 minutes, as the system tells
// them after a run (Google Benchmark prints them before it), so that a
// figure can be read against how busy the machine was.
inline void printMachineLoad() {
  if (std::FILE* file = std::fopen("/proc/loadavg", "r")) {
    double one = 0, five = 0, fifteen = 0;
    if (std::fscanf(file, "%lf %lf %lf", &one, &five, &fifteen) == 3)
      std::printf("machine load (1, 5, 15 min): %.2f %.2f %.2f\n", one, five, fifteen);
    std::fclose(file);
  }
}

// Runs the benchmarks with Google Benchmark's arguments `defaults` in front
// of the command line's (which can still override them), the figures
// taken into `reporter`, then says how busy the machine was.
inline void runBenchmarks(int argc, char** argv, std::vector<std::string> defaults, RatioReporter& reporter) {
  std::vector<char*> arguments{argv[0]};
  for (std::string& argument : defaults) arguments.push_back(argument.data());
  for (int index = 1; index < argc; ++index) arguments.push_back(argv[index]);
  int count = static_cast<int>(arguments.size());
  benchmark::Initialize(&count, arguments.data());
  benchmark::RunSpecifiedBenchmarks(&reporter);
  printMachineLoad();
}

}  // namespace bench_support
