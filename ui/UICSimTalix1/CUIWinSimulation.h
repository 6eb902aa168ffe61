#pragma once
// The simulation window: the desktop window of 998 x 720 with the picture of the machine's front
// panel around the machine screen (480 x 272 at 283, 45), and the controls through which the user
// plays the operator and the sensors. Its widgets are the screen data of
// data/screens/CUIWinSimulation. It is the UI platform's window manager: the platform asks it for
// size and title, builds the window's widgets through createUserInterface, and places the
// machine's own screens into the machine-screen panel.
// The condition receiver is built but registered for no item, and the sender is not used.
// Thread: the UI thread. Owned by the simulation manager, which never deletes it while the
// program runs.
#include "emulator/PFEI/CMsgPFEChangeItemValue.h"
#include "machine/CCVI/CMsgCCVConditionItemViolated.h"
#include "ui/UICSim/CUISimWin.h"

namespace UIF {
class CUIFWidget;
} // namespace UIF

namespace UICTalix0 {
class CScreenLibrary;
class CScreenNames;
} // namespace UICTalix0

namespace UICSimTalix1 {

class CUIWinSimulation : public UICSim::CUISimWin,
                         public CCVI::CMsgCCVConditionItemViolated::CMsgCCVConditionItemViolatedReceiver,
                         public PFEI::CMsgPFEChangeItemValue::CMsgPFEChangeItemValueSender {
public:
    static constexpr const char* kScreenClass = "CUIWinSimulation";
    static constexpr int kWidth = 998;
    static constexpr int kHeight = 720;
    // The ids that the screen data gives the machine-screen panel and the two scroll panels.
    static constexpr std::uint16_t kScreenPanelId = 14;
    static constexpr std::uint16_t kPresserFootPanelId = 21;
    static constexpr std::uint16_t kNeedleBarPanelId = 22;
    // Pixels the presser foot and the needle bar move per unit of their items.
    static constexpr float kPresserFootScale = 3.5F;
    static constexpr float kNeedleBarScale = 55.0F;
    // The picture of the whole panel (998 x 720), which the window's first drawing waits for.
    static constexpr const char* kPanelPicture = "SIM_PANEL";

    // The screens come from the library given (tests), else from the process's library.
    explicit CUIWinSimulation(UICSim::CUISimulation* simulation, UICTalix0::CScreenLibrary* library = nullptr);
    ~CUIWinSimulation() override;

    // The simulation window cannot be closed through its adapter.
    void close() override {}
    // Installs the window at the UI manager as its window manager; true.
    bool installWindowManager();

    // Null: the desktop window keeps the program's caption.
    const char* getTitle() override { return nullptr; }
    void getSize(int& width, int& height) override;
    // The machine-screen panel once the user interface is built; the kit's presentation manager
    // before.
    GkThing* getScreenParent() override;
    // None: the test sub-application places nothing.
    GkThing* getToolParent() override { return m_testArea; }
    // Builds the widget tree, keeps the machine-screen panel and adds the root to the
    // presentation manager, which shows the whole window.
    void createUserInterface() override;

    void onMsgCCVConditionItemViolated(CCVI::CMsgCCVConditionItemViolated* message) override;

    // The root panel (row 1), null before createUserInterface.
    UIF::CUIFWidget* getRootPanel() const { return m_rootPanel; }

    // The names the window's screens bind.
    UICTalix0::CScreenNames screenNames();

private:
    UICTalix0::CScreenLibrary* m_library;
    GkThing* m_screenPanel = nullptr;
    GkThing* m_testArea = nullptr;
    UIF::CUIFWidget* m_rootPanel = nullptr;
};

} // namespace UICSimTalix1
