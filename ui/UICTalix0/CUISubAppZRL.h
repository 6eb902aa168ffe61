#pragma once
// The stitch-regulator sub-application of this machine: the generic sewing sub-application with the
// stitch-regulator screen, the bindings of the machine's keys in the stitch-regulator run mode
// (every category key opens the stitch-regulator stitches) and the sewing presentation settings. On
// entering its run mode it opens the stitch category of the stitch regulator.
// Thread: the UI thread. Owned by the main application; the window goes with the terminate step,
// the offset actions with the things' terminate step.
#include "ui/UICSew/CUICSewApp.h"

#include <cstdint>

namespace UICUtil {
class CUIActionIncrementParameter;
}

namespace UICTalix0 {

class CUIWinZRL;

class CUISubAppZRL : public UICSew::CUICSewApp {
public:
    // The run mode "StitchRegulator", in which the clear key clears the stitch settings.
    static constexpr std::int32_t kRunModeStitchRegulator = 6;

    // The statechart is bound to the thread (null: named later by startOnThread).
    explicit CUISubAppZRL(FwThread* thread);
    // Ends the window and the things if the terminate step has not.
    ~CUISubAppZRL() override;

    bool startBehavior() override;
    // The base's objects, the stitch-regulator window and the two offset actions, then the things'
    // create.
    bool create() override;
    // The stitch-regulator window opens, the key bindings and the settings; then the things' initialise
    // step.
    void onInitialize(UICI::CUIConfirmationTokenHandle handle) override;
    // The things de-initialise, the window's tree goes at once.
    void onDeInitialize(UICI::CUIConfirmationTokenHandle handle) override;
    void terminateThings() override;
    // The keys do nothing while the setup state is active.
    void onEnterSetup() override;
    void onExitSetup() override;
    // Opens the stitch-regulator category, then the base's step.
    void onStartRunMode(std::int32_t runMode, std::int32_t subMode) override;

    CUIWinZRL* getWindow() const { return m_window; }
    UICUtil::CUIActionIncrementParameter* getDecrementAction() const { return m_decrement; }
    UICUtil::CUIActionIncrementParameter* getIncrementAction() const { return m_increment; }

private:
    void bindKeys();

    UICUtil::CUIActionIncrementParameter* m_decrement = nullptr;
    UICUtil::CUIActionIncrementParameter* m_increment = nullptr;
    CUIWinZRL* m_window = nullptr;
};

} // namespace UICTalix0
