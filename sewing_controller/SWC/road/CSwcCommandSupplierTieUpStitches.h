#pragma once
// The tie-up generator: supplies the compiled tie-up stitches at the start of a seam in place of
// the regular stitch flow, then its pending command, with which regular sewing continues. The run
// stays loaded and is replayed for every seam. Each run command's X distance is added to the
// needle position of the command supplied last (the X offset). The USP command supplier fills it,
// activates it and makes it current. One instance per process, made on first use.
// Thread: the sewing controller's; no lock.
#include "sewing_controller/SWC/road/SwcSupplierInternals.h"
#include "stitch_processor/USP/commands/ISwcRunCommandGenerator.h"

#include <cstdint>

namespace SWC {

class CSwcCommandSupplierTieUpStitches : public USP::ISwcRunCommandGenerator {
public:
    // The one tie-up generator, made on the first call.
    static CSwcCommandSupplierTieUpStitches* getInstance();
    // For tests: deletes the generator; the next getInstance makes a new one.
    static void destroyInstanceForTests();

    using USP::ISwcCommandGenerator::getNextCommand;
    // The next stitch of the run; at the end of the run the pending command itself (finish).
    USP::RcCommandPtr getNextCommand() override;
    std::int32_t getGeneratorKind() override { return 2; }
    // After a parameter change while the tie-up is current: the processor's recomputed command
    // becomes the pending one, and the look-ahead stitch is answered twice.
    void getUpdatedCommands(USP::CCommandList& out, bool skipTwo, USP::RcCommandPtr aCommand,
                            std::int32_t parameterId) override;
    bool hasCommands() override { return !myRun.empty(); }
    bool hasPendingCommand() override { return !myPending.isNull(); }
    void rewind(std::int32_t) override { rewind(); }
    // A null command leaves the pending one.
    void setPendingCommand(USP::RcCommandPtr aCommand) override;

    // ISwcRunCommandGenerator: a clone of each command, then rewound and inactive.
    void setCommands(const USP::CCommandList& aCommands) override;
    bool isActive() override { return myActive; }
    void setActive(bool aActive) override { myActive = aActive; }
    float getCorrectionX() override { return myCorrectionX; }
    float getCorrectionY() override { return myCorrectionY; }

    void rewind() { myRun.rewind(); }
    void rewindAndDeactivate();
    // Rewound and inactive; the coordinate-distributor callback is told the run is used up.
    void finish();
    // The position one further and the look-ahead after it; true while the run has more.
    bool advance() { return myRun.advance(); }

    double getXOffset() const { return myXOffset; }
    void setXOffset(double aOffset) { myXOffset = aOffset; }
    USP::RcCommandPtr getPendingCommand() const { return myPending; }
    USP::RcCommandPtr getSpareCommand() const { return mySpareCommand; }
    void setSpareCommand(const USP::RcCommandPtr& aCommand) { mySpareCommand = aCommand; }
    void setCorrectionX(float aCorrection) { myCorrectionX = aCorrection; }
    void setCorrectionY(float aCorrection) { myCorrectionY = aCorrection; }
    const supplier::CRunList& getRun() const { return myRun; }

private:
    friend class supplier::CProcessWide<CSwcCommandSupplierTieUpStitches>;
    CSwcCommandSupplierTieUpStitches();

    // The recomputed pending command and the look-ahead stitch answered twice, into out.
    void updateAroundLookAhead(USP::CCommandList& out);

    supplier::CRunList myRun;
    bool myActive = false;
    double myXOffset = 0.0;
    USP::RcCommandPtr mySpareCommand;
    float myCorrectionX = 0.0f;
    float myCorrectionY = 0.0f;
    USP::RcCommandPtr myPending;
};

} // namespace SWC
