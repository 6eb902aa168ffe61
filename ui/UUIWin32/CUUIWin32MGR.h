#pragma once
// The manager of the UI platform adapter: it moves the desktop window of the machine screen through
// the system's life cycle. Its initialise step hands a new window adapter to the UI thread, whose
// window loop confirms the step once the UI is built and the kit's main loop runs; its terminate
// step ends the window loop. Thread: the UI thread (every step; usesWinThread is true). Owned by
// its subsystem runner.
#include "framework/SYMI/CBasicSubSystemMGR.h"
#include "ui/UUII/IUUIMGR.h"

namespace UUIWin32 {

class CUUIWin32MGR : public SYMI::CBasicSubSystemMGR<UUII::IUUIMGR> {
public:
    CUUIWin32MGR();

    bool isThreadShareable() const override { return true; }

    // The screen's display memory is committed ahead, beside the other subsystems' steps.
    bool doReadConfiguration() override;
    // A new window adapter goes to the UI thread with the token.
    void doInitialize(Token token) override;
    // The window loop confirms at once. Without one (a start that failed before the initialise
    // step, or a window closed since) there is nothing to prepare and the step is confirmed here:
    // the UI thread would fail it, and a failed step holds up the system's orderly termination.
    void doPrepareTerminate(Token token) override;
    // The kit's main loop ends and the window closes.
    void doTerminate() override;

    // The UI-thread holder's thread, which it makes on first demand.
    void startUIThread() override;
};

} // namespace UUIWin32
