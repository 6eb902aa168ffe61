#include "sewing_controller/SWC/road/CSwcCommandGetter.h"

#include "messaging/TCSI/TraceLevels.h"
#include "sewing_controller/SWC/core/ISewingController.h"
#include "sewing_controller/SWC/road/ISwcCoordDistributor.h"
#include "sewing_controller/SWC/core/SwcTrace.h"
#include "stitch_processor/USPI/IUniversalSewingProcessor.h"

namespace SWC {

using USPI::DualLayeredCommandPtr;

// The processor's in-place steps go by its facade's names (CSwcCommandGetterMixedSystem, NOTE 2):
// a step between the layers, to the absolute layer and to the relative layer.
namespace {

void stepBetweenLayers(USPI::IUniversalSewingProcessor* usp, DualLayeredCommandPtr& command)
{
    usp->testSwapCommandCoordinates(command);
}

void stepToAbsoluteLayer(USPI::IUniversalSewingProcessor* usp, DualLayeredCommandPtr& command)
{
    usp->testPresetCommandA(command);
}

void stepToRelativeLayer(USPI::IUniversalSewingProcessor* usp, DualLayeredCommandPtr& command)
{
    usp->testPresetCommandB(command);
}

} // namespace

void CSwcCommandGetter::getNextStitch(DualLayeredCommandPtr&)
{
    USPI::IUniversalSewingProcessor* usp = processor();
    if (usp == nullptr || usp->isCombinationEmpty()) {
        return;
    }
    DualLayeredCommandPtr command = myDistributor->getCurrentCommand();
    stepBetweenLayers(usp, command);
    if (!isOfKind(command, kSewAbsolute, kMoveAbsolute)) {
        return;
    }
    myDistributor->processAbsoluteCommand(command);
    if (myRegion == 1) {
        stepBetweenLayers(usp, command);
        if (isOfKind(command, kSewRelative, kMoveRelative)) {
            myDistributor->processRelativeCommand(command);
        }
    }
}

void CSwcCommandGetter::updateScenario(DualLayeredCommandPtr&, std::int32_t)
{
    USPI::IUniversalSewingProcessor* usp = processor();
    if (usp == nullptr) {
        return;
    }
    if (myRegion == 1) {
        // In the relative region the layers are stepped from nothing and nothing is passed on.
        DualLayeredCommandPtr none;
        stepToAbsoluteLayer(usp, none);
        stepToRelativeLayer(usp, none);
        return;
    }
    DualLayeredCommandPtr command = myDistributor->getCurrentCommand();
    stepToAbsoluteLayer(usp, command);
    if (isOfKind(command, kSewAbsolute, kMoveAbsolute)) {
        myDistributor->processAbsoluteCommand(command);
    } else {
        g_trace.line(TCSI::kTraceWarning, " ---> leider hab ich keinen \"eSewDualLayeredAbsoluteCoord\" oder keinen "
                                          "\"eMoveDualLayeredAbsoluteCoord\" erhalten");
    }
    stepToRelativeLayer(usp, command);
    // The relative layer comes as kind 21 or 31; see NOTE 1.
    if (isOfKind(command, kSewRelative, kMoveRelative)) {
        myDistributor->processRelativeCommand(command);
    } else {
        g_trace.line(TCSI::kTraceWarning, " ---> leider hab ich keinen \"eSewDualLayeredRelativeCoord\" oder keinen "
                                          "\"eMoveDualLayeredAbsoluteCoord\" erhalten");
    }
}

void CSwcCommandGetter::getNextCommand(DualLayeredCommandPtr& aCommand)
{
    if (processor() != nullptr) {
        stepBetweenLayers(processor(), aCommand);
    }
}

void CSwcCommandGetter::refreshCommand(DualLayeredCommandPtr& aCommand)
{
    if (processor() != nullptr) {
        stepBetweenLayers(processor(), aCommand);
    }
}

} // namespace SWC

// NOTE 1: the relative layer is accepted as a relative stitch (21) or a relative move (31), the
// two relative kinds; an absolute move (30) is no relative layer, whatever the warning's text
// names.
