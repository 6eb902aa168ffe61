// Registration group B: the classes registered right after file access.
// Each entry waits as kNotBuilt until its class exists; whoever builds the class puts its
// registration operation in place of kNotBuilt, at the same place.
#include "app/registrations/RegistrationGroups.h"

namespace APP {

namespace {

using enum RegistrationKind;

constexpr ClassRegistration kGroupB[] = {
    // EMF: loop-back test of the storage devices.
    {"CCmdEMFCheckLoopBack", eCommand, kNotBuilt},
    // FFX: fabric feed X.
    {"CMsgFFXCalibrate", eMessage, kNotBuilt},
    {"CMsgFFXSetMaxTraversingRangeMm", eMessage, kNotBuilt},
    {"CMsgFFXSetWorkFeedMm", eMessage, kNotBuilt},
    {"CMsgFFXWorkFeedStateChanged", eMessage, kNotBuilt},
    {"CMsgFFXMoveToPositionSteps", eMessage, kNotBuilt},
    {"CMsgFFXSetCurrent", eMessage, kNotBuilt},
    {"CCmdFFXPushPositionMm", eCommand, kNotBuilt},
    {"CCmdFFXPopPositionMm", eCommand, kNotBuilt},
    {"CCmdFFXSetWorkFeedMm", eCommand, kNotBuilt},
    // FFY: fabric feed Y.
    {"CMsgFFYCalibrate", eMessage, kNotBuilt},
    {"CMsgFFYSetMaxTraversingRangeMm", eMessage, kNotBuilt},
    {"CMsgFFYSetWorkFeedMm", eMessage, kNotBuilt},
    {"CMsgFFYWorkFeedStateChanged", eMessage, kNotBuilt},
    {"CMsgFFYMoveToPositionSteps", eMessage, kNotBuilt},
    {"CMsgFFYSetCurrent", eMessage, kNotBuilt},
    {"CMsgFFYStepperStrategy", eMessage, kNotBuilt},
    {"CCmdFFYPopPosition", eCommand, kNotBuilt},
    {"CCmdFFYPushPosition", eCommand, kNotBuilt},
    {"CCmdFFYIsReverseFeed", eCommand, kNotBuilt},
    {"CCmdFFYMoveToVariableMm", eCommand, kNotBuilt},
    // Stepper ramp strategies of the IO points (serialisable).
    {"CStepperRampStrategySimpleRamp", eSerialisable, kNotBuilt},
    {"CStepperRampStrategyRepeatableRamp", eSerialisable, kNotBuilt},
    {"CStepperRampStrategyProxy", eSerialisable, kNotBuilt},
    {"CStepperRampStrategyBestSpeed", eSerialisable, kNotBuilt},
    {"CStepperRampStrategyAsLateAsPossible", eSerialisable, kNotBuilt},
    {"CStepperRampStrategyRoot", eSerialisable, kNotBuilt},
    {"CStepperRampStrategyCalculatedRamp", eSerialisable, kNotBuilt},
    {"CStepperRampStrategySetCurrentTable", eSerialisable, kNotBuilt},
    {"CStepperRampStrategyUseCurrentTable", eSerialisable, kNotBuilt},
    {"CStepperRampStrategyUseStepDivisor", eSerialisable, kNotBuilt},
    {"CStepperRampStrategyUseCurrentTableItemIndex", eSerialisable, kNotBuilt},
    {"CStepperRampStrategySetCalculatedCurrentTable", eSerialisable, kNotBuilt},
    {"CStepperRampStrategyStepRange", eSerialisable, kNotBuilt},
    {"CStepperRampStrategySimpleRampInvertedDirection", eSerialisable, kNotBuilt},
    {"CStepperRampStrategyDelay", eSerialisable, kNotBuilt},
    {"CStepperRampStrategySetCurrentTableZB2", eSerialisable, kNotBuilt},
};

} // namespace

std::span<const ClassRegistration> registrationGroupB()
{
    return kGroupB;
}

} // namespace APP
