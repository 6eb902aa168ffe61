// The benchmark program: every benchmark of bench/, each repeated (5 times unless
// --benchmark_repetitions says otherwise), then a summary of the figures with the medians of the
// machine's value and of the reference's value measured in the same run, their ratio, the spread
// and the goal. "--smoke" makes the short run of the test suite (a few iterations, small inputs,
// two repetitions).
#include "bench/BenchSummary.h"
#include "bench/FigureRuns.h"
#include "bench/FigureSpread.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace kvdbench {

void SummaryReporter::ReportRuns(const std::vector<Run>& runs)
{
    std::vector<Run> shown;
    for (const Run& run : runs) {
        if (run.error_occurred) {
            ++m_errors;
            shown.push_back(run);
            continue;
        }
        if (run.run_type == Run::RT_Aggregate) {
            if (run.aggregate_name == "median" || run.aggregate_name == "cv") {
                shown.push_back(run);
            }
            continue;
        }
        Kept kept;
        kept.realTime = run.GetAdjustedRealTime();
        kept.cpuTime = run.GetAdjustedCPUTime();
        for (const auto& [name, counter] : run.counters) {
            kept.counters[name] = counter.value;
        }
        // A benchmark that sets its own repetitions has them in its name: the figures leave them out.
        benchmark::BenchmarkName name = run.run_name;
        name.repetitions.clear();
        m_runs[name.str()].push_back(std::move(kept));
        if (run.repetitions <= 1) {
            shown.push_back(run);
        }
    }
    if (!shown.empty()) {
        ConsoleReporter::ReportRuns(shown);
    }
}

std::vector<double> SummaryReporter::valuesOf(const char* run, const Figure& figure, bool& missing) const
{
    std::vector<double> values;
    if (run == nullptr) {
        return values;
    }
    std::vector<std::string> ran;
    for (const auto& [name, kept] : m_runs) {
        ran.push_back(name);
    }
    const std::vector<std::string> found = runsForFigure(run, ran);
    if (found.size() != 1) {
        // Filtered out, or run under a name the figure does not read (or cannot tell which).
        missing = missing || filterSelects(benchmark::GetBenchmarkFilter(), run);
        return values;
    }
    for (const Kept& kept : m_runs.at(found.front())) {
        switch (figure.metric) {
        case Metric::RealTime:
            values.push_back(kept.realTime);
            break;
        case Metric::CpuTime:
            values.push_back(kept.cpuTime);
            break;
        case Metric::Counter: {
            auto counter = kept.counters.find(figure.counter != nullptr ? figure.counter : "");
            if (counter != kept.counters.end()) {
                values.push_back(counter->second);
            }
            break;
        }
        }
    }
    return values;
}

namespace {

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

std::string spreadText(const Spread& spread)
{
    const double relative = relativeSpread(spread);
    if (std::isnan(relative)) {
        return "-";
    }
    if (std::isinf(relative)) {
        return "+-inf";
    }
    char text[32];
    std::snprintf(text, sizeof text, "+-%.0f%%", relative * 100);
    return text;
}

bool isRatioGoal(Goal goal)
{
    return goal == Goal::RatioAtMost || goal == Goal::RatioAtLeast;
}

} // namespace

