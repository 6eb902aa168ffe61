#pragma once
// The base of the small non-modal pop-up windows (the clock and the like): the generated window
// supplies its layout through buildContent; the base opens it in a dialog over the screen and
// closes it. The pop-up is itself the action that shows it (bound to the button that shows it).
// While the upper-shaft security circuit is active (the drive may run), a pop-up made without the
// may-open flag does not open, and an open one closes when the circuit becomes active.
// Life: the pop-up holds a reference on its own action part from construction on, so widgets
// that take and drop the action never delete it; dispose closes it and lets that reference go,
// which deletes it once no widget holds the action.
// Thread: the UI thread (the circuit's messages are received on the thread that makes it).
#include "drives/USSI/CMsgUSSSet.h"
#include "ui/UICI/IUIAction.h"
#include "ui/UICUtil/DialogContentWindow.h"

namespace UICUtil {

class IUIWinPopup : public DialogContentWindow, public UICI::IUIAction, public USSI::CMsgUSSSet::CMsgUSSSetReceiver {
public:
    using UIF::CUIFSmallObject::operator new;
    using UIF::CUIFSmallObject::operator delete;

    explicit IUIWinPopup(bool mayOpenWhileCircuitActive);
    ~IUIWinPopup() override;

    // Only when closed and allowed (the may-open flag is set or the circuit is not active): plays
    // the opening sound, builds the content and opens it in a dialog in the parent.
    virtual void open(GkThing* parent);
    // Closes the pop-up if it is open, then opens it in the screen's parent: running it while it
    // is open shows it afresh.
    void execute(float argument) override;
    // close, then lets the pop-up's reference on itself go.
    void dispose();

    void onMsgUSSSet(USSI::CMsgUSSSet* message) override;

    bool isCircuitActive() const { return m_circuitActive; }

private:
    bool isAllowed() const { return m_mayOpenWhileCircuitActive || !m_circuitActive; }

    bool m_mayOpenWhileCircuitActive;
    bool m_circuitActive = false;
};

} // namespace UICUtil
