// Registration group B: the classes registered right after file access.
#include "app/registrations/RegistrationGroups.h"

#include "drives/FFXI/CCmdFFXPopPositionMm.h"
#include "drives/FFXI/CCmdFFXPushPositionMm.h"
#include "drives/FFXI/CCmdFFXSetWorkFeedMm.h"
#include "drives/FFXI/CMsgFFXCalibrate.h"
#include "drives/FFXI/CMsgFFXMoveToPositionSteps.h"
#include "drives/FFXI/CMsgFFXSetCurrent.h"
#include "drives/FFXI/CMsgFFXSetMaxTraversingRangeMm.h"
#include "drives/FFXI/CMsgFFXSetWorkFeedMm.h"
#include "drives/FFXI/CMsgFFXWorkFeedStateChanged.h"
#include "drives/FFYI/CCmdFFYIsReverseFeed.h"
#include "drives/FFYI/CCmdFFYMoveToVariableMm.h"
#include "drives/FFYI/CCmdFFYPopPosition.h"
#include "drives/FFYI/CCmdFFYPushPosition.h"
#include "drives/FFYI/CMsgFFYCalibrate.h"
#include "drives/FFYI/CMsgFFYMoveToPositionSteps.h"
#include "drives/FFYI/CMsgFFYSetCurrent.h"
#include "drives/FFYI/CMsgFFYSetMaxTraversingRangeMm.h"
#include "drives/FFYI/CMsgFFYSetWorkFeedMm.h"
#include "drives/FFYI/CMsgFFYStepperStrategy.h"
#include "drives/FFYI/CMsgFFYWorkFeedStateChanged.h"
#include "io/IOPI/ramps/CStepperRampStrategyAsLateAsPossible.h"
#include "io/IOPI/ramps/CStepperRampStrategyBestSpeed.h"
#include "io/IOPI/ramps/CStepperRampStrategyCalculatedRamp.h"
#include "io/IOPI/ramps/CStepperRampStrategyDelay.h"
#include "io/IOPI/ramps/CStepperRampStrategyProxy.h"
#include "io/IOPI/ramps/CStepperRampStrategyRepeatableRamp.h"
#include "io/IOPI/ramps/CStepperRampStrategyRoot.h"
#include "io/IOPI/ramps/CStepperRampStrategySetCalculatedCurrentTable.h"
#include "io/IOPI/ramps/CStepperRampStrategySetCurrentTable.h"
#include "io/IOPI/ramps/CStepperRampStrategySetCurrentTableZB2.h"
#include "io/IOPI/ramps/CStepperRampStrategySimpleRamp.h"
#include "io/IOPI/ramps/CStepperRampStrategySimpleRampInvertedDirection.h"
#include "io/IOPI/ramps/CStepperRampStrategyStepRange.h"
#include "io/IOPI/ramps/CStepperRampStrategyUseCurrentTable.h"
#include "io/IOPI/ramps/CStepperRampStrategyUseCurrentTableItemIndex.h"
#include "io/IOPI/ramps/CStepperRampStrategyUseStepDivisor.h"
#include "persistence/EMFI/CCmdEMFCheckLoopBack.h"

namespace APP {

namespace {

using enum RegistrationKind;

constexpr ClassRegistration kGroupB[] = {
    // EMF: loop-back test of the storage devices.
    {"CCmdEMFCheckLoopBack", eCommand, &EMFI::CCmdEMFCheckLoopBack::registerClass},
    // FFX: fabric feed X.
    {"CMsgFFXCalibrate", eMessage, &FFXI::CMsgFFXCalibrate::registerClass},
    {"CMsgFFXSetMaxTraversingRangeMm", eMessage, &FFXI::CMsgFFXSetMaxTraversingRangeMm::registerClass},
    {"CMsgFFXSetWorkFeedMm", eMessage, &FFXI::CMsgFFXSetWorkFeedMm::registerClass},
    {"CMsgFFXWorkFeedStateChanged", eMessage, &FFXI::CMsgFFXWorkFeedStateChanged::registerClass},
    {"CMsgFFXMoveToPositionSteps", eMessage, &FFXI::CMsgFFXMoveToPositionSteps::registerClass},
    {"CMsgFFXSetCurrent", eMessage, &FFXI::CMsgFFXSetCurrent::registerClass},
    {"CCmdFFXPushPositionMm", eCommand, &FFXI::CCmdFFXPushPositionMm::registerClass},
    {"CCmdFFXPopPositionMm", eCommand, &FFXI::CCmdFFXPopPositionMm::registerClass},
    {"CCmdFFXSetWorkFeedMm", eCommand, &FFXI::CCmdFFXSetWorkFeedMm::registerClass},
    // FFY: fabric feed Y.
    {"CMsgFFYCalibrate", eMessage, &FFYI::CMsgFFYCalibrate::registerClass},
    {"CMsgFFYSetMaxTraversingRangeMm", eMessage, &FFYI::CMsgFFYSetMaxTraversingRangeMm::registerClass},
    {"CMsgFFYSetWorkFeedMm", eMessage, &FFYI::CMsgFFYSetWorkFeedMm::registerClass},
    {"CMsgFFYWorkFeedStateChanged", eMessage, &FFYI::CMsgFFYWorkFeedStateChanged::registerClass},
    {"CMsgFFYMoveToPositionSteps", eMessage, &FFYI::CMsgFFYMoveToPositionSteps::registerClass},
    {"CMsgFFYSetCurrent", eMessage, &FFYI::CMsgFFYSetCurrent::registerClass},
    {"CMsgFFYStepperStrategy", eMessage, &FFYI::CMsgFFYStepperStrategy::registerClass},
    {"CCmdFFYPopPosition", eCommand, &FFYI::CCmdFFYPopPosition::registerClass},
    {"CCmdFFYPushPosition", eCommand, &FFYI::CCmdFFYPushPosition::registerClass},
    {"CCmdFFYIsReverseFeed", eCommand, &FFYI::CCmdFFYIsReverseFeed::registerClass},
    {"CCmdFFYMoveToVariableMm", eCommand, &FFYI::CCmdFFYMoveToVariableMm::registerClass},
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
