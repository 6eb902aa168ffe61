#pragma once
// A stepper that also runs a table of step words repeatedly, with a step kind and an optional
// phase to start from.
#include "io/IOPI/points/IStepper.h"

#include <cstdint>

namespace IOPI {

class CStepWordList;

class IExtendedStepper : public IStepper {
public:
    // Step kinds of runStepTable.
    static constexpr int kFullStep = 0;
    static constexpr int kHalfStep = 1;
    static constexpr int kQuarterStep = 2;

    // The point as an extended stepper; null when it is of another kind.
    static IExtendedStepper* fromIOPoint(IIOPoint* point) { return dynamic_cast<IExtendedStepper*>(point); }

    // Makes repeatCount x table length steps of the kind in the direction, first setting the
    // phase when setPhase is true, and then calls the callback's onInterrupt. The reserved
    // arguments have no meaning.
    virtual bool runStepTable(IInterruptCB* callback, const CStepWordList& stepTable, int stepKind, int reserved1,
                              bool direction, std::uint32_t repeatCount, bool setPhase, int phase, int reserved2,
                              int reserved3) = 0;
};

} // namespace IOPI
