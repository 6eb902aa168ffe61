#pragma once
// The command supplier (see IUspCommandSupplier). This form has no generators yet: it has no
// command to hand out (null), refuses what needs one (false) and does nothing else. One instance
// per process, made on first use with the callback holder. Thread: the sewing controller's.
#include "stitch_processor/USP/IUspCommandSupplier.h"

namespace USP {

class CDov2003StitchManager;
class CUniversalSewingProcessorCB;

class CDov2003CommandSupplier : public IUspCommandSupplier {
public:
    // Makes the supplier on the first call (a null holder is a programming error, assertion);
    // later calls return it whatever the holder.
    static CDov2003CommandSupplier* getInstance(CUniversalSewingProcessorCB* callbackHolder);
    static void destroyInstance();

    bool notifyIfNotRegularSewing() override { return false; }
    bool takeTieUpCorrection(double&, double&) override { return false; }
    void prepareIfHistoryEmpty() override {}
    USPI::DualLayeredCommandPtr getNextUspDualLayeredCommand(const USPI::DualLayeredCommandPtr&) override;
    void getUpdatedCommands(USPI::DualLayeredCommandPtr&, USPI::DualLayeredCommandPtr&, bool,
                            const USPI::DualLayeredCommandPtr&, std::int32_t) override {}
    void setBackStepping(std::int32_t) override {}
    void setTieUpStitchesType(const PARI::ParameterConstPtr&) override {}
    void clearHistory() override {}
    std::int32_t getNumberOfMoves() override { return 0; }
    void restartSewing(std::int32_t, bool) override {}
    bool prepareAtCurrentPosition() override { return true; }
    void insertSecuringStitchesOnDemand(const USPI::DualLayeredCommandPtr&, const USPI::DualLayeredCommandPtr&) override {}
    void reserveCommands(std::int32_t, std::int32_t) override {}
    void insertSecuringStitchesOnThreadCutter(const USPI::DualLayeredCommandPtr&) override {}
    void startTieUp(std::int32_t, USPI::DualLayeredCommandPtr) override {}
    void setMaxHistorySize(std::int32_t) override {}
    bool setPendingCommand(USPI::DualLayeredCommandPtr) override { return false; }
    void addAccumulatedLength(float) override {}
    bool restoreSavedGenerator() override { return false; }
    void switchToRegularGenerator(bool) override {}
    void switchToAddOnGenerator() override {}
    void switchToTieUpGenerator(USPI::DualLayeredCommandPtr) override {}

    CUniversalSewingProcessorCB* getCallbackHolder() const { return m_callbackHolder; }

private:
    explicit CDov2003CommandSupplier(CUniversalSewingProcessorCB* callbackHolder);

    CUniversalSewingProcessorCB* m_callbackHolder;
    CDov2003StitchManager* m_stitchManager;
};

} // namespace USP
