#pragma once
// An object that observes single parameters through a CParameterObserverRegistry. It is called
// on the registry owner's thread; it must unregister before it goes (the registry does not own
// it).
#include "parameters/PARI/CParameter.h"

namespace PARI {

class IParamObserver {
public:
    virtual ~IParamObserver() = default;

    // Take over the parameter's value (usually its TEMP layer with fall-through).
    virtual void onParameterValue(const ParameterConstPtr& parameter) = 0;
    // Apply the parameter's value as a change relative to the current value.
    virtual void onParameterIncrement(const ParameterConstPtr& parameter) = 0;

protected:
    IParamObserver() = default;
    IParamObserver(const IParamObserver&) = default;
    IParamObserver& operator=(const IParamObserver&) = default;
};

} // namespace PARI
