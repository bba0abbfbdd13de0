// The console reporter of the suite's benchmarks, which also keeps each run's real time per
// iteration by the run's name (in the run's own unit), for the figures a benchmark prints
// beside their references once every run has ended. A failed run keeps no time.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

class TimeKeepingReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Iteration && !run.error_occurred) times_[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }

 protected:
  const std::map<std::string, double>& Times() const { return times_; }
  // The named run's time; 0 when it did not run, which PrintSuiteFigure shows as no ratio.
  double Time(const std::string& name) const {
    const auto found = times_.find(name);
    return found == times_.end() ? 0.0 : found->second;
  }

 private:
  std::map<std::string, double> times_;
};
