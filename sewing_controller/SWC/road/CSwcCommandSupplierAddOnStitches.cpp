#include "sewing_controller/SWC/road/CSwcCommandSupplierAddOnStitches.h"

#include "messaging/TCSI/TraceLevels.h"
#include "sewing_controller/SWC/core/SwcTrace.h"
#include "stitch_processor/USP/commands/CSwcCoordDistributorCB.h"

namespace SWC {

CSwcCommandSupplierAddOnStitches* CSwcCommandSupplierAddOnStitches::getInstance()
{
    return supplier::CProcessWide<CSwcCommandSupplierAddOnStitches>::get();
}

void CSwcCommandSupplierAddOnStitches::destroyInstanceForTests()
{
    supplier::CProcessWide<CSwcCommandSupplierAddOnStitches>::destroy();
}

CSwcCommandSupplierAddOnStitches::CSwcCommandSupplierAddOnStitches()
{
    reset();
}

USP::RcCommandPtr CSwcCommandSupplierAddOnStitches::getNextCommand()
{
    USP::RcCommandPtr result;
    if (!supplier::takeRunStitch(myRun, myXOffset, result)) {
        if (getCoordDistributorCB() != nullptr) {
            getCoordDistributorCB()->notifyTieUpFinished();
        }
        // See NOTE 1.
        if (myPending.isNull()) {
            g_trace.lineIn(TCSI::kTraceWarning, TCSI::kCategoryMaster,
                           "CSwcCommandSupplierAddOnStitches::getNextCommand()   run used up, no pending command");
        } else {
            result = USP::CCommand::clone(myPending.get());
        }
        reset();
    }
    if (!result.isNull()) {
        myXOffset = result->getMyNPX();
    }
    return result;
}

void CSwcCommandSupplierAddOnStitches::setPendingCommand(USP::RcCommandPtr aCommand)
{
    if (!aCommand.isNull()) {
        myPending = aCommand;
    }
}

void CSwcCommandSupplierAddOnStitches::setCommands(const USP::CCommandList& aCommands)
{
    myRun.setCommands(aCommands);
    reset();
}

void CSwcCommandSupplierAddOnStitches::reset()
{
    myXOffset = 0.0;
    myPending = USP::RcCommandPtr();
    myActive = false;
    rewind();
}

} // namespace SWC

// NOTE 1: a run ends with a clone of the pending command, which the USP command supplier hands over
// when it starts the run. A generator whose run was used up has no pending command any more; when
// it is asked again it supplies its run once more and then answers null (with a Warning) instead
// of cloning nothing, which would stop the program.
