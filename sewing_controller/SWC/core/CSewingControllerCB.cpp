/*
 * Translates the processor's callbacks into calls on the one controller given at construction.
 * Each callback runs straight through on the caller's thread, with nothing queued or remembered
 * here, so ordering and state belong to the controller. Answers come back the same way: queries
 * return the controller's result and fill the caller's reference argument through it. A few
 * methods do slightly more, by narrowing an argument, dropping a null or supplying a fixed value.
 */
#include "sewing_controller/SWC/core/CSewingControllerCB.h"

#include "messaging/TCSI/assertionFailed.h"
#include "sewing_controller/SWC/core/CSwcConfiguration.h"
#include "sewing_controller/SWC/core/ISewingController.h"

namespace SWC {

CSewingControllerCB::CSewingControllerCB(ISewingController* aController) : myController(aController)
{
    // The callbacks dereference myController without testing it, so null has to be caught here.
    TCSI_ASSERT(aController != nullptr);
}

CSewingControllerCB::~CSewingControllerCB() = default;

void CSewingControllerCB::spareEvent()
{
    myController->adoptProcessorCoords();
}

void CSewingControllerCB::combinationCleared()
{
    myController->disableStart();
}

void CSewingControllerCB::combinationActivated()
{
    myController->enableStart();
}

void CSewingControllerCB::patternsChanged()
{
    myController->forceNotification();
}

MSBI::CSewCombinationStitches* CSewingControllerCB::getCombinationStitches(bool aApply)
{
    return myController->updateSnapShotRanges(aApply);
}

bool CSewingControllerCB::getSpareValue(std::int32_t& aThreshold)
{
    return myController->getDragAndDropRegularSize(aThreshold);
}

bool CSewingControllerCB::getElongationDelay(std::int32_t& aMilliseconds)
{
    return myController->getElongationProcessDelayTime(aMilliseconds);
}

bool CSewingControllerCB::querySpareState()
{
    const CSwcConfiguration* configuration = myController->getItsCSwcConfiguration();
    // The null test must stay first: && then skips the dereference and the answer is false.
    return configuration != nullptr && configuration->getEnableElementTreeProcessor();
}

bool CSewingControllerCB::usesConnectingStitches()
{
    return myController->hasFabricFeedX();
}

bool CSewingControllerCB::initCombination()
{
    return myController->initCombination(-1);
}

void CSewingControllerCB::distributorEventA()
{
    myController->resetTieUpStitches();
}

void CSewingControllerCB::distributorEventB()
{
    myController->applyDeclutchDemand();
}

void CSewingControllerCB::distributorEventC()
{
    myController->restoreDeclutch();
}

void CSewingControllerCB::prepareForNewCombination()
{
    myController->prepareForNewCombination();
}

void CSewingControllerCB::prepareForElongation()
{
    // Opens the editing phase that combinationChanged() closes through quitEditing().
    myController->enterEditing();
}

void CSewingControllerCB::combinationChanged()
{
    myController->quitEditing();
}

void CSewingControllerCB::combinationReady()
{
    myController->refreshStitchSnapShot();
}

void CSewingControllerCB::patternChanged(std::int32_t aPattern)
{
    myController->refreshStitchSnapShotFrom(aPattern);
}

void CSewingControllerCB::selectPattern(std::int32_t, bool)
{
    // Both arguments are ignored: whichever pattern is selected, the whole snapshot is requested.
    myController->requestCompleteSnapShot();
}

void CSewingControllerCB::activationFailed()
{
    myController->releaseCompleteSnapShot();
}

void CSewingControllerCB::combinationEdited()
{
    myController->rewind(0);
}

void CSewingControllerCB::combinationUpdated()
{
    myController->rewind(1);
}

void CSewingControllerCB::requestParameterChange(std::int32_t aParameterId, bool aValue)
{
    // The id is narrowed to 16 bits, so it must lie within -32768 to 32767; 70000 would arrive as
    // 4464.
    myController->requestParameterChange(static_cast<std::int16_t>(aParameterId), aValue);
}

void CSewingControllerCB::parameterChanged(PARI::ParameterConstPtr aParameter)
{
    // A null parameter is dropped, so nothing is published for it.
    if (!aParameter.isNull()) {
        myController->publishParameterChanged(aParameter);
    }
}

bool CSewingControllerCB::scalePattern(std::int32_t aPattern, double aFactor)
{
    // The factor loses double precision here, and the true below does not depend on the
    // controller's outcome.
    myController->applyStretchFactor(aPattern, static_cast<float>(aFactor));
    return true;
}

void CSewingControllerCB::combinationProcessed()
{
    myController->updateLengthControlMode();
}

void CSewingControllerCB::combinationSelected(std::int32_t aFlag)
{
    // Any non-zero flag counts as set: 2 and -1 both pass true, 0 passes false.
    myController->requestMaxDifferenceRecalc(aFlag != 0);
}

} // namespace SWC
