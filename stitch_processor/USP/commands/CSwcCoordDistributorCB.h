#pragma once
// How the command generators talk back to the sewing controller: the USP command supplier
// implements it and forwards each notice to the sewing controller's callback. Thread: the sewing
// controller's. The slot order is fixed.
#include "parameters/PARI/CParameter.h"

#include <cstdint>

namespace USP {

class CSwcCoordDistributorCB {
public:
    virtual ~CSwcCoordDistributorCB() = default;

    // The tie-up or add-on stitches are used up.
    virtual void notifyTieUpFinished() = 0;
    virtual void notifyBackSteppingStarted() = 0;
    // Regular sewing has (re)started.
    virtual void notifyRegularSewingStarted() = 0;
    // Asks the sewing controller to change a bool parameter.
    virtual void requestBoolParameter(std::int32_t parameterId, bool value) = 0;
    // Announces a parameter value to the sewing controller.
    virtual void publishParameter(const PARI::ParameterConstPtr& parameter) = 0;
};

} // namespace USP
