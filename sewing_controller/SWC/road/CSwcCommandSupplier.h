#pragma once
// The regular command generator: owns the history of the last stitches sewn and the three
// strategies that walk it (regular sewing, back-stepping active, back-stepping restoring), hands
// every request to the current strategy, switches strategies and fills the history when sewing
// starts or restarts at a position. Each change of strategy is published as the value of
// SEW_BACK_STEPPING_MODE (0 regular, 1 back-stepping, 2 restoring). The USP command supplier
// drives it and is its coordinate-distributor callback. One instance per process, made on first
// use. Thread: the sewing controller's; nothing is locked.
#include "sewing_controller/SWC/road/CSwcCmdSupplierBackSteppingActive.h"
#include "sewing_controller/SWC/road/CSwcCmdSupplierBackSteppingRestoring.h"
#include "sewing_controller/SWC/road/CSwcCmdSupplierRegularSewing.h"
#include "sewing_controller/SWC/road/CSwcCommandSupplierCB.h"
#include "stitch_processor/USP/commands/ISwcRegularCommandGenerator.h"

#include <cstdint>
#include <memory>

namespace USP {
class CCommandList;
}

namespace SWC {

namespace supplier {
template <class T>
class CProcessWide;
}

class CSwcCommandSupplier : public CSwcCommandSupplierCB, public USP::ISwcRegularCommandGenerator {
public:
    // The one regular generator, made on the first call.
    static CSwcCommandSupplier* getInstance();
    // For tests: deletes the generator (the next getInstance makes a new one) and puts the
    // strategies' class-wide values back to their start.
    static void destroyInstanceForTests();

    ~CSwcCommandSupplier() override;
    CSwcCommandSupplier(const CSwcCommandSupplier&) = delete;
    CSwcCommandSupplier& operator=(const CSwcCommandSupplier&) = delete;

    // ISwcCommandGenerator: to the current strategy.
    USP::RcCommandPtr getNextCommand(USP::RcCommandPtr aCurrent) override;
    USP::RcCommandPtr getNextCommand() override;
    std::int32_t getGeneratorKind() override { return 1; }
    void getUpdatedCommands(USP::CCommandList& out, bool skipTwo, USP::RcCommandPtr aCommand,
                            std::int32_t parameterId) override;
    std::int32_t getNumberOfMoves() override;
    // Regular sewing again; the argument is not read.
    void rewind(std::int32_t) override { startRegularSewing(); }
    void addAccumulatedLength(float aLength) override;

    // CSwcCommandSupplierCB and ISwcRegularCommandGenerator.
    void startBackSteppingRestoring() override;
    void startRegularSewing() override;
    void startBackSteppingActive() override;
    bool isRegularSewing() override { return myCurrentStrategy == &myRegularSewing; }
    void clearHistory() override;
    void restartAtPattern(std::int32_t aPattern) override;
    void prepareIfHistoryEmpty() override;
    void prepareAtCurrentPosition() override;
    void setMaxHistorySize(std::int32_t aSize) override { ISwcCmdSupplierStrategy::setMaxHistorySize(aSize); }
    std::int32_t getMaxHistorySize() const { return ISwcCmdSupplierStrategy::getMaxHistorySize(); }

    // Adds to the history up to the capacity's commands that lead up to the position (-1 = not
    // given), each put in front, so that the processor list's last command becomes the newest
    // (see NOTE 1 in the .cpp); without a processed combination the capacity's straight dummy
    // stitches (2.5 in Y). The position is then on the newest entry.
    void prepareCommandList(std::int32_t aPattern, std::int32_t aSegment, std::int32_t aAction);

    ISwcCmdSupplierStrategy* getCurrentStrategy() const { return myCurrentStrategy; }
    const USP::CCommandList& getHistory() const { return *myHistory; }
    ISwcCmdSupplierStrategy* getRegularSewingStrategy() { return &myRegularSewing; }
    ISwcCmdSupplierStrategy* getBackSteppingActiveStrategy() { return &myBackSteppingActive; }
    ISwcCmdSupplierStrategy* getBackSteppingRestoringStrategy() { return &myBackSteppingRestoring; }

private:
    friend class supplier::CProcessWide<CSwcCommandSupplier>;
    CSwcCommandSupplier();

    void publishMode(std::int32_t aMode);

    std::unique_ptr<USP::CCommandList> myHistory;
    CSwcCmdSupplierBackSteppingActive myBackSteppingActive;
    CSwcCmdSupplierBackSteppingRestoring myBackSteppingRestoring;
    CSwcCmdSupplierRegularSewing myRegularSewing;
    ISwcCmdSupplierStrategy* myCurrentStrategy = nullptr;
};

} // namespace SWC
