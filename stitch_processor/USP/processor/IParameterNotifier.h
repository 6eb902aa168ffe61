#pragma once
// The elements' channel to the processor, through which they publish control-link ranges and
// values and state outputs. An element only keeps the notifier it is given and never owns it.
// Every operation but the last takes the parameter, the notify and apply flags and an element
// position (pattern, segment, action numbers); all three below 0 mean the link visible at the
// processor's current position, which is what the elements always pass. Nothing is answered.
// Thread: the processor's.
#include "parameters/PARI/CParameter.h"

#include <cstdint>

namespace USP {

class IParameterNotifier {
public:
    virtual ~IParameterNotifier() = default;

    // The parameter's value, as TEMP value of the control link of its id.
    virtual void notifyControlLinkValue(const PARI::ParameterConstPtr& parameter, bool notify, bool apply,
                                        std::int32_t pattern, std::int32_t segment, std::int32_t action) = 0;
    // The parameter's range, as the range of the control link of its id.
    virtual void notifyControlLinkRange(const PARI::ParameterConstPtr& parameter, bool notify, bool apply,
                                        std::int32_t pattern, std::int32_t segment, std::int32_t action) = 0;
    // As notifyControlLinkValue, in the link mode given.
    virtual void notifyControlLinkValueWithMode(const PARI::ParameterConstPtr& parameter, bool notify, bool apply,
                                                std::int32_t pattern, std::int32_t segment, std::int32_t action,
                                                std::int32_t mode) = 0;
    virtual void notifyControlLinkParameter(const PARI::ParameterConstPtr& parameter, bool notify, bool apply,
                                            std::int32_t pattern, std::int32_t segment, std::int32_t action) = 0;
    // The parameter's value, as TEMP value of the state output of its id.
    virtual void notifyStateOutputParameter(const PARI::ParameterConstPtr& parameter, bool notify, bool apply,
                                            std::int32_t pattern, std::int32_t segment, std::int32_t action) = 0;
    // The state output of the id changed.
    virtual void notifyStateOutputChanged(std::int32_t parameterId) = 0;

protected:
    IParameterNotifier() = default;
    IParameterNotifier(const IParameterNotifier&) = default;
    IParameterNotifier& operator=(const IParameterNotifier&) = default;
};

} // namespace USP
