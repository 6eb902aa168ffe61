#pragma once
// The add-on generator: supplies a run of securing stitches inserted on demand or at the thread
// cutter in place of the regular stitch flow, then a clone of its pending command. Each run is
// used once: the generator resets itself when the run is used up. Each run command's X distance
// is added to the needle position of the command supplied last (the X offset). The USP command
// supplier fills it, activates it and makes it current. One instance per process, made on first
// use. Thread: the sewing controller's; no lock.
#include "sewing_controller/SWC/road/SwcSupplierInternals.h"
#include "stitch_processor/USP/commands/ISwcRunCommandGenerator.h"

#include <cstdint>

namespace SWC {

class CSwcCommandSupplierAddOnStitches : public USP::ISwcRunCommandGenerator {
public:
    // The one add-on generator, made on the first call.
    static CSwcCommandSupplierAddOnStitches* getInstance();
    // For tests: deletes the generator; the next getInstance makes a new one.
    static void destroyInstanceForTests();

    using USP::ISwcCommandGenerator::getNextCommand;
    // The next stitch of the run; at the end of the run a clone of the pending command, and the
    // generator is reset. Without a pending command (a run used up and asked again) null.
    USP::RcCommandPtr getNextCommand() override;
    // An update changes nothing during an add-on run.
    void getUpdatedCommands(USP::CCommandList&, bool, USP::RcCommandPtr, std::int32_t) override {}
    bool hasCommands() override { return !myRun.empty(); }
    bool hasPendingCommand() override { return !myPending.isNull(); }
    void rewind(std::int32_t) override { rewind(); }
    // A null command leaves the pending one.
    void setPendingCommand(USP::RcCommandPtr aCommand) override;
    // Kept for nobody's use.
    virtual void setSpareCommand(USP::RcCommandPtr aCommand) { mySpareCommand = aCommand; }

    // ISwcRunCommandGenerator: a clone of each command, then reset.
    void setCommands(const USP::CCommandList& aCommands) override;
    bool isActive() override { return myActive; }
    void setActive(bool aActive) override { myActive = aActive; }

    void rewind() { myRun.rewind(); }
    // X offset 0, no pending command, inactive, rewound.
    void reset();
    bool advance() { return myRun.advance(); }

    double getXOffset() const { return myXOffset; }
    void setXOffset(double aOffset) { myXOffset = aOffset; }
    USP::RcCommandPtr getPendingCommand() const { return myPending; }
    USP::RcCommandPtr getSpareCommand() const { return mySpareCommand; }
    const supplier::CRunList& getRun() const { return myRun; }

private:
    friend class supplier::CProcessWide<CSwcCommandSupplierAddOnStitches>;
    CSwcCommandSupplierAddOnStitches();

    supplier::CRunList myRun;
    bool myActive = false;
    double myXOffset = 0.0;
    USP::RcCommandPtr mySpareCommand;
    USP::RcCommandPtr myPending;
};

} // namespace SWC
