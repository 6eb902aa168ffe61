// The benchmark program: every benchmark of bench/, then a summary of the figures with the
// machine's value, the reference's value measured in the same run, their ratio and the goal.
// "--smoke" makes the short run of the test suite (a few iterations, small inputs).
#include "bench/BenchSummary.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace kvdbench {

void SummaryReporter::ReportRuns(const std::vector<Run>& runs)
{
    for (const Run& run : runs) {
        if (run.error_occurred) {
            ++m_errors;
            continue;
        }
        if (run.run_type != Run::RT_Iteration) {
            continue;
        }
        Kept kept;
        kept.realTime = run.GetAdjustedRealTime();
        kept.cpuTime = run.GetAdjustedCPUTime();
        kept.unit = benchmark::GetTimeUnitString(run.time_unit);
        for (const auto& [name, counter] : run.counters) {
            kept.counters[name] = counter.value;
        }
        m_runs[run.benchmark_name()] = std::move(kept);
    }
    ConsoleReporter::ReportRuns(runs);
}

namespace {

bool valueOf(const std::map<std::string, double>& counters, const Figure& figure, double realTime,
             double cpuTime, double* value)
{
    switch (figure.metric) {
    case Metric::RealTime:
        *value = realTime;
        return true;
    case Metric::CpuTime:
        *value = cpuTime;
        return true;
    case Metric::Counter: {
        auto found = counters.find(figure.counter != nullptr ? figure.counter : "");
        if (found == counters.end()) {
            return false;
        }
        *value = found->second;
        return true;
    }
    }
    return false;
}

std::string goalText(const Figure& figure)
{
    char text[64];
    switch (figure.goal) {
    case Goal::None:
        return "-";
    case Goal::RatioAtMost:
        std::snprintf(text, sizeof text, "ratio <= %g", figure.limit);
        break;
    case Goal::RatioAtLeast:
        std::snprintf(text, sizeof text, "ratio >= %g", figure.limit);
        break;
    case Goal::ValueAtMost:
        std::snprintf(text, sizeof text, "value <= %g", figure.limit);
        break;
    case Goal::ValueAtLeast:
        std::snprintf(text, sizeof text, "value >= %g", figure.limit);
        break;
    }
    return text;
}

} // namespace

int SummaryReporter::printSummary(std::FILE* out) const
{
    std::fprintf(out, "\nSummary%s\n", smoke() ? " (smoke run: the figures mean nothing)" : "");
    std::fprintf(out, "%-52s %14s %14s %9s  %-16s %s\n", "figure", "machine", "reference", "ratio", "goal", "");
    for (const Figure& figure : allFigures()) {
        double project = NAN;
        double reference = NAN;
        auto mine = m_runs.find(figure.project);
        bool haveProject = mine != m_runs.end() &&
                           valueOf(mine->second.counters, figure, mine->second.realTime, mine->second.cpuTime, &project);
        bool haveReference = false;
        if (figure.reference != nullptr) {
            auto theirs = m_runs.find(figure.reference);
            haveReference = theirs != m_runs.end() && valueOf(theirs->second.counters, figure, theirs->second.realTime,
                                                             theirs->second.cpuTime, &reference);
        }
        double ratio = haveProject && haveReference && reference != 0 ? project / reference : NAN;
        const char* verdict = "";
        if (!haveProject || (figure.reference != nullptr && !haveReference)) {
            verdict = "not run";
        } else {
            bool met = true;
            switch (figure.goal) {
            case Goal::None:
                break;
            case Goal::RatioAtMost:
                met = ratio <= figure.limit;
                break;
            case Goal::RatioAtLeast:
                met = ratio >= figure.limit;
                break;
            case Goal::ValueAtMost:
                met = project <= figure.limit;
                break;
            case Goal::ValueAtLeast:
                met = project >= figure.limit;
                break;
            }
            verdict = figure.goal == Goal::None ? "" : (met ? "met" : "MISSED");
        }
        std::fprintf(out, "%-52s %14.4g %14.4g %9.3f  %-16s %s\n", figure.title, project, reference, ratio,
                     goalText(figure).c_str(), verdict);
    }
    std::fflush(out);
    return m_errors;
}

} // namespace kvdbench

int main(int argc, char** argv)
{
    std::vector<char*> args;
    bool smoke = false;
    for (int i = 0; i < argc; ++i) {
        if (i > 0 && std::strcmp(argv[i], "--smoke") == 0) {
            smoke = true;
            continue;
        }
        args.push_back(argv[i]);
    }
    static char smokeTime[] = "--benchmark_min_time=0.0001";
    if (smoke) {
        args.insert(args.begin() + 1, smokeTime);
    }
    kvdbench::setSmoke(smoke);
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) {
        return 2;
    }
    kvdbench::SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    int errors = reporter.printSummary(stdout);
    if (errors != 0) {
        std::fprintf(stderr, "%d benchmark run(s) ended in an error\n", errors);
        return 1;
    }
    return 0;
}
