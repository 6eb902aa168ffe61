#pragma once
// The registry operations of the PC monitor: names and levels of the trace observables by id.
// Stateless; every operation holds the trace mutex for its whole run.
#include <cstdint>
#include <string>

namespace BTI {
class ITypedWriter;
}

namespace TCS {

class CTraceLevelControl {
public:
    // The name of the first observable with the id, or "???".
    std::string getObservableName(std::uint32_t id) const;
    // Sets the level of the first observable with the id; nothing when none has it.
    void setLevel(std::uint32_t id, std::int32_t level) const;
    void setAllLevels(std::int32_t level) const;
    void resetAllLevels() const;
    // For every observable in registry order: id, name and current level.
    void writeObservables(BTI::ITypedWriter& writer) const;
};

} // namespace TCS
