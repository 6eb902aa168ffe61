#pragma once
// The registry operations of the PC monitor: names and levels of the trace observables by id.
// The monitor's operations change the observables' current levels only, never the console's
// (see CTraceObservable); applyLevels is the program's and sets both. Stateless; every operation
// holds the trace mutex for its whole run.
#include <cstdint>
#include <string>
#include <vector>

namespace BTI {
class ITypedWriter;
}

namespace TCS {

// A level that an observable takes when the trace controller is installed and again whenever it
// returns the observables to their start (given on the command line, for example).
struct TraceLevelSetting {
    std::string observable;
    std::int32_t level;
};

class CTraceLevelControl {
public:
    // The name of the first observable with the id, or "???".
    std::string getObservableName(std::uint32_t id) const;
    // Sets the level of the first observable with the id; nothing when none has it.
    void setLevel(std::uint32_t id, std::int32_t level) const;
    void setAllLevels(std::int32_t level) const;
    // Every current level back to its observable's default.
    void resetAllLevels() const;
    // Both levels of every observable, the console's and the current one, back to its default.
    void resetAllToDefaults() const;
    // Sets the level (the console's and the current one) of every observable named in a setting.
    void applyLevels(const std::vector<TraceLevelSetting>& settings) const;
    // The names of the live observables, sorted, each once.
    std::vector<std::string> getObservableNames() const;
    // For every observable in registry order: id, name and current level.
    void writeObservables(BTI::ITypedWriter& writer) const;
};

} // namespace TCS
