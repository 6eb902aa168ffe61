#pragma once
// The benchmark program's own side of the figures: the smoke switch and the summary printed
// after the runs.
#include "bench/BenchSupport.h"

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace kvdbench {

void setSmoke(bool on);
const std::vector<Figure>& allFigures();

// A console reporter that also keeps each run's figures, for the summary.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override;

    // Prints the summary table; answers the number of runs that ended in an error.
    int printSummary(std::FILE* out) const;

private:
    struct Kept {
        double realTime = 0;
        double cpuTime = 0;
        std::string unit;
        std::map<std::string, double> counters;
    };
    std::map<std::string, Kept> m_runs;
    int m_errors = 0;
};

} // namespace kvdbench
