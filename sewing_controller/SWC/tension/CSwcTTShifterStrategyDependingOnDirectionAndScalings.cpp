/*
 * Turns the pattern's orientation angle and stitch size into one emphasis on the thread-tension
 * axis. initialize loads the eight sector tables; until it has run, the selected sectors are null
 * and count as 0. An angle change picks two sectors and a blend factor and then recalculates,
 * while a scale change reuses the last selection. Both paths end in notifyScaleChanged, which
 * looks up width and length in the two sectors and interpolates linearly between the results.
 */
#include "sewing_controller/SWC/tension/CSwcTTShifterStrategyDependingOnDirectionAndScalings.h"

#include "messaging/TCSI/assertionFailed.h"
#include "sewing_controller/SWC/axes/CSwcLogicalAxis.h"
#include "sewing_controller/SWC/tension/CSwcTTA_0_AngleSector.h"
#include "sewing_controller/SWC/tension/CSwcTTA_1_AngleSector.h"
#include "sewing_controller/SWC/tension/CSwcTTA_2_AngleSector.h"
#include "sewing_controller/SWC/tension/CSwcTTA_3_AngleSector.h"
#include "sewing_controller/SWC/tension/CSwcTTA_4_AngleSector.h"
#include "sewing_controller/SWC/tension/CSwcTTA_5_AngleSector.h"
#include "sewing_controller/SWC/tension/CSwcTTA_6_AngleSector.h"
#include "sewing_controller/SWC/tension/CSwcTTA_7_AngleSector.h"
#include "sewing_controller/SWC/tension/SwcThreadTensionInternals.h"
#include "sewing_controller/SWC/core/SwcTrace.h"

namespace SWC {

namespace {

// A template because loadTable is called on the concrete sector type; the returned interface does
// not declare it.
template <class Sector>
std::unique_ptr<ISwcTTAAngleSector> makeLoadedSector()
{
    auto sector = std::make_unique<Sector>();
    sector->loadTable();
    return sector;
}

// The value starts at 0.0, so a missing sector pulls the blend towards 0 instead of failing.
double sectorValue(const ISwcTTAAngleSector* sector, double width, double length)
{
    double value = 0.0;
    if (sector != nullptr) {
        ISwcThreadTensionStrategy::getCorrespondingThreadTensionValue(width, length, value,
                                                                      sector->getValueCorrection());
    }
    return value;
}

} // namespace

CSwcTTShifterStrategyDependingOnDirectionAndScalings::CSwcTTShifterStrategyDependingOnDirectionAndScalings(
    CSwcConfiguration* aConfiguration)
    : ASwcStoredType(kTypeName), ISwcTTShifterStrategyDirectionalSewing(aConfiguration)
{
}

CSwcTTShifterStrategyDependingOnDirectionAndScalings::~CSwcTTShifterStrategyDependingOnDirectionAndScalings() = default;

void CSwcTTShifterStrategyDependingOnDirectionAndScalings::initialize()
{
    // The selected pointers do not own their sectors, so they are cleared before the sectors
    // behind them are destroyed.
    myFirstAngleSector = nullptr;
    mySecondAngleSector = nullptr;
    for (auto& sector : mySectors) {
        sector.reset();
    }
    mySectors[0] = makeLoadedSector<CSwcTTA_0_AngleSector>();
    mySectors[1] = makeLoadedSector<CSwcTTA_1_AngleSector>();
    mySectors[2] = makeLoadedSector<CSwcTTA_2_AngleSector>();
    mySectors[3] = makeLoadedSector<CSwcTTA_3_AngleSector>();
    mySectors[4] = makeLoadedSector<CSwcTTA_4_AngleSector>();
    mySectors[5] = makeLoadedSector<CSwcTTA_5_AngleSector>();
    mySectors[6] = makeLoadedSector<CSwcTTA_6_AngleSector>();
    mySectors[7] = makeLoadedSector<CSwcTTA_7_AngleSector>();
    // With sector 0 on both sides the blend has no effect: first + (second - first) * 0.5 is just
    // first, until an angle is notified.
    myFirstAngleSector = mySectors[0].get();
    mySecondAngleSector = mySectors[0].get();
    myAngleSectorBlendFactor = 0.5;
}

const ISwcTTAAngleSector* CSwcTTShifterStrategyDependingOnDirectionAndScalings::getAngleSector(int aSector) const
{
    // The range is checked before the cast, since a negative index would become a huge unsigned
    // one.
    return aSector >= 0 && aSector < 8 ? mySectors[static_cast<std::size_t>(aSector)].get() : nullptr;
}

void CSwcTTShifterStrategyDependingOnDirectionAndScalings::getCorrespondingThreadTensionValue(const double&, double&)
{
    TCSI_ASSERT(false);
}

void CSwcTTShifterStrategyDependingOnDirectionAndScalings::selectAngleSectors(double aAngle)
{
    const swctension::SAngleSectors selection = swctension::selectAngleSectors(aAngle);
    // The indices are used unchecked, so the selection must stay within 0 to 7.
    myFirstAngleSector = mySectors[static_cast<std::size_t>(selection.first)].get();
    mySecondAngleSector = mySectors[static_cast<std::size_t>(selection.second)].get();
    myAngleSectorBlendFactor = selection.blend;
}

void CSwcTTShifterStrategyDependingOnDirectionAndScalings::notifyOrientationAngle(
    const PARI::ParameterConstPtr& aParameter)
{
    selectAngleSectors(swctension::tempValue(aParameter));
    // Recalculates at once, so that turning the pattern reaches the axis without a scale change.
    // The empty parameter is enough because the callee reads the scales itself.
    notifyScaleChanged(PARI::ParameterConstPtr());
}

bool CSwcTTShifterStrategyDependingOnDirectionAndScalings::notifyScaleChanged(const PARI::ParameterConstPtr&)
{
    // Without a thread-tension parameter the emphasis stays as it was.
    if (swctension::controlLink(swctension::kSewThreadTension).isNull()) {
        return false;
    }
    double width = 0.0;
    double length = 0.0;
    swctension::scaledStitchSize(width, length);
    const double first = sectorValue(myFirstAngleSector, width, length);
    const double second = sectorValue(mySecondAngleSector, width, length);
    // A blend of 0 gives the first sector and 1 the second. With 0.8, 1.2 and a blend of 0.25 the
    // factor is 0.8 + 0.4 * 0.25 = 0.9.
    const double factor = first + (second - first) * myAngleSectorBlendFactor;
    // The trace head keeps the name it was first written with.
    swctension::traceMaster("CSwcTTShifterStrategyRegularPracticalStitchPattern::notifyScaleChanged");
    swctension::traceMaster("              ScaleX = " + traceNumber(width));
    swctension::traceMaster("              ScaleY = " + traceNumber(length));
    swctension::traceMaster(" ThreadTensionFactor = " + traceNumber(factor));
    swctension::tensionAxis()->setEmphasis(static_cast<float>(factor));
    return true;
}

} // namespace SWC
