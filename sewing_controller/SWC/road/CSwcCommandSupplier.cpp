#include "sewing_controller/SWC/road/CSwcCommandSupplier.h"

#include "messaging/TCSI/TraceLevels.h"
#include "messaging/TCSI/assertionFailed.h"
#include "sewing_controller/SWC/road/SwcSupplierInternals.h"
#include "sewing_controller/SWC/core/SwcTrace.h"
#include "stitch_processor/USP/commands/CCommandList.h"
#include "stitch_processor/USP/elements/IElementPosition.h"
#include "stitch_processor/USP/processor/IProcessor.h"
#include "stitch_processor/USPI/IUspDualLayeredCommand.h"

namespace SWC {

namespace {

// The history needs its list before the strategies are made with it.
std::unique_ptr<USP::CCommandList> makeHistory()
{
    auto history = std::make_unique<USP::CCommandList>();
    TCSI_ASSERT_AT(history != nullptr, 42);
    return history;
}

} // namespace

CSwcCommandSupplier* CSwcCommandSupplier::getInstance()
{
    return supplier::CProcessWide<CSwcCommandSupplier>::get();
}

void CSwcCommandSupplier::destroyInstanceForTests()
{
    supplier::CProcessWide<CSwcCommandSupplier>::destroy();
    ISwcCmdSupplierStrategy::resetClassStateForTests();
}

CSwcCommandSupplier::CSwcCommandSupplier()
    : myHistory(makeHistory()), myBackSteppingActive(this, myHistory.get()),
      myBackSteppingRestoring(this, myHistory.get()), myRegularSewing(this, myHistory.get())
{
    startRegularSewing();
}

CSwcCommandSupplier::~CSwcCommandSupplier()
{
    myHistory->clear();
}

USP::RcCommandPtr CSwcCommandSupplier::getNextCommand(USP::RcCommandPtr aCurrent)
{
    return myCurrentStrategy->getNextCommand(aCurrent);
}

USP::RcCommandPtr CSwcCommandSupplier::getNextCommand()
{
    return myCurrentStrategy->getNextCommand();
}

void CSwcCommandSupplier::getUpdatedCommands(USP::CCommandList& out, bool skipTwo, USP::RcCommandPtr aCommand,
                                             std::int32_t parameterId)
{
    myCurrentStrategy->getUpdatedCommands(out, skipTwo, aCommand, parameterId);
}

std::int32_t CSwcCommandSupplier::getNumberOfMoves()
{
    return myCurrentStrategy->getNumberOfMoves();
}

void CSwcCommandSupplier::addAccumulatedLength(float aLength)
{
    if (myCurrentStrategy != nullptr) {
        myCurrentStrategy->addAccumulatedLength(aLength);
    }
}

void CSwcCommandSupplier::startBackSteppingActive()
{
    myCurrentStrategy = &myBackSteppingActive;
    ISwcCmdSupplierStrategy::setBackStepDone(false);
    ISwcCmdSupplierStrategy::setFirstBackStep(true);
    publishMode(1);
    notifyBackSteppingStarted();
}

void CSwcCommandSupplier::startBackSteppingRestoring()
{
    if (!myCurrentStrategy->isHistoryPositionAtNewest() && ISwcCmdSupplierStrategy::getBackStepDone()) {
        myCurrentStrategy = &myBackSteppingRestoring;
        publishMode(2);
        requestBoolParameter(supplier::kSewBackStepping, false);
        return;
    }
    myCurrentStrategy->resetHistoryPosition();
    if (myCurrentStrategy != &myRegularSewing) {
        myCurrentStrategy = &myRegularSewing;
        publishMode(0);
    }
}

void CSwcCommandSupplier::startRegularSewing()
{
    if (myCurrentStrategy == &myRegularSewing) {
        return;
    }
    myCurrentStrategy = &myRegularSewing;
    myCurrentStrategy->resetHistoryPosition();
    publishMode(0);
    notifyRegularSewingStarted();
    requestBoolParameter(supplier::kSewBackStepping, false);
}

void CSwcCommandSupplier::clearHistory()
{
    myHistory->clear();
}

void CSwcCommandSupplier::restartAtPattern(std::int32_t aPattern)
{
    startRegularSewing();
    prepareCommandList(aPattern, -1, -1);
}

void CSwcCommandSupplier::prepareIfHistoryEmpty()
{
    if (myCurrentStrategy->isHistoryEmpty()) {
        prepareCommandList(-1, -1, -1);
    }
}

void CSwcCommandSupplier::prepareAtCurrentPosition()
{
    std::int32_t pattern = -1;
    std::int32_t segment = -1;
    std::int32_t action = -1;
    USP::IProcessor* processor = supplier::processor();
    USP::IElementPosition* position = processor == nullptr ? nullptr : processor->getCurrentPosition();
    if (position != nullptr) {
        position->getPosition(pattern, segment, action);
    }
    prepareCommandList(pattern, segment, action);
}

void CSwcCommandSupplier::prepareCommandList(std::int32_t aPattern, std::int32_t aSegment, std::int32_t aAction)
{
    ISwcCmdSupplierStrategy::resetNumberOfMoves();
    const std::int32_t capacity = ISwcCmdSupplierStrategy::getMaxHistorySize();
    USP::IProcessor* processor = supplier::processor();
    USP::CCommandList list;
    if (processor != nullptr &&
        processor->getDualLayeredHistoryCommandList(list, capacity, aPattern, aSegment, aAction)) {
        // See NOTE 1.
        for (const USP::RcCommandPtr& command : list) {
            myCurrentStrategy->addToHistory(command);
        }
    } else {
        g_trace.lineIn(
            TCSI::kTraceInfo, TCSI::kCategoryMaster,
            "CSwcCommandSupplier::prepareCommandList() no list available ------> we use dummy stitches.....");
        double lower = 0.0;
        double upper = 0.0;
        supplier::machineRangeX(processor, lower, upper);
        USP::RcCommandPtr dummy;
        USP::CCommand::create(dummy, USPI::IUspDualLayeredCommand::eSewDualLayered, 0.0, 0.0, 2.5, lower, upper, 0.0);
        for (std::int32_t i = 0; i < capacity; ++i) {
            myCurrentStrategy->addToHistory(dummy);
        }
    }
    myCurrentStrategy->resetHistoryPosition();
}

void CSwcCommandSupplier::publishMode(std::int32_t aMode)
{
    publishParameter(supplier::makeLongParameter(supplier::kSewBackSteppingMode, aMode));
}

} // namespace SWC

// NOTE 1: every entry of the processor's history list is put in front of the history, so the
// list's last command ends up as the newest entry. The processor hands its list newest first, so
// the history comes out reversed: its newest entry is the oldest stitch of the list. This is how
// the machine has always filled it and it is kept as it is (a test pins the order), but it looks
// like a fault: a back step right after such a preparation retraces the stitches in the wrong
// order.
