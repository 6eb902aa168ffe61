#include "sewing_controller/SWC/road/CSwcCmdSupplierRegularSewing.h"

#include "messaging/TCSI/TraceLevels.h"
#include "messaging/TCSI/assertionFailed.h"
#include "parameters/PARI/CVariant.h"
#include "sewing_controller/SWC/core/SwcParameters.h"
#include "sewing_controller/SWC/road/SwcRoadInternals.h"
#include "sewing_controller/SWC/road/SwcSupplierInternals.h"
#include "sewing_controller/SWC/core/SwcTrace.h"
#include "stitch_processor/USP/commands/CCommandList.h"
#include "stitch_processor/USP/processor/IProcessor.h"

#include <string>

namespace SWC {

CSwcCmdSupplierRegularSewing::CSwcCmdSupplierRegularSewing(CSwcCommandSupplierCB* aSupplier,
                                                           USP::CCommandList* aHistory)
    : ISwcCmdSupplierStrategy(aSupplier, aHistory)
{
}

USP::RcCommandPtr CSwcCmdSupplierRegularSewing::getNextCommand()
{
    myNewestReached = false;
    if (isHistoryEmpty()) {
        return USP::RcCommandPtr();
    }
    USP::IProcessor* processor = supplier::processor();
    USP::RcCommandPtr command;
    if (processor == nullptr || !processor->isProcessed()) {
        return command;
    }
    processor->getNextDualLayeredCommand(command, false);
    if (command.isNull()) {
        g_trace.lineIn(TCSI::kTraceWarning, TCSI::kCategoryMaster,
                       "CSwcCmdSupplierRegularSewing::getNextCommand()   pCmd.isNull()");
    } else {
        addToHistory(command);
    }
    return command;
}

void CSwcCmdSupplierRegularSewing::getUpdatedCommands(USP::CCommandList& out, bool, USP::RcCommandPtr, std::int32_t)
{
    USP::IProcessor* processor = supplier::processor();
    if (processor == nullptr) {
        return;
    }
    processor->getDualLayeredCommandUpdate(out);
    if (out.empty()) {
        return;
    }
    const USP::RcCommandPtr first = out.front();
    if (first.isNull()) {
        g_trace.lineIn(TCSI::kTraceWarning, TCSI::kCategoryMaster,
                       "CSwcCmdSupplierRegularSewing::getUpdatedCommands()   pCmd.isNull() !!!");
        TCSI::assertionFailed(__FILE__, 114);
    }
    // The newest entry becomes the very updated command, not a clone.
    replaceNewest(first);
}

void CSwcCmdSupplierRegularSewing::addToHistory(const USP::RcCommandPtr& aCommand)
{
    ISwcCmdSupplierStrategy::addToHistory(aCommand);
}

void CSwcCmdSupplierRegularSewing::addAccumulatedLength(float aLength)
{
    USP::IProcessor* processor = supplier::processor();
    if (processor == nullptr) {
        return;
    }
    PARI::ParameterConstPtr accumulated;
    processor->getControlInput(accumulated, swcroad::kSewSegmentAccumulatedLength);
    double value = 0.0;
    if (!supplier::readDouble(accumulated, value)) {
        return;
    }
    const float sum = static_cast<float>(value) + aLength;
    const PARI::ParameterConstPtr parameter(
        new PARI::CParameter(swcroad::kSewSegmentAccumulatedLength, PARI::VariantPtr(new PARI::CVariant(sum))));
    if (!processor->setControlLinkValue(parameter, true, true, false, 2)) {
        g_trace.line(TCSI::kTraceWarning, std::string("setControlLinkValue( ") + swcparam::nameOf(parameter->getId()) +
                                              " )  failed  ControlLink returned false");
    }
    if (g_trace.getLevel() == TCSI::kTraceInfo) {
        g_trace.line(TCSI::kTraceInfo, "SEW_SEGMENT_ACCUMULATED_LENGTH = " + traceNumber(sum));
    }
}

} // namespace SWC
