/*
 * Replays a loaded run of tie-up stitches and hands over to the pending command when the run is
 * used up. getNextCommand takes a stitch from the run, placed by the X offset, and keeps the
 * needle position it supplied as the next offset. getUpdatedCommands recomputes the pending
 * command through the processor and answers the look-ahead stitch. The pending command thus links
 * both paths: each reads it, and an update replaces it.
 */
#include "sewing_controller/SWC/road/CSwcCommandSupplierTieUpStitches.h"

#include "messaging/TCSI/TraceLevels.h"
#include "sewing_controller/SWC/core/SwcTrace.h"
#include "stitch_processor/USP/commands/CSwcCoordDistributorCB.h"
#include "stitch_processor/USP/processor/IProcessor.h"
#include "stitch_processor/USPI/IUspDualLayeredCommand.h"

namespace SWC {

CSwcCommandSupplierTieUpStitches* CSwcCommandSupplierTieUpStitches::getInstance()
{
    return supplier::CProcessWide<CSwcCommandSupplierTieUpStitches>::get();
}

void CSwcCommandSupplierTieUpStitches::destroyInstanceForTests()
{
    supplier::CProcessWide<CSwcCommandSupplierTieUpStitches>::destroy();
}

CSwcCommandSupplierTieUpStitches::CSwcCommandSupplierTieUpStitches()
{
    finish();
}

USP::RcCommandPtr CSwcCommandSupplierTieUpStitches::getNextCommand()
{
    USP::RcCommandPtr result;
    // A false return means the run gave no stitch: the generator is rewound and inactive before
    // the pending command goes out, and that command's needle position becomes the offset.
    if (!supplier::takeRunStitch(myRun, myXOffset, result)) {
        finish();
        result = myPending;
    }
    if (!result.isNull()) {
        myXOffset = result->getMyNPX();
    }
    return result;
}

void CSwcCommandSupplierTieUpStitches::getUpdatedCommands(USP::CCommandList& out, bool skipTwo,
                                                          USP::RcCommandPtr aCommand, std::int32_t)
{
    if (aCommand.isNull()) {
        return;
    }
    if (myRun.isLookAheadAtEnd()) {
        advance();
    }
    if (!myRun.isLookAheadAtEnd()) {
        updateAroundLookAhead(out);
    }
    if (out.empty()) {
        g_trace.lineIn(TCSI::kTraceWarning, TCSI::kCategoryMaster,
                       " CSwcCommandSupplierTieUpStitches::getUpdatedCommands() ----> die CommandList ist leer!");
        return;
    }
    // updateAroundLookAhead appends the same answer twice, so after it both choices give the same
    // needle position.
    const USP::RcCommandPtr offsetSource = skipTwo ? out.front() : out.at(1);
    if (!offsetSource.isNull()) {
        myXOffset = offsetSource->getMyNPX();
    }
}

void CSwcCommandSupplierTieUpStitches::updateAroundLookAhead(USP::CCommandList& out)
{
    const USP::RcCommandPtr lookAhead = myRun.atLookAhead();
    USP::IProcessor* processor = supplier::processor();
    if (processor != nullptr) {
        processor->getDualLayeredCommandUpdate(out);
    }
    if (!out.empty()) {
        USP::RcCommandPtr updated = out.front();
        const bool hasNeedleX = !updated.isNull();
        const double needleX = hasNeedleX ? updated->getMyNPX() : 0.0;
        if (out.size() > 1) {
            updated = out.at(1);
        }
        if (!updated.isNull()) {
            // The recomputed command replaces the pending one, so the old break-at-end value is
            // carried over first; the needle position comes from the front entry even when the
            // second entry is adopted.
            if (!myPending.isNull()) {
                updated->setMyBreakAtEnd(myPending->getMyBreakAtEnd());
            }
            if (hasNeedleX) {
                updated->setMyNPX(needleX);
            }
            setPendingCommand(updated);
        }
    }
    out.clear();
    if (lookAhead.isNull()) {
        return; // nothing to answer: the empty list is traced by the caller
    }
    const double pendingNeedleX = myPending.isNull() ? 0.0 : myPending->getMyNPX();
    const double pendingXDist = myPending.isNull() ? 0.0 : myPending->getMyXDist();
    double lower = 0.0;
    double upper = 0.0;
    supplier::machineRangeX(processor, lower, upper);
    USP::RcCommandPtr answer;
    // Positions and X distances are summed: a look-ahead needle position of 0.5 with a pending one
    // of 2.0 answers 2.5.
    USP::CCommand::create(answer, USPI::IUspDualLayeredCommand::eSewDualLayered, lookAhead->getMyNPX() + pendingNeedleX,
                          lookAhead->getMyXDist() + pendingXDist, lookAhead->getMyFFY(), lower, upper,
                          lookAhead->getMyFFX());
    out.append(answer);
    out.append(answer);
}

void CSwcCommandSupplierTieUpStitches::setPendingCommand(USP::RcCommandPtr aCommand)
{
    if (!aCommand.isNull()) {
        myPending = aCommand;
    }
}

void CSwcCommandSupplierTieUpStitches::setCommands(const USP::CCommandList& aCommands)
{
    myRun.setCommands(aCommands);
    rewindAndDeactivate();
}

void CSwcCommandSupplierTieUpStitches::rewindAndDeactivate()
{
    myActive = false;
    rewind();
}

void CSwcCommandSupplierTieUpStitches::finish()
{
    // Rewinding comes before the callback, so whoever is notified finds the generator inactive and
    // ready for replay.
    rewindAndDeactivate();
    if (getCoordDistributorCB() != nullptr) {
        getCoordDistributorCB()->notifyTieUpFinished();
    }
}

} // namespace SWC
