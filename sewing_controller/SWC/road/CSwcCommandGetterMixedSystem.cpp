#include "sewing_controller/SWC/road/CSwcCommandGetterMixedSystem.h"

#include "messaging/TCSI/TraceLevels.h"
#include "messaging/TCSI/assertionFailed.h"
#include "sewing_controller/SWC/core/CSWCHelper.h"
#include "sewing_controller/SWC/axes/CSwcAxisServer.h"
#include "sewing_controller/SWC/axes/CSwcLogicalAxis.h"
#include "sewing_controller/SWC/core/ISewingController.h"
#include "sewing_controller/SWC/road/ISwcCoordDistributor.h"
#include "sewing_controller/SWC/road/SwcRoadInternals.h"
#include "sewing_controller/SWC/core/SwcTrace.h"
#include "stitch_processor/USPI/IUniversalSewingProcessor.h"

#include <cmath>
#include <string>

namespace SWC {

using USPI::DualLayeredCommandPtr;

DualLayeredCommandPtr CSwcCommandGetterMixedSystem::fetchNextCommand()
{
    myController->setTestPin1(true); // the fetch is active
    USPI::IUniversalSewingProcessor* usp = processor();
    if (myInsertSecuringStitchesIsActive || usp == nullptr || usp->isCombinationEmpty()) {
        return DualLayeredCommandPtr();
    }
    const DualLayeredCommandPtr current = myDistributor->getCurrentCommand();
    // The core releases the reference it is handed: it gets a copy, so that the processor still
    // learns which command the next one follows (a null current command yields no command).
    DualLayeredCommandPtr stopped = current;
    myController->handleStopCommand(stopped, false);
    myLastCommand = usp->getNextUspDualLayeredCommand(current);
    if (!myLastCommand.isNull()) {
        clampAndFitNeedlePosition();
        handStitchLengthToProcessor();
        handTensionToAxis();
        passOnByKind();
    } else {
        g_trace.line(TCSI::kTraceWarning, "!!!!  USP-Command isNull()  !!!!");
        myController->rewind(0); // restart the combination; see NOTE 1
    }
    myController->setTestPin1(false);
    if (myReleaseTieUpStitches) {
        myDistributor->releaseDedicatedTieUpStitches(false);
    }
    return myLastCommand;
}

void CSwcCommandGetterMixedSystem::clampAndFitNeedlePosition()
{
    CSwcLogicalAxis* needle = CSwcAxisServer::getInstance()->getAxisNeedlePositionX();
    float lower = 0.0f;
    float upper = 0.0f;
    needle->getMaxValueLowerBound(lower);
    needle->getMaxValueUpperBound(upper);
    double position = myLastCommand->getNeedleX();
    if (lower > position) {
        position = lower;
    }
    if (upper < position) {
        position = upper;
    }
    bool adjusted = false;
    if (!myDistributor->fitToNeedleBarRanges(position, true, adjusted)) {
        myController->reportSuitableSewingCoordinates(false);
    }
    myLastCommand->setNeedleX(position);
}

void CSwcCommandGetterMixedSystem::handStitchLengthToProcessor()
{
    const double angle = swcroad::orientationAngle(processor());
    double y = myLastCommand->getFabricFeedY();
    if (swcroad::isTurned(angle)) {
        y = std::sqrt(myLastCommand->getFabricFeedX() * myLastCommand->getFabricFeedX() + y * y);
    }
    processor()->setGeneratorOption(static_cast<float>(y)); // see NOTE 2
}

void CSwcCommandGetterMixedSystem::handTensionToAxis()
{
    CSwcLogicalAxis* tension = CSwcAxisServer::getInstance()->getAxisThreadTension();
    if (tension == nullptr) {
        return;
    }
    const float value = myLastCommand->getOptionalValue();
    if (value < 0.0f) {
        tension->doMove();
    } else {
        tension->doMove(value);
    }
}

void CSwcCommandGetterMixedSystem::passOnByKind()
{
    const std::int32_t kind = myLastCommand->getCommandType();
    if (kind != kSew && kind != kMove) {
        g_trace.line(TCSI::kTraceWarning, "!!!!  unknown USP-Command:  " + std::to_string(kind));
        TCSI_ASSERT_AT(false, 384);
    }
    g_trace.line(TCSI::kTraceInfo, kind == kSew ? "USP-Command:  eSew" : "USP-Command:  eMove");
    myDistributor->setCurrentCommand(myLastCommand);
    DualLayeredCommandPtr current = myDistributor->getCurrentCommand();
    myController->handleStopCommand(current, true);
    if (kind == kSew) {
        myDistributor->takeSewCommand(myLastCommand);
    } else {
        myDistributor->takeMoveCommand(myLastCommand);
    }
}

bool CSwcCommandGetterMixedSystem::fetchCommandPair(DualLayeredCommandPtr& aAbsolute, DualLayeredCommandPtr& aRelative,
                                                    const DualLayeredCommandPtr& aCurrent, std::int32_t aPositionHint)
{
    if (!CSWCHelper::hasCurrentAction()) {
        return false;
    }
    const bool whileStopped = myRegion == 1 && !myController->isMachineRunning();
    processor()->getBoundaryCommands(aAbsolute, aRelative, whileStopped, aCurrent, aPositionHint);
    return !aAbsolute.isNull() && !aRelative.isNull();
}

void CSwcCommandGetterMixedSystem::updateScenarioForAbsCoordRegion(std::int32_t aPositionHint)
{
    updateScenarioForRegion(nullptr, aPositionHint);
}

void CSwcCommandGetterMixedSystem::updateScenarioForRelCoordRegion(DualLayeredCommandPtr& aCommand,
                                                                   std::int32_t aPositionHint)
{
    updateScenarioForRegion(&aCommand, aPositionHint);
}

void CSwcCommandGetterMixedSystem::updateScenarioForRegion(DualLayeredCommandPtr* aRelativeOut,
                                                           std::int32_t aPositionHint)
{
    DualLayeredCommandPtr result = myDistributor->getCurrentCommand();
    DualLayeredCommandPtr absolute;
    DualLayeredCommandPtr relative;
    if (fetchCommandPair(absolute, relative, result, aPositionHint)) {
        myDistributor->setCurrentCommand(relative);
        myController->handleStopCommand(result, true);
        if (aRelativeOut == nullptr) {
            // The absolute region sets the relative command with the absolute layer's needle.
            result = relative;
            result->setNeedleX(absolute->getNeedleX());
            result->setNominalNeedleX(absolute->getNominalNeedleX());
        } else {
            *aRelativeOut = relative;
            result = absolute;
        }
    }
    myDistributor->fitCommandToNeedleBarRanges(result, true);
    g_trace.line(TCSI::kTraceInfo,
                 aRelativeOut == nullptr
                     ? " ^ ^ ^ ^ ^ ^ ^ ^ updateScenarioForAbsCoordRegion() ------------------------"
                     : " v v v v v v v v  updateScenarioForRelCoordRegion() ------------------------");
    myDistributor->distributeCommand(result);
}

void CSwcCommandGetterMixedSystem::getNextStitch(DualLayeredCommandPtr& aCommand)
{
    if (processor() == nullptr || processor()->isCombinationEmpty()) {
        return;
    }
    fetchNextCommand(); // kept as the last command
    if (myRegion == 0) {
        updateScenarioForAbsCoordRegion(-1);
    } else {
        updateScenarioForRelCoordRegion(aCommand, -1);
    }
}

void CSwcCommandGetterMixedSystem::updateScenario(DualLayeredCommandPtr& aCommand, std::int32_t aPositionHint)
{
    if (myRegion == 0) {
        updateScenarioForAbsCoordRegion(aPositionHint);
    } else {
        updateScenarioForRelCoordRegion(aCommand, aPositionHint);
    }
}

void CSwcCommandGetterMixedSystem::getNextCommand(DualLayeredCommandPtr& aCommand)
{
    aCommand = fetchNextCommand();
}

} // namespace SWC

// NOTE 1: the restart runs through the combination starter and the sewing worker back into the
// distributor's start of the combination, inside the distributor's own transition; the
// distributor defers that start until its transition is done (CSwcCoordDistributor, NOTE 1).
// NOTE 2: the processor's facade names its operations as its components know them: the supply
// stopped is isCombinationEmpty, the command pair getBoundaryCommands, the next stitch's Y length
// setGeneratorOption, and the three in-place steps of separated coordinates
// testSwapCommandCoordinates, testPresetCommandA and testPresetCommandB.
