/*
 * Keeps the cutting space length and the darning length equal: whichever is reported, its
 * partner's link gets the same value. While the machine stands, the combination starter is then
 * rewound and the length control switched to replay. The snapshot is refreshed in either case.
 */
#include "sewing_controller/SWC/operations/in/CInOpPatternCuttingSpaceLength.h"

#include "messaging/TCSI/TraceLevels.h"
#include "messaging/TCSI/assertionFailed.h"
#include "sewing_controller/SWC/core/CSWCHelper.h"
#include "sewing_controller/SWC/core/CSwcCombinationStarter.h"
#include "sewing_controller/SWC/core/ISewingController.h"
#include "sewing_controller/SWC/operations/in/SwcInOpInternals.h"
#include "sewing_controller/SWC/core/SwcParameters.h"
#include "sewing_controller/SWC/core/SwcTrace.h"

namespace SWC {

namespace {

constexpr std::int32_t kLmsReplay = 1;

} // namespace

CInOpPatternCuttingSpaceLength::CInOpPatternCuttingSpaceLength(ISewingController* aController)
    : CInOperation(aController), myStarter(aController->getItsCSwcCombinationStarter())
{
}

void CInOpPatternCuttingSpaceLength::notifyChange(const PARI::ParameterConstPtr& aParameter)
{
    if (CSWCHelper::getUniversalSewingProcessor() == nullptr || !swcparam::hasValue(aParameter) ||
        !swcparam::valueOf(aParameter)->isScalar()) {
        return;
    }
    const float length = swcparam::valueOf(aParameter)->getFloat();
    // A reported cutting space length selects the darning length as partner; another id selects
    // the cutting space length.
    const std::uint16_t partner = aParameter->getId() == inop::kSewPatternCuttingSpaceLength
                                      ? inop::kSewPatternDarningLength
                                      : inop::kSewPatternCuttingSpaceLength;
    const PARI::ParameterConstPtr partnerLink = inop::link(partner);
    // Only a missing link is skipped. The copy keeps the partner's id and takes just the new
    // length, so a report of 12.5 sets both links to 12.5.
    if (!partnerLink.isNull()) {
        inop::writeLink(inop::copyWithTemp(partnerLink, length));
    }
    inop::writeLinkTraced(aParameter);
    if (!controller().isMachineRunning()) {
        g_trace.line(
            TCSI::kTraceInfo,
            "CInOpPatternCuttingSpaceLength::notifyChange( SEW_PATTERN_CUTTING_SPACE_LENGTH ) ---> LMS replay");
        TCSI_ASSERT(myStarter != nullptr);
        // Rewinding comes before the request for replay mode.
        myStarter->rewindToLMSPattern();
        // The base class must be named here: this class's own notifyChange() would take the mode's
        // 1 for a length and write it to the cutting space link.
        CInOperation::notifyChange(inop::newParameter(inop::kSewLengthControlMode, kLmsReplay));
    }
    // Runs after the links are written, also while the machine is running.
    refreshSnapShot(-1);
}

} // namespace SWC
