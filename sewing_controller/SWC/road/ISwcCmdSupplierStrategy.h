#pragma once
// One strategy of the regular command generator (regular sewing, back-stepping active,
// back-stepping restoring) and the history bookkeeping the three share: a bounded list of the
// last stitches sewn, newest first, owned by the generator, and one walking position in it. The
// position, the capacity and the few flags are class-wide: one value for the three strategy
// objects the one generator makes. The position is an index from the front (0 = newest); the
// list's size means "at end", past the oldest stitch.
// Thread: the sewing controller's; nothing is locked.
#include "stitch_processor/USP/commands/CCommand.h"

#include <cstdint>

namespace USP {
class CCommandList;
}

namespace SWC {

class CSwcCommandSupplierCB;

class ISwcCmdSupplierStrategy {
public:
    // Neither pointer is owned; a null one is a programming error (assertion). Puts the class-wide
    // position on the history's first element (at end while it is empty).
    ISwcCmdSupplierStrategy(CSwcCommandSupplierCB* aSupplier, USP::CCommandList* aHistory);
    virtual ~ISwcCmdSupplierStrategy() = default;
    ISwcCmdSupplierStrategy(const ISwcCmdSupplierStrategy&) = delete;
    ISwcCmdSupplierStrategy& operator=(const ISwcCmdSupplierStrategy&) = delete;

    // Drops the oldest entry when the history is full, then puts a clone of the command as the
    // newest (thread tension from KVD_THREAD_TENSION when it has a value, no temporary break,
    // break-at-end 0) and puts the position on it. The caller's command stays unchanged; a null
    // command is not remembered.
    virtual void addToHistory(const USP::RcCommandPtr& aCommand);
    // The base ignores the current command and answers the form without it.
    virtual USP::RcCommandPtr getNextCommand(USP::RcCommandPtr aCurrent);
    // The base answers null.
    virtual USP::RcCommandPtr getNextCommand();
    // The commands around the position recomputed after a change of parameterId, into out.
    virtual void getUpdatedCommands(USP::CCommandList& out, bool skipTwo, USP::RcCommandPtr aCommand,
                                    std::int32_t parameterId) = 0;
    // The base answers 0.
    virtual std::int32_t getNumberOfMoves();
    // These keep myNumberOfMoves: a move (eMoveDualLayered) entering counts up, leaving down.
    virtual void removeOldest();
    virtual void removeNewest();
    virtual void appendOldest(const USP::RcCommandPtr& aCommand);
    virtual void insertNewest(const USP::RcCommandPtr& aCommand);
    // The base does nothing.
    virtual void addAccumulatedLength(float aLength);

    // The position on the newest entry, unless the history is empty.
    void resetHistoryPosition();
    // One entry older: from the end to the newest; past the oldest to the newest with wrap, else
    // onto the oldest again. False only for an empty history.
    bool stepToOlder(bool wrap);
    // One entry newer: from the newest to the oldest with wrap, else false (the position stays);
    // from the end onto the oldest. False for an empty history.
    bool stepToNewer(bool wrap);
    // One entry older without wrap: past the oldest the position reaches the end. False for an
    // empty history, at the end, and when the step reached the end.
    bool stepToOlderUntilEnd();
    bool isHistoryPositionAtEnd() const;
    bool isHistoryPositionAtNewest() const;
    bool isHistoryEmpty() const;
    // False with the position's index while it stands on an entry; true with the list's size
    // when it stands outside the list.
    bool findHistoryIndex(std::int32_t& aIndex) const;
    // Empties the list; the position and the counters are left as they are.
    void clearHistory();
    // removeNewest, then insertNewest with the command.
    void replaceNewest(const USP::RcCommandPtr& aCommand);
    // The entry at the position; null at the end.
    USP::RcCommandPtr commandAtPosition() const;
    // The entry at the index from the front; null outside the list.
    USP::RcCommandPtr commandAt(std::int32_t aIndex) const;
    std::int32_t getHistoryPosition() const { return myHistoryIndex; }
    void setHistoryPosition(std::int32_t aIndex) { myHistoryIndex = aIndex; }
    std::int32_t getHistorySize() const;

    static std::int32_t getMaxHistorySize() { return myMaxHistorySize; }
    static void setMaxHistorySize(std::int32_t aSize) { myMaxHistorySize = aSize; }
    static bool getBackStepDone() { return myBackStepDone; }
    static void setBackStepDone(bool aDone) { myBackStepDone = aDone; }
    static std::int32_t getNumberOfMovesInHistory() { return myNumberOfMoves; }
    static void resetNumberOfMoves() { myNumberOfMoves = 0; }
    static bool getNewestReached() { return myNewestReached; }
    static void setNewestReached(bool aReached) { myNewestReached = aReached; }
    static bool getFirstBackStep() { return myFirstBackStep; }
    static void setFirstBackStep(bool aFirst) { myFirstBackStep = aFirst; }
    // For tests: every class-wide value back to its start.
    static void resetClassStateForTests();

protected:
    CSwcCommandSupplierCB* supplier() const { return mySupplier; }
    USP::CCommandList* history() const { return myHistory; }

    static inline std::int32_t myMaxHistorySize = 20;
    static inline std::int32_t myHistoryIndex = 0;
    static inline std::int32_t myNumberOfMoves = 0;
    static inline bool myBackStepDone = false;
    static inline bool myNewestReached = false;
    static inline bool myFirstBackStep = false;

private:
    USP::CCommandList* myHistory;
    CSwcCommandSupplierCB* mySupplier;
};

} // namespace SWC
