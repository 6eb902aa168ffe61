#pragma once
// The full-screen page of the machine states that need the user whatever else is on screen: cut
// the thread, raise or lower the presser foot or the feed dog, turn the hook, the locked machine,
// the pairing of a wireless foot control. The window follows the machine's system-mode
// announcements: a flagged run mode or sub-mode opens it on that sub-mode's page (a modeless
// dialog in the window manager's screen parent), an unflagged one closes it. Key 600 and the
// machine-state action show the machine-state page (sub-mode model 156): with no flagged sub-mode
// shown they toggle it; over a flagged sub-mode they switch to it, and close returns to the
// sub-mode's page. In the pairing sub-mode (152) a pedal press of a newly detected foot control
// accepts that control.
// The generated window supplies the layout through createWindowContent and binds the models and
// actions below.
// Thread: the UI thread (the receivers deliver on the thread that created the window base).
#include "io/KICI/CMsgKICKeyStateChanged.h"
#include "io/WFCI/CMsgWFCAcceptNewFootControl.h"
#include "io/WFCI/CMsgWFCNewFootControlDetected.h"
#include "io/WFCI/CMsgWFCNewFootControlPedalPressed.h"
#include "machine/MACI/CMsgMACSystemModeChanged.h"
#include "ui/UICI/IUIAction.h"
#include "ui/UICI/IUIWinAdapter.h"

#include <array>
#include <cstdint>
#include <string>

class GkThing;

namespace UIF {
class CUIFDefaultValueModel;
class CUIFValueModel;
class CUIFWidget;
} // namespace UIF

namespace UICUtil {

class CUIActionSaveRestoreParams;
class CUIModelObservables;
class CUIParamTracker;

class IUIWinSystemMode : public UICI::IUIWinAdapter,
                         public MACI::CMsgMACSystemModeChanged::CMsgMACSystemModeChangedReceiver,
                         public KICI::CMsgKICKeyStateChanged::CMsgKICKeyStateChangedReceiver,
                         public WFCI::CMsgWFCNewFootControlPedalPressed::CMsgWFCNewFootControlPedalPressedReceiver,
                         public WFCI::CMsgWFCAcceptNewFootControl::CMsgWFCAcceptNewFootControlSender,
                         public WFCI::CMsgWFCNewFootControlDetected::CMsgWFCNewFootControlDetectedReceiver {
public:
    static constexpr std::int32_t kRunModes = 8;
    static constexpr std::int32_t kSubModes = 156;
    // The sub-mode model's value for the machine-state page; as current sub-mode: none shown.
    static constexpr std::int32_t kMachineState = 156;
    static constexpr std::int32_t kMachineStateKey = 600;
    static constexpr std::int32_t kPairingFootControl = 152;

    // Shows the machine-state page of its window.
    class CActionShowMachineState : public UICI::IUIAction {
    public:
        explicit CActionShowMachineState(IUIWinSystemMode* window) : m_window(window) {}
        void execute(float argument) override;

    private:
        IUIWinSystemMode* m_window;
    };

    // Closed, nothing flagged; listens to key 600.
    IUIWinSystemMode();
    // Closes the window and lets its models, actions and things go.
    ~IUIWinSystemMode() override;

    // The generated window's layout: a new root widget of the content.
    virtual UIF::CUIFWidget* createWindowContent() = 0;

    // Flags outside the tables (run modes 0 to 7, sub-modes 0 to 155) are ignored.
    void setRunModeFlag(std::int32_t runMode, bool flag);
    void setSubModeFlag(std::int32_t subMode, bool flag);

    UIF::CUIFValueModel* getRunModeModel() const;
    UIF::CUIFValueModel* getModelSubMode() const;
    // Made on the first call and kept (no reference taken for the caller).
    CActionShowMachineState* getShowMachineStateAction();
    CUIActionSaveRestoreParams* getSaveRestoreParams();
    // New objects that the caller owns.
    UICI::IUIAction* createEnterRunModeAction(std::int32_t runMode, std::int32_t subMode);
    CUIModelObservables* createModelObservables();
    // A new tracker of the "TR_" parameters, owned by the caller; the base keeps a reference on
    // the newest one (getParamTracker).
    CUIParamTracker* createParamTracker();
    CUIParamTracker* getParamTracker() const { return m_paramTracker; }

    // Closes the machine-state page when it is all that is shown, else shows it.
    void showMachineState();
    // Builds the content and opens it modelessly in the parent; nothing when open.
    void openWindow(GkThing* parent);
    // Over a flagged sub-mode: back to its page. Else the content closes itself with its dialog.
    void close() override;

    void onMsgMACSystemModeChanged(MACI::CMsgMACSystemModeChanged* message) override;
    void onMsgKICKeyStateChanged(KICI::CMsgKICKeyStateChanged* message) override;
    void onMsgWFCNewFootControlDetected(WFCI::CMsgWFCNewFootControlDetected* message) override;
    void onMsgWFCNewFootControlPedalPressed(WFCI::CMsgWFCNewFootControlPedalPressed* message) override;

    bool isOpen() const { return m_open; }
    std::int32_t getCurrentSubMode() const { return m_currentSubMode; }
    const std::string& getFootControlName() const { return m_footControlName; }
    UIF::CUIFWidget* getContent() const { return m_content; }

protected:
    // Whether the open window's content has a page of its own for the sub-mode; a flagged sub-mode
    // without one leaves the page shown while the window is open. Every sub-mode has one here.
    virtual bool hasPageFor(std::int32_t subMode) const;

private:
    bool m_open = false;
    std::int32_t m_currentSubMode = kMachineState;
    std::array<bool, kRunModes> m_runModeFlags{};
    std::array<bool, kSubModes> m_subModeFlags{};
    std::string m_footControlName;
    UIF::CUIFWidget* m_content = nullptr;
    CActionShowMachineState* m_showMachineState = nullptr;
    CUIActionSaveRestoreParams* m_saveRestore = nullptr;
    CUIParamTracker* m_paramTracker = nullptr;
    UIF::CUIFDefaultValueModel* m_runModeModel;
    UIF::CUIFDefaultValueModel* m_subModeModel;
};

} // namespace UICUtil
