#pragma once
// The benchmark program's own side of the figures: the smoke and repetition settings and the
// summary printed after the runs.
#include "bench/BenchSupport.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace kvdbench {

void setSmoke(bool on);
void setRepetitions(int count);
// Calls the registrations of registerLater.
void runLateRegistrations();
const std::vector<Figure>& allFigures();

// A console reporter that keeps every repetition's figures for the summary, and shows of each
// benchmark the median and the coefficient of variation over its repetitions (each repetition when
// it ran once).
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override;

    // Prints the summary table; answers the number of runs that ended in an error.
    int printSummary(std::FILE* out) const;

private:
    struct Kept {
        double realTime = 0;
        double cpuTime = 0;
        std::map<std::string, double> counters;
    };
    // The values of the figure's metric over the repetitions of the named run.
    std::vector<double> valuesOf(const char* run, const Figure& figure) const;

    std::map<std::string, std::vector<Kept>> m_runs;
    int m_errors = 0;
};

} // namespace kvdbench
