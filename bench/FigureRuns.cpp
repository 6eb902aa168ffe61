#include "bench/FigureRuns.h"

#include <regex.h>
#include <string_view>

namespace kvdbench {

namespace {

bool isHowItRan(std::string_view part)
{
    for (std::string_view flag : {"real_time", "manual_time", "process_time"}) {
        if (part == flag) {
            return true;
        }
    }
    for (std::string_view prefix : {"iterations:", "repeats:", "threads:", "min_time:", "min_warmup_time:"}) {
        if (part.substr(0, prefix.size()) == prefix) {
            return true;
        }
    }
    return false;
}

} // namespace

std::string runFamily(const std::string& runName)
{
    std::string family;
    std::string_view rest = runName;
    bool first = true;
    while (true) {
        const auto slash = rest.find('/');
        const std::string_view part = rest.substr(0, slash);
        // The first part is the function's name, whatever it looks like.
        if (first || !isHowItRan(part)) {
            if (!first) {
                family += '/';
            }
            family += part;
        }
        first = false;
        if (slash == std::string_view::npos) {
            break;
        }
        rest.remove_prefix(slash + 1);
    }
    return family;
}

std::vector<std::string> runsForFigure(const std::string& figureRun, const std::vector<std::string>& ran)
{
    for (const std::string& name : ran) {
        if (name == figureRun) {
            return {name};
        }
    }
    const std::string family = runFamily(figureRun);
    std::vector<std::string> found;
    for (const std::string& name : ran) {
        if (runFamily(name) == family) {
            found.push_back(name);
        }
    }
    return found;
}

bool filterSelects(const std::string& filter, const std::string& name)
{
    std::string pattern = filter.empty() || filter == "all" ? "." : filter;
    bool negative = false;
    if (pattern.front() == '-') {
        pattern.erase(0, 1);
        negative = true;
    }
    // An extended regular expression, searched anywhere in the name, as Google Benchmark reads
    // its filter; the C library's matcher keeps std::regex's templates out of the build.
    regex_t compiled;
    if (::regcomp(&compiled, pattern.c_str(), REG_EXTENDED | REG_NOSUB) != 0) {
        // Google Benchmark refuses such a filter before any benchmark runs.
        return false;
    }
    const bool matches = ::regexec(&compiled, name.c_str(), 0, nullptr, 0) == 0;
    ::regfree(&compiled);
    return matches != negative;
}

} // namespace kvdbench
