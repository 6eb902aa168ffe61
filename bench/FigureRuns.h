#pragma once
// How the summary finds the runs a figure reads. Google Benchmark names a run by its family and
// arguments and then by how it ran: "BM_StitchRoad/kvd/real_time", "BM_Tick/kvd/iterations:1/
// manual_time". A figure may name its run with or without those parts; a figure whose run ran
// under another name altogether is told apart from one whose benchmark the filter left out.
#include <string>
#include <vector>

namespace kvdbench {

// The run's name less the parts that say how it ran: "real_time", "manual_time", "process_time",
// "iterations:N", "repeats:N", "threads:N", "min_time:T", "min_warmup_time:T".
std::string runFamily(const std::string& runName);

// The runs among those that ran that a figure naming the run reads: the run of that very name,
// else every run whose name differs from it only in how it ran (more than one: the figure's
// name is ambiguous and none of them can stand for it).
std::vector<std::string> runsForFigure(const std::string& figureRun, const std::vector<std::string>& ran);

// True when the --benchmark_filter value selects a benchmark of that name, as Google Benchmark
// selects them: an extended regular expression searched in the name, "" and "all" select every
// benchmark, and a leading '-' selects those that do not match.
bool filterSelects(const std::string& filter, const std::string& name);

} // namespace kvdbench
