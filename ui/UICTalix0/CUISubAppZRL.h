#pragma once
// The stitch-regulator sub-application of this machine: the generic sewing sub-application with the
// stitch-regulator screen, the bindings of the machine's keys in the stitch-regulator run mode
// (every category key opens the stitch-regulator stitches) and the sewing presentation settings. On
// entering its run mode it opens the stitch category of the stitch regulator.
// Thread: the UI thread. Owned by the main application; the window goes with the terminate step,
// the offset actions with the things' terminate step.
#include "framework/SYMI/RunModes.h"
#include "ui/UICTalix0/CUISubAppSewingBase.h"

#include <cstdint>

namespace UICTalix0 {

class CUIWinZRL;

class CUISubAppZRL : public CUISubAppSewingBase<CUIWinZRL> {
public:
    // The run mode "StitchRegulator", in which the clear key clears the stitch settings.
    static constexpr std::int32_t kRunModeStitchRegulator = SYMI::eStitchRegulator;

    // The statechart is bound to the thread (null: named later by startOnThread).
    explicit CUISubAppZRL(FwThread* thread);
    // The stitch-regulator window opens, the key bindings and the settings; then the things' initialise
    // step.
    void onInitialize(UICI::CUIConfirmationTokenHandle handle) override;
    // The things de-initialise, the window's tree goes at once.
    void onDeInitialize(UICI::CUIConfirmationTokenHandle handle) override;
    // Opens the stitch-regulator category, then the base's step.
    void onStartRunMode(std::int32_t runMode, std::int32_t subMode) override;

protected:
    CUIWinZRL* makeWindow() override;

private:
    void bindKeys();
};

} // namespace UICTalix0