SummaryReporter::Outcome SummaryReporter::printSummary(std::FILE* out) const
{
    Outcome outcome;
    outcome.errors = m_errors;
    int met = 0;
    int missed = 0;
    int noisy = 0;
    int notRun = 0;
    std::fprintf(out, "\nSummary%s: medians over %d repetitions\n",
                 smoke() ? " (smoke run: the figures mean nothing)" : "", repetitions());
    std::fprintf(out, "%-62s %11s %11s %8s %7s %2s  %-14s %s\n", "figure", "machine", "reference", "ratio", "spread",
                 "n", "goal", "");
    bool unclear = false;
    for (const Figure& figure : allFigures()) {
        bool missing = false;
        const std::vector<double> projectValues = valuesOf(figure.project, figure, missing);
        const std::vector<double> referenceValues = valuesOf(figure.reference, figure, missing);
        const Spread project = spreadOf(projectValues);
        const Spread reference = spreadOf(referenceValues);
        const Spread ratio =
            figure.inTurn ? pairedRatioOf(projectValues, referenceValues) : ratioOf(project, reference);
        // The spread shown and judged is the goal's: of the ratio for a ratio goal, of the machine's
        // value otherwise (and of the ratio where a figure without goal has a reference).
        const bool byRatio = isRatioGoal(figure.goal) || (figure.goal == Goal::None && figure.reference != nullptr);
        const Spread& judged = byRatio ? ratio : project;
        std::string verdict;
        if (missing) {
            // The benchmark was meant to run: a figure that finds no run can never fail.
            verdict = "MISSING (no run of that name)";
            ++outcome.missing;
            ++missed;
        } else if (project.count == 0 || (figure.reference != nullptr && reference.count == 0)) {
            verdict = "not run";
            ++notRun;
        } else {
            const Verdict found = judge(figure.goal, figure.limit, judged);
            unclear = unclear || found == Verdict::UnclearMet || found == Verdict::UnclearMissed;
            verdict = verdictText(found);
            met += found == Verdict::Met ? 1 : 0;
            missed += found == Verdict::Missed ? 1 : 0;
            noisy += found == Verdict::UnclearMet || found == Verdict::UnclearMissed ? 1 : 0;
        }
        std::fprintf(out, "%-62s %11.4g %11.4g %8.3f %7s %2d  %-14s %s\n", figure.title, project.median,
                     reference.median, ratio.median, spreadText(judged).c_str(), judged.count, goalText(figure).c_str(),
                     verdict.c_str());
    }
    std::fprintf(out, "spread: half the range from the first to the third quartile of the repetitions, of the "
                      "ratio's sides combined (of the repetitions' quotients where the sides ran in turn).\n");
    if (unclear) {
        std::fprintf(out, "too noisy to judge: the goal lies within the spread; run again on a quieter machine, "
                          "or with more repetitions.\n");
    }
    if (outcome.missing != 0) {
        std::fprintf(out, "MISSING: the figure's benchmark was not filtered out, yet no run bears the name the figure "
                          "reads; it ran under another name.\n");
    }
    std::fprintf(out, "goals: %d met, %d missed (%d of them MISSING), %d too noisy to judge, %d not run\n", met, missed,
                 outcome.missing, noisy, notRun);
    std::fflush(out);
    return outcome;
}

} // namespace kvdbench

namespace {

bool startsWith(const char* text, const char* prefix)
{
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<char*> args;
    bool smoke = false;
    bool ownMinTime = false;
    int repetitions = 0;
    for (int i = 0; i < argc; ++i) {
        if (i > 0 && std::strcmp(argv[i], "--smoke") == 0) {
            smoke = true;
            continue;
        }
        if (i > 0 && startsWith(argv[i], "--benchmark_repetitions=")) {
            repetitions = std::atoi(argv[i] + std::strlen("--benchmark_repetitions="));
        }
        ownMinTime = ownMinTime || (i > 0 && startsWith(argv[i], "--benchmark_min_time="));
        args.push_back(argv[i]);
    }
    // Short runs, repeated: a median of short runs stands against a noisy moment better than one
    // long run, and the repetitions show the spread. Options given on the command line come later
    // and win.
    static char smokeTime[] = "--benchmark_min_time=0.0001";
    static char repeatedTime[] = "--benchmark_min_time=0.1";
    if (!ownMinTime) {
        args.insert(args.begin() + 1, smoke ? smokeTime : repeatedTime);
    }
    static std::string repetitionsOption;
    if (repetitions <= 0) {
        repetitions = smoke ? 2 : 5;
        repetitionsOption = "--benchmark_repetitions=" + std::to_string(repetitions);
        args.insert(args.begin() + 1, repetitionsOption.data());
    }
    kvdbench::setSmoke(smoke);
    kvdbench::setRepetitions(repetitions);
    kvdbench::runLateRegistrations();
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) {
        return 2;
    }
    kvdbench::SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const kvdbench::SummaryReporter::Outcome outcome = reporter.printSummary(stdout);
    if (outcome.errors != 0) {
        std::fprintf(stderr, "%d benchmark run(s) ended in an error\n", outcome.errors);
    }
    // A figure that reads no run cannot fail: that is a fault of the benchmark program, which the
    // smoke run of the test suite shows too.
    if (outcome.missing != 0) {
        std::fprintf(stderr, "%d figure(s) MISSING: their benchmarks ran under other names\n", outcome.missing);
    }
    return outcome.errors != 0 || outcome.missing != 0 ? 1 : 0;
}
