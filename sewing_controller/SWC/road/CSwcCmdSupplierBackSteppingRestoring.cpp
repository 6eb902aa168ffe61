/*
 * Supplies stitches from the history while its position moves from older to newer. The regular
 * path hands out the command at the position through restoreStep and switches the supplier to
 * regular sewing when the newest is reached. A changed back-stepping parameter goes through
 * getUpdatedCommands, which builds two clones and moves the same position, so later steps continue
 * from there.
 */
#include "sewing_controller/SWC/road/CSwcCmdSupplierBackSteppingRestoring.h"

#include "sewing_controller/SWC/road/CSwcCommandSupplierCB.h"
#include "sewing_controller/SWC/road/SwcSupplierInternals.h"
#include "stitch_processor/USP/commands/CCommandList.h"

namespace SWC {

namespace {

// A clone of the command carrying the fabric feed of another.
USP::RcCommandPtr cloneWithFeedOf(const USP::RcCommandPtr& aCommand, const USP::RcCommandPtr& aFeedSource)
{
    // Cloned so that the remembered stitch keeps its own feed; both arguments must be non-null.
    USP::RcCommandPtr clone = USP::CCommand::clone(aCommand.get());
    clone->setMyFFX(aFeedSource->getMyFFX());
    clone->setMyFFY(aFeedSource->getMyFFY());
    return clone;
}

} // namespace

CSwcCmdSupplierBackSteppingRestoring::CSwcCmdSupplierBackSteppingRestoring(CSwcCommandSupplierCB* aSupplier,
                                                                           USP::CCommandList* aHistory)
    : ISwcCmdSupplierStrategy(aSupplier, aHistory)
{
}

USP::RcCommandPtr CSwcCmdSupplierBackSteppingRestoring::getNextCommand()
{
    USP::RcCommandPtr result;
    // The result is filled even when the step reports false, so the newest stitch still goes out
    // during the changeover.
    if (!restoreStep(result)) {
        supplier()->startRegularSewing();
    }
    return result;
}

bool CSwcCmdSupplierBackSteppingRestoring::restoreStep(USP::RcCommandPtr& aResult)
{
    myNewestReached = false;
    // Back-stepping may have stopped past the oldest stitch, where there is nothing to supply, so
    // the position first returns to a real one.
    if (isHistoryPositionAtEnd()) {
        stepToNewer(true);
    }
    aResult = commandAtPosition();
    if (isHistoryPositionAtNewest() || isHistoryEmpty()) {
        return false;
    }
    stepToNewer(true);
    if (isHistoryPositionAtNewest()) {
        myNewestReached = true;
    }
    return true;
}

void CSwcCmdSupplierBackSteppingRestoring::getUpdatedCommands(USP::CCommandList& out, bool skipTwo, USP::RcCommandPtr,
                                                              std::int32_t parameterId)
{
    if (parameterId != supplier::kSewBackStepping || isHistoryEmpty()) {
        return;
    }
    out.clear();
    // The four stitches from one newer than the position towards the newest, without wrapping
    // round from the newest to the oldest (see NOTE 1 of the active strategy).
    stepToNewer(false);
    const std::int32_t at = getHistoryPosition();
    const USP::RcCommandPtr stitches[4] = {commandAt(at), commandAt(at - 1), commandAt(at - 2), commandAt(at - 3)};
    const bool allThere =
        !stitches[0].isNull() && !stitches[1].isNull() && !stitches[2].isNull() && !stitches[3].isNull();
    if (allThere) {
        // Indexes fall towards the newest. With at = 5, skipping gives stitch 3 with the feed of 4
        // and stitch 2 with the feed of 3; otherwise stitch 5 goes out unchanged and stitch 4 with
        // the feed of 5.
        if (skipTwo) {
            out.append(cloneWithFeedOf(stitches[2], stitches[1]));
            out.append(cloneWithFeedOf(stitches[3], stitches[2]));
            stepToNewer(false);
            stepToNewer(false);
        } else {
            out.append(USP::CCommand::clone(stitches[0].get()));
            out.append(cloneWithFeedOf(stitches[1], stitches[0]));
        }
    }
    // Also runs when fewer than four stitches were found; the list then stays empty, but the
    // position has still moved.
    stepToNewer(false);
}

} // namespace SWC
