#include "sewing_controller/SWC/road/CSwcCmdSupplierBackSteppingActive.h"

#include "messaging/TCSI/TraceLevels.h"
#include "messaging/TCSI/assertionFailed.h"
#include "sewing_controller/SWC/road/CSwcCommandSupplierCB.h"
#include "sewing_controller/SWC/road/SwcSupplierInternals.h"
#include "sewing_controller/SWC/core/SwcTrace.h"
#include "stitch_processor/USP/commands/CCommandList.h"
#include "stitch_processor/USP/processor/IProcessor.h"

#include <string>

namespace SWC {

namespace {

// A clone of the command with its own fabric feed negated.
USP::RcCommandPtr negatedFeedClone(const USP::RcCommandPtr& aCommand)
{
    USP::RcCommandPtr clone = USP::CCommand::clone(aCommand.get());
    clone->setMyFFY(aCommand->getMyFFY() * -1.0);
    clone->setMyFFX(aCommand->getMyFFX() * -1.0);
    return clone;
}

} // namespace

CSwcCmdSupplierBackSteppingActive::CSwcCmdSupplierBackSteppingActive(CSwcCommandSupplierCB* aSupplier,
                                                                     USP::CCommandList* aHistory)
    : ISwcCmdSupplierStrategy(aSupplier, aHistory)
{
}

USP::RcCommandPtr CSwcCmdSupplierBackSteppingActive::getNextCommand(USP::RcCommandPtr aCurrent)
{
    USP::RcCommandPtr result = aCurrent;
    if (!stepBack(result)) {
        supplier()->startBackSteppingRestoring();
    }
    myBackStepDone = true;
    return result;
}

bool CSwcCmdSupplierBackSteppingActive::stepBack(USP::RcCommandPtr& aResult)
{
    if (isHistoryPositionAtEnd()) {
        myNewestReached = false;
        return false;
    }
    if (myFirstBackStep) {
        const bool done = firstStepBack(aResult);
        myNewestReached = false;
        return done;
    }
    const USP::RcCommandPtr stitch = commandAtPosition();
    if (stitch.isNull()) {
        myNewestReached = false;
        return true;
    }
    // See NOTE 1: past the oldest stitch the walk reaches the end instead of wrapping round.
    if (!stepToOlderUntilEnd()) {
        myNewestReached = false;
        return false;
    }
    const USP::RcCommandPtr older = commandAtPosition();
    std::int32_t type = older.isNull() ? stitch->getMyType() : older->getMyType();
    const USP::RcCommandPtr further = commandAt(getHistoryPosition() + 1);
    if (!further.isNull()) {
        type = further->getMyType();
    }
    USP::RcCommandPtr result = USP::CCommand::clone(stitch.get());
    TCSI_ASSERT_AT(!result.isNull(), 171);
    if (!older.isNull()) {
        result->setMyType(type);
        result->setMyFFY(older->getMyFFY() * -1.0);
        result->setMyFFX(older->getMyFFX() * -1.0);
        result->setMyBalanceX(older->getMyBalanceX());
        result->setMyBalanceY(older->getMyBalanceY());
    }
    aResult = result;
    myNewestReached = false;
    return true;
}

bool CSwcCmdSupplierBackSteppingActive::firstStepBack(USP::RcCommandPtr& aResult)
{
    myFirstBackStep = false;
    if (!isHistoryPositionAtNewest() || myNewestReached) {
        stepToOlderUntilEnd();
    }
    const USP::RcCommandPtr remembered = commandAtPosition();
    const double ffx = remembered.isNull() ? 0.0 : remembered->getMyFFX();
    const double ffy = remembered.isNull() ? 0.0 : remembered->getMyFFY();
    const float balanceX = remembered.isNull() ? 0.0f : remembered->getMyBalanceX();
    const float balanceY = remembered.isNull() ? 0.0f : remembered->getMyBalanceY();
    USP::RcCommandPtr stitch;
    if (isHistoryPositionAtNewest()) {
        // The stitch after the newest is the processor's next one: remembered as the new newest.
        USP::IProcessor* processor = supplier::processor();
        if (processor != nullptr) {
            processor->getNextDualLayeredCommand(stitch, false);
        }
        addToHistory(stitch);
    } else {
        stepToNewer(true);
        stitch = commandAtPosition();
    }
    stepToOlderUntilEnd();
    if (!stitch.isNull()) {
        USP::RcCommandPtr result = USP::CCommand::clone(stitch.get());
        TCSI_ASSERT_AT(!result.isNull(), 138);
        result->setMyFFX(ffx * -1.0);
        result->setMyFFY(ffy * -1.0);
        result->setMyBalanceX(balanceX);
        result->setMyBalanceY(balanceY);
        aResult = result;
    }
    return true;
}

void CSwcCmdSupplierBackSteppingActive::getUpdatedCommands(USP::CCommandList& out, bool skipTwo, USP::RcCommandPtr,
                                                           std::int32_t parameterId)
{
    std::int32_t index = -1;
    if (findHistoryIndex(index)) {
        resetHistoryPosition();
        if (findHistoryIndex(index)) {
            resetHistoryPosition();
        }
    }
    g_trace.lineIn(TCSI::kTraceInfo, TCSI::kCategoryIn,
                   "CSwcCmdSupplierBackSteppingActive::getUpdatedCommands()   iterPos = " + std::to_string(index));
    if (isHistoryPositionAtEnd() || parameterId != supplier::kSewBackStepping || isHistoryEmpty()) {
        return;
    }
    if (!isHistoryPositionAtNewest() || myNewestReached) {
        stepToOlderUntilEnd();
    }
    // The four stitches from the position towards the oldest, without moving (see NOTE 1).
    const std::int32_t at = getHistoryPosition();
    const USP::RcCommandPtr stitches[4] = {commandAt(at), commandAt(at + 1), commandAt(at + 2), commandAt(at + 3)};
    const bool allThere =
        !stitches[0].isNull() && !stitches[1].isNull() && !stitches[2].isNull() && !stitches[3].isNull();
    if (allThere) {
        if (skipTwo) {
            out.append(negatedFeedClone(stitches[2]));
            out.append(negatedFeedClone(stitches[3]));
            stepToOlderUntilEnd();
            stepToOlderUntilEnd();
        } else {
            out.append(negatedFeedClone(stitches[0]));
            out.append(negatedFeedClone(stitches[1]));
        }
    }
    stepToOlderUntilEnd();
    myFirstBackStep = false;
}

} // namespace SWC

// NOTE 1: every step of this strategy towards older stitches stops at the end of the history
// instead of wrapping round to the newest stitch. With a wrapping step the walk would circle the
// history for ever and never fail; stopping at the end makes the step after the oldest stitch fail,
// which hands over to restoring, and keeps the update from taking newest stitches for older ones.
