#pragma once
// The regular generator as the USP command supplier drives it: the stitch history with its
// strategies (regular sewing, back-stepping active, back-stepping restoring). The generator itself
// lives with the sewing controller, which hands it to the supplier
// (CDov2003CommandSupplier::attachGenerators): the processor package does not reach up to it.
// Thread: the sewing controller's.
#include "stitch_processor/USP/commands/ISwcCommandGenerator.h"

#include <cstdint>

namespace USP {

class ISwcRegularCommandGenerator : public ISwcCommandGenerator {
public:
    // Whether the current strategy is regular sewing (not back-stepping or restoring).
    virtual bool isRegularSewing() = 0;
    virtual void startRegularSewing() = 0;
    virtual void startBackSteppingActive() = 0;
    virtual void startBackSteppingRestoring() = 0;
    virtual void clearHistory() = 0;
    // Regular sewing, then the history filled up to the pattern's start.
    virtual void restartAtPattern(std::int32_t pattern) = 0;
    // Fills the history when the current strategy has none.
    virtual void prepareIfHistoryEmpty() = 0;
    // Fills the history up to the processor's sewing position.
    virtual void prepareAtCurrentPosition() = 0;
    virtual void setMaxHistorySize(std::int32_t size) = 0;
};

} // namespace USP
