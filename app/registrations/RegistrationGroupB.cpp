// Registration group B: the classes registered right after file access.
// Each entry waits as kNotBuilt until its class exists; whoever builds the class puts its
// registration operation in place of kNotBuilt, at the same place.
#include "app/registrations/RegistrationGroups.h"

#include "io/IOPI/CStepperRampStrategyAsLateAsPossible.h"
#include "io/IOPI/CStepperRampStrategyBestSpeed.h"
#include "io/IOPI/CStepperRampStrategyCalculatedRamp.h"
#include "io/IOPI/CStepperRampStrategyDelay.h"
#include "io/IOPI/CStepperRampStrategyProxy.h"
#include "io/IOPI/CStepperRampStrategyRepeatableRamp.h"
#include "io/IOPI/CStepperRampStrategyRoot.h"
#include "io/IOPI/CStepperRampStrategySetCalculatedCurrentTable.h"
#include "io/IOPI/CStepperRampStrategySetCurrentTable.h"
#include "io/IOPI/CStepperRampStrategySetCurrentTableZB2.h"
#include "io/IOPI/CStepperRampStrategySimpleRamp.h"
#include "io/IOPI/CStepperRampStrategySimpleRampInvertedDirection.h"
#include "io/IOPI/CStepperRampStrategyStepRange.h"
#include "io/IOPI/CStepperRampStrategyUseCurrentTable.h"
#include "io/IOPI/CStepperRampStrategyUseCurrentTableItemIndex.h"
#include "io/IOPI/CStepperRampStrategyUseStepDivisor.h"
#include "persistence/EMFI/CCmdEMFCheckLoopBack.h"

namespace APP {

namespace {

using enum RegistrationKind;

constexpr ClassRegistration kGroupB[] = {
    // EMF: loop-back test of the storage devices.
    {"CCmdEMFCheckLoopBack", eCommand, &EMFI::CCmdEMFCheckLoopBack::registerClass},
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
    {"CStepperRampStrategySimpleRamp", eSerialisable, &IOPI::CStepperRampStrategySimpleRamp::registerClass},
    {"CStepperRampStrategyRepeatableRamp", eSerialisable, &IOPI::CStepperRampStrategyRepeatableRamp::registerClass},
    {"CStepperRampStrategyProxy", eSerialisable, &IOPI::CStepperRampStrategyProxy::registerClass},
    {"CStepperRampStrategyBestSpeed", eSerialisable, &IOPI::CStepperRampStrategyBestSpeed::registerClass},
    {"CStepperRampStrategyAsLateAsPossible", eSerialisable, &IOPI::CStepperRampStrategyAsLateAsPossible::registerClass},
    {"CStepperRampStrategyRoot", eSerialisable, &IOPI::CStepperRampStrategyRoot::registerClass},
    {"CStepperRampStrategyCalculatedRamp", eSerialisable, &IOPI::CStepperRampStrategyCalculatedRamp::registerClass},
    {"CStepperRampStrategySetCurrentTable", eSerialisable, &IOPI::CStepperRampStrategySetCurrentTable::registerClass},
    {"CStepperRampStrategyUseCurrentTable", eSerialisable, &IOPI::CStepperRampStrategyUseCurrentTable::registerClass},
    {"CStepperRampStrategyUseStepDivisor", eSerialisable, &IOPI::CStepperRampStrategyUseStepDivisor::registerClass},
    {"CStepperRampStrategyUseCurrentTableItemIndex", eSerialisable,
     &IOPI::CStepperRampStrategyUseCurrentTableItemIndex::registerClass},
    {"CStepperRampStrategySetCalculatedCurrentTable", eSerialisable,
     &IOPI::CStepperRampStrategySetCalculatedCurrentTable::registerClass},
    {"CStepperRampStrategyStepRange", eSerialisable, &IOPI::CStepperRampStrategyStepRange::registerClass},
    {"CStepperRampStrategySimpleRampInvertedDirection", eSerialisable,
     &IOPI::CStepperRampStrategySimpleRampInvertedDirection::registerClass},
    {"CStepperRampStrategyDelay", eSerialisable, &IOPI::CStepperRampStrategyDelay::registerClass},
    {"CStepperRampStrategySetCurrentTableZB2", eSerialisable,
     &IOPI::CStepperRampStrategySetCurrentTableZB2::registerClass},
};

} // namespace

std::span<const ClassRegistration> registrationGroupB()
{
    return kGroupB;
}

} // namespace APP
