/*
 * Maintains the newest-first command history and walks through it by index. addToHistory makes
 * room at the back, inserts a clone at the front and resets the index; the step methods then move
 * the index, and commandAtPosition reads the entry there. Index and move count are static, so work
 * done through one strategy object shows in the others. Inserting and removing do not shift the
 * index, and the move count stays right only while entries pass through the four add and remove
 * methods.
 */
#include "sewing_controller/SWC/road/ISwcCmdSupplierStrategy.h"

#include "messaging/TCSI/assertionFailed.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "sewing_controller/SWC/core/SwcParameters.h"
#include "sewing_controller/SWC/road/SwcSupplierInternals.h"
#include "stitch_processor/USP/commands/CCommandList.h"
#include "stitch_processor/USPI/IUspDualLayeredCommand.h"

namespace SWC {

namespace {

// Used both when an entry arrives and when it leaves, so a command's type must not change while it
// is in the list, or the move count drifts. Null counts as no move.
bool isDualLayeredMove(const USP::RcCommandPtr& aCommand)
{
    return !aCommand.isNull() && aCommand->getMyType() == USPI::IUspDualLayeredCommand::eMoveDualLayered;
}

} // namespace

ISwcCmdSupplierStrategy::ISwcCmdSupplierStrategy(CSwcCommandSupplierCB* aSupplier, USP::CCommandList* aHistory)
    : myHistory(aHistory), mySupplier(aSupplier)
{
    TCSI_ASSERT_AT(aSupplier != nullptr, 48);
    TCSI_ASSERT_AT(aHistory != nullptr, 49);
    // The index is static, so constructing a further strategy also ends a walk that another one
    // has in progress.
    myHistoryIndex = 0;
}

void ISwcCmdSupplierStrategy::addToHistory(const USP::RcCommandPtr& aCommand)
{
    if (aCommand.isNull()) {
        return;
    }
    // Room is made before inserting: with capacity 20 and 20 entries the size goes to 19 and back
    // to 20. Only one entry leaves per call, so lowering the capacity does not shorten a longer
    // list.
    if (getHistorySize() >= myMaxHistorySize) {
        removeOldest();
    }
    USP::RcCommandPtr clone = USP::CCommand::clone(aCommand.get());
    double tension = 0.0;
    // When no value can be read, the clone keeps the tension it was copied with.
    if (supplier::readDouble(PARI::CMsgPARParameterChanged::getParameter(swcparam::kKvdThreadTension), tension)) {
        clone->setMyThreadTension(static_cast<float>(tension));
    }
    clone->setMyIsTemporaryBreakAtEnd(false);
    clone->setMyBreakAtEnd(0);
    insertNewest(clone);
    resetHistoryPosition();
}

USP::RcCommandPtr ISwcCmdSupplierStrategy::getNextCommand(USP::RcCommandPtr)
{
    // The call is virtual, so a strategy that overrides only the form without argument is reached
    // from here too.
    return getNextCommand();
}

USP::RcCommandPtr ISwcCmdSupplierStrategy::getNextCommand()
{
    return USP::RcCommandPtr();
}

std::int32_t ISwcCmdSupplierStrategy::getNumberOfMoves()
{
    return 0;
}

void ISwcCmdSupplierStrategy::removeOldest()
{
    if (myHistory->empty()) {
        return;
    }
    // Counted before the removal, while the entry can still be inspected.
    if (isDualLayeredMove(myHistory->back())) {
        --myNumberOfMoves;
    }
    myHistory->removeBack();
}

void ISwcCmdSupplierStrategy::removeNewest()
{
    if (myHistory->empty()) {
        return;
    }
    if (isDualLayeredMove(myHistory->front())) {
        --myNumberOfMoves;
    }
    myHistory->removeFront();
}

void ISwcCmdSupplierStrategy::appendOldest(const USP::RcCommandPtr& aCommand)
{
    if (isDualLayeredMove(aCommand)) {
        ++myNumberOfMoves;
    }
    myHistory->append(aCommand);
}

void ISwcCmdSupplierStrategy::insertNewest(const USP::RcCommandPtr& aCommand)
{
    if (isDualLayeredMove(aCommand)) {
        ++myNumberOfMoves;
    }
    myHistory->prepend(aCommand);
}

void ISwcCmdSupplierStrategy::addAccumulatedLength(float) {}

void ISwcCmdSupplierStrategy::resetHistoryPosition()
{
    // With an empty list the index keeps its old value, which counts as the end whatever it is,
    // because the size is 0.
    if (!myHistory->empty()) {
        myHistoryIndex = 0;
    }
}

bool ISwcCmdSupplierStrategy::stepToOlder(bool wrap)
{
    if (isHistoryEmpty()) {
        return false;
    }
    if (isHistoryPositionAtEnd()) {
        myHistoryIndex = 0;
        return true;
    }
    ++myHistoryIndex;
    // With three entries, a step from index 2 gives 3, which becomes 0 with wrap and 2 without.
    // Both return true, so a loop that must stop at the oldest entry needs stepToOlderUntilEnd.
    if (myHistoryIndex == getHistorySize()) {
        myHistoryIndex = wrap ? 0 : getHistorySize() - 1;
    }
    return true;
}

bool ISwcCmdSupplierStrategy::stepToNewer(bool wrap)
{
    if (isHistoryEmpty()) {
        return false;
    }
    // Setting the index to the size lets the shared decrement land on the oldest entry: with three
    // entries, 3 becomes 2. This also brings a negative or too large index back into the list.
    if (isHistoryPositionAtEnd()) {
        myHistoryIndex = getHistorySize();
    } else if (myHistoryIndex == 0) {
        if (!wrap) {
            return false;
        }
        myHistoryIndex = getHistorySize();
    }
    --myHistoryIndex;
    return true;
}

bool ISwcCmdSupplierStrategy::stepToOlderUntilEnd()
{
    if (isHistoryEmpty() || isHistoryPositionAtEnd()) {
        return false;
    }
    // With three entries, index 0 moves to 1 and then 2 with true, then to 3 with false. It stays
    // at 3, so further calls return false without moving.
    ++myHistoryIndex;
    return !isHistoryPositionAtEnd();
}

bool ISwcCmdSupplierStrategy::isHistoryPositionAtEnd() const
{
    return myHistoryIndex < 0 || myHistoryIndex >= getHistorySize();
}

bool ISwcCmdSupplierStrategy::isHistoryPositionAtNewest() const
{
    return !isHistoryEmpty() && myHistoryIndex == 0;
}

bool ISwcCmdSupplierStrategy::isHistoryEmpty() const
{
    return myHistory->empty();
}

bool ISwcCmdSupplierStrategy::findHistoryIndex(std::int32_t& aIndex) const
{
    if (isHistoryPositionAtEnd()) {
        aIndex = getHistorySize();
        return true;
    }
    aIndex = myHistoryIndex;
    return false;
}

void ISwcCmdSupplierStrategy::clearHistory()
{
    // The move count still includes the removed entries until resetNumberOfMoves is called.
    myHistory->clear();
}

void ISwcCmdSupplierStrategy::replaceNewest(const USP::RcCommandPtr& aCommand)
{
    // On an empty history the removal does nothing and the command is still inserted. Unlike
    // addToHistory, this neither clones the command nor resets the index.
    removeNewest();
    insertNewest(aCommand);
}

USP::RcCommandPtr ISwcCmdSupplierStrategy::commandAtPosition() const
{
    return commandAt(myHistoryIndex);
}

USP::RcCommandPtr ISwcCmdSupplierStrategy::commandAt(std::int32_t aIndex) const
{
    // Tested before the cast, since -1 as an unsigned size would become the largest possible
    // index.
    if (aIndex < 0) {
        return USP::RcCommandPtr();
    }
    return myHistory->at(static_cast<std::size_t>(aIndex));
}

std::int32_t ISwcCmdSupplierStrategy::getHistorySize() const
{
    return static_cast<std::int32_t>(myHistory->size());
}

void ISwcCmdSupplierStrategy::resetClassStateForTests()
{
    // These values repeat the initialisers in the class and have to be kept equal to them.
    myMaxHistorySize = 20;
    myHistoryIndex = 0;
    myNumberOfMoves = 0;
    myBackStepDone = false;
    myNewestReached = false;
    myFirstBackStep = false;
}

} // namespace SWC
