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

    struct Outcome {
        int errors = 0;  // runs that ended in an error
        int missing = 0; // figures whose benchmark ran, but under a name that the figure does not read
    };
    // Prints the summary table and a count of the goals met and missed.
    Outcome printSummary(std::FILE* out) const;

private:
    struct Kept {
        double realTime = 0;
        double cpuTime = 0;
        std::map<std::string, double> counters;
    };
    // The values of the figure's metric over the repetitions of the named run (see FigureRuns.h);
    // missing tells that the filter selected the run but no run of that name ran.
    std::vector<double> valuesOf(const char* run, const Figure& figure, bool& missing) const;

    std::map<std::string, std::vector<Kept>> m_runs;
    int m_errors = 0;
};

} // namespace kvdbench
