#pragma once
// The machine default parameters of the processor, each wrapped in a machine control link: the
// control links the processor takes as its machine's control inputs, and the state outputs in
// which it reports its state. The processor copies both tables when it is set up; the copies share
// the operands. Thread: filled at start-up, then read on the sewing controller's thread.
#include "stitch_processor/USP/elements/UspForward.h"

#include <cstdint>

namespace PARI {
class CParamIdKeySet;
class IParameterSet;
}

namespace USP {

class IMachineDefaultFactory {
public:
    virtual ~IMachineDefaultFactory() = default;

    // Clears the set, then inserts the id of every control link.
    virtual void getControlLinkIds(PARI::CParamIdKeySet& ids) const = 0;
    virtual void getStateOutputIds(PARI::CParamIdKeySet& ids) const = 0;
    // The stored operand itself (shared, not a copy); null when the table lacks the id.
    virtual OperandPtr getControlLink(std::uint32_t parameterId) const = 0;
    virtual OperandPtr getStateOutput(std::uint32_t parameterId) const = 0;
    // Replaces both tables with links to clones of the parameters of the two sets.
    virtual void setDefaults(const PARI::IParameterSet& controlLinks, const PARI::IParameterSet& stateOutputs) = 0;
    // Replaces both tables with the built-in machine defaults.
    virtual void setUpDefaults() = 0;
};

} // namespace USP
