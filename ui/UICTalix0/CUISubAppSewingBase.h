#pragma once
// What the sewing and the stitch-regulator sub-applications share: the generic sewing
// sub-application with a window of their own (Window, which the sub-application makes) and the two
// offset actions of the repeat keys; while the setup state is active the machine's keys do nothing.
// Made for CUIWinSewing and CUIWinZRL only (their code is in the source).
// Thread: the UI thread. The window goes with the terminate step, the offset actions with the
// things' terminate step.
#include "ui/UICSew/CUICSewApp.h"

namespace UICUtil {
class CUIActionIncrementParameter;
}

namespace UICTalix0 {

class CUIWinSewing;
class CUIWinZRL;

template <class Window>
class CUISubAppSewingBase : public UICSew::CUICSewApp {
public:
    // Ends the window and the things if the terminate step has not.
    ~CUISubAppSewingBase() override;

    // The base's objects, the window and the two offset actions, then the things' create.
    bool create() override;
    // The window goes, the things terminate.
    void terminateThings() override;
    // The keys do nothing while the setup state is active.
    void onEnterSetup() override;
    void onExitSetup() override;

    Window* getWindow() const { return m_window; }
    UICUtil::CUIActionIncrementParameter* getDecrementAction() const { return m_decrement; }
    UICUtil::CUIActionIncrementParameter* getIncrementAction() const { return m_increment; }

protected:
    // The statechart is bound to the thread (null: named later by startOnThread).
    explicit CUISubAppSewingBase(FwThread* thread);

    // The sub-application's window, for create (owned from then on by this base).
    virtual Window* makeWindow() = 0;
    // The window opens on the platform's screen; the keys are on, the repeat keys bound to the
    // offset actions. For the initialise step.
    void openWindowAndBindRepeatKeys();
    // The things de-initialise, then the window's tree goes at once. For the de-initialise step.
    void deInitializeThingsAndCloseWindow(UICI::CUIConfirmationTokenHandle handle);

private:
    UICUtil::CUIActionIncrementParameter* m_decrement = nullptr;
    UICUtil::CUIActionIncrementParameter* m_increment = nullptr;
    Window* m_window = nullptr;
};

extern template class CUISubAppSewingBase<CUIWinSewing>;
extern template class CUISubAppSewingBase<CUIWinZRL>;

} // namespace UICTalix0
