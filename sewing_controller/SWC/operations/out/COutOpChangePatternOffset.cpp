/*
 * Keeps the two offset balances tied to the offsets while publishing all four ids. Change reports
 * pass through shouldFollowChange, which may reset the balances through checkOffsets before the
 * snapshot is refreshed and the report published. The offsets are read back from their control
 * links, so the decision rests on the current link values and not on the report.
 */
#include "sewing_controller/SWC/operations/out/COutOpChangePatternOffset.h"

#include "parameters/PARI/CVariant.h"
#include "sewing_controller/SWC/core/CSWCHelper.h"
#include "sewing_controller/SWC/core/ISewingController.h"
#include "sewing_controller/SWC/operations/out/SwcOutOperationIds.h"
#include "sewing_controller/SWC/core/SwcParameters.h"
#include "stitch_processor/USPI/IUniversalSewingProcessor.h"

namespace SWC {

namespace {

bool isOffset(std::int32_t aId)
{
    return aId == outid::kSewChangePatternOffsetX || aId == outid::kSewChangePatternOffsetY;
}

bool isBalance(std::int32_t aId)
{
    return aId == outid::kSewChangePatternOffsetBalanceX || aId == outid::kSewChangePatternOffsetBalanceY;
}

bool isNonZeroOffset(const PARI::ParameterConstPtr& aOffset)
{
    // A missing link or value counts as offset 0.
    return swcparam::hasValue(aOffset) && swcparam::valueOf(aOffset)->getLong() != 0;
}

} // namespace

bool COutOpChangePatternOffset::checkOffsets()
{
    // One offset other than 0 is enough to keep both balances: with X at 3 and Y at 0 nothing is
    // reset.
    if (isNonZeroOffset(readControlLink(outid::kSewChangePatternOffsetX)) ||
        isNonZeroOffset(readControlLink(outid::kSewChangePatternOffsetY))) {
        return true;
    }
    USPI::IUniversalSewingProcessor* processor = CSWCHelper::getUniversalSewingProcessor();
    for (const std::uint16_t balance :
         {outid::kSewChangePatternOffsetBalanceX, outid::kSewChangePatternOffsetBalanceY}) {
        if (processor != nullptr) {
            // Written with all three flags false, unlike the usual in-operation write with true,
            // true, false. Publishing is done by the explicit call below.
            processor->setControlLinkValue(PARI::ParameterConstPtr(new PARI::CParameter(
                                               balance, PARI::VariantPtr(new PARI::CVariant(std::int32_t(0))))),
                                           nullptr, false, false, false, PARI::CParameter::eTemporaryLayer);
        }
        // Runs even without a processor, so the balances are still published without a value. The
        // qualified call goes directly to the base class.
        COutOperation::onCLExitScope(balance);
    }
    return false;
}

bool COutOpChangePatternOffset::shouldFollowChange(std::int32_t aId)
{
    // The result of checkOffsets is dropped on purpose of the return value: an offset that changes
    // to 0 must still be published. If X goes from 3 to 0 with Y at 0, both balances are reset and
    // X is reported all the same.
    if (isOffset(aId)) {
        checkOffsets();
        return true;
    }
    // A balance change while both offsets are 0 is undone by the reset and not published as a
    // change. Other ids return false without touching the balances.
    return isBalance(aId) && checkOffsets();
}

void COutOpChangePatternOffset::onCLChangeScope(std::int32_t aId)
{
    if (shouldFollowChange(aId)) {
        // Comes after the possible reset, so the snapshot is built with the balances already at 0.
        controller().refreshStitchSnapShotFrom(CSWCHelper::getPatternIndex());
        COutOperation::onCLChangeScope(aId);
    }
}

void COutOpChangePatternOffset::onCLChangeValue(std::int32_t aId)
{
    if (shouldFollowChange(aId)) {
        controller().refreshStitchSnapShotFrom(CSWCHelper::getPatternIndex());
        COutOperation::onCLChangeValue(aId);
    }
}

void COutOpChangePatternOffset::onCLEnterScope(std::int32_t aId)
{
    // An offset is published without checkOffsets, so entering its scope resets no balance. The
    // refresh below runs for every id, even one that is not published.
    if (isOffset(aId) || (isBalance(aId) && checkOffsets())) {
        COutOperation::onCLEnterScope(aId);
    }
    controller().refreshStitchSnapShotFrom(CSWCHelper::getPatternIndex());
}

void COutOpChangePatternOffset::onCLExitScope(std::int32_t aId)
{
    // An offset that leaves its scope takes the balance of the same axis with it, X with X and Y
    // with Y; a balance leaving its scope is published alone.
    COutOperation::onCLExitScope(aId);
    if (aId == outid::kSewChangePatternOffsetX) {
        COutOperation::onCLExitScope(outid::kSewChangePatternOffsetBalanceX);
    } else if (aId == outid::kSewChangePatternOffsetY) {
        COutOperation::onCLExitScope(outid::kSewChangePatternOffsetBalanceY);
    }
}

} // namespace SWC
