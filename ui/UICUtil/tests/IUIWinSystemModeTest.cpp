// The system-mode window with a small test layout in the UI thread's window loop: flagged modes
// open it on their page and unflagged ones close it, key 600 and the machine-state action show the
// machine-state page, close returns to a flagged page, and the pairing page accepts a new foot
// control's pedal press.
#include "ui/UICUtil/windows/IUIWinSystemMode.h"
#include "ui/UICUtil/tests/UicUtilWindowSupport.h"

#include "io/KICI/CMsgKICKeyStateChanged.h"
#include "io/WFCI/CMsgWFCAcceptNewFootControl.h"
#include "io/WFCI/CMsgWFCNewFootControlDetected.h"
#include "io/WFCI/CMsgWFCNewFootControlPedalPressed.h"
#include "machine/MACI/CMsgMACSystemModeChanged.h"
#include "ui/UICUtil/CUIActionSaveRestoreParams.h"
#include "ui/UICUtil/models/CUIModelObservables.h"
#include "ui/UIF/models/CUIFValueModel.h"

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

using UICUtil::IUIWinSystemMode;

// The cases play the machine: they send typed messages from the UI thread, let the loop settle,
// and read the result back through state() as one line of text. SetUp builds the window and the
// listener for foot control answers on the UI thread, after the base fixture is up, and flags a
// set of sub-modes. TearDown drops both on that thread and settles before it counts leftover
// dialogs and contents. The window counts its content builds, so a case can tell a page changed in
// place from a rebuilt one.
class WsmWindow : public IUIWinSystemMode {
public:
    UIF::CUIFWidget* createWindowContent() override
    {
        ++builds;
        return new uicutiltest::CountedContent;
    }
    int builds = 0;
};

// Records each answer as the control's ID and the verdict, such as "FC-7:accept". The lock lets
// the test thread read the list while messages are delivered elsewhere, and heard() returns a copy
// for the same reason.
class WsmAccepts : public WFCI::CMsgWFCAcceptNewFootControl::CMsgWFCAcceptNewFootControlReceiver {
public:
    void onMsgWFCAcceptNewFootControl(WFCI::CMsgWFCAcceptNewFootControl* message) override
    {
        std::lock_guard lock(m_mutex);
        m_heard.push_back(message->getID() + (message->getAccept() ? ":accept" : ":reject"));
    }
    std::vector<std::string> heard()
    {
        std::lock_guard lock(m_mutex);
        return m_heard;
    }

private:
    std::mutex m_mutex;
    std::vector<std::string> m_heard;
};

class SystemModeWindow : public uicutiltest::WindowFixture {
protected:
    void SetUp() override
    {
        uicutiltest::WindowFixture::SetUp();
        ASSERT_TRUE(onUi([this] {
            window = std::make_unique<WsmWindow>();
            accepts = std::make_unique<WsmAccepts>();
            // Of the sub-modes the cases send, 144, 147, 148, 151 and 152 are flagged here, while
            // 0, 10 and 156 are not.
            for (std::int32_t subMode : {101, 138, 141, 142, 143, 144, 145, 147, 148, 149, 150, 151, 152}) {
                window->setSubModeFlag(subMode, true);
            }
        }));
    }
    void TearDown() override
    {
        ASSERT_TRUE(onUi([this] {
            window.reset();
            accepts.reset();
        }));
        // Closing work may still be queued after the reset, so the loop settles before the counts
        // are read.
        ASSERT_TRUE(settle());
        EXPECT_EQ(dialogs(), 0);
        EXPECT_EQ(alive(), 0);
        uicutiltest::WindowFixture::TearDown();
    }
    void systemMode(std::int32_t runMode, std::int32_t subMode)
    {
        ASSERT_TRUE(
            onUi([&] { MACI::CMsgMACSystemModeChanged::CMsgMACSystemModeChangedSender().send(runMode, subMode); }));
        ASSERT_TRUE(settle());
    }
    void key(std::int32_t code, bool pressed)
    {
        ASSERT_TRUE(onUi([&] { KICI::CMsgKICKeyStateChanged::CMsgKICKeyStateChangedSender().send(code, pressed); }));
        ASSERT_TRUE(settle());
    }
    // Open, the page shown (sub-mode model), the dialogs on screen.
    std::string state()
    {
        std::string text;
        EXPECT_TRUE(onUi([&] {
            // The page is the sub-mode model's value, which outlasts the window: after page 148
            // closes, the text reads "closed page 148".
            text = std::string(window->isOpen() ? "open" : "closed") + " page " +
                   std::to_string(static_cast<int>(window->getModelSubMode()->getValue()));
        }));
        return text + " dialogs " + std::to_string(dialogs());
    }

    std::unique_ptr<WsmWindow> window;
    std::unique_ptr<WsmAccepts> accepts;
};

TEST_F(SystemModeWindow, AFlaggedSubModeOpensItsPageAndAnUnflaggedOneClosesIt)
{
    EXPECT_EQ(state(), "closed page 0 dialogs 0");
    systemMode(1, 147);
    EXPECT_EQ(state(), "open page 147 dialogs 1");
    EXPECT_EQ(frontContent(), window->getContent());
    ASSERT_TRUE(onUi([&] { EXPECT_EQ(window->getRunModeModel()->getValue(), 1.0f); }));
    // Another flagged page changes in place.
    systemMode(1, 148);
    EXPECT_EQ(state(), "open page 148 dialogs 1");
    EXPECT_EQ(window->builds, 1);
    // Neither run mode 0 nor sub-mode 10 is flagged, so the window closes.
    systemMode(0, 10);
    EXPECT_EQ(state(), "closed page 148 dialogs 0");
    EXPECT_EQ(alive(), 0);
    // The current sub-mode falls back to the machine state although the page model still holds
    // 148.
    ASSERT_TRUE(onUi([&] { EXPECT_EQ(window->getCurrentSubMode(), IUIWinSystemMode::kMachineState); }));
}

TEST_F(SystemModeWindow, KeySixHundredAndTheActionToggleTheMachineStatePage)
{
    key(600, true);
    EXPECT_EQ(state(), "open page 156 dialogs 1");
    key(600, false);
    key(601, true);
    EXPECT_EQ(state(), "open page 156 dialogs 1") << "releases and other keys do nothing";
    // No flagged page lies beneath this time, so the second press closes the window.
    key(600, true);
    EXPECT_EQ(state(), "closed page 156 dialogs 0");
    ASSERT_TRUE(onUi([&] {
        IUIWinSystemMode::CActionShowMachineState* action = window->getShowMachineStateAction();
        EXPECT_EQ(window->getShowMachineStateAction(), action) << "made once";
        // Both executions and their checks run within one UI call, with no settling between them,
        // so opening and closing must take effect before execute() returns.
        action->execute(0.0f);
        EXPECT_TRUE(window->isOpen());
        action->execute(0.0f);
        EXPECT_FALSE(window->isOpen());
    }));
}

TEST_F(SystemModeWindow, OverAFlaggedPageTheKeyShowsTheMachineStateAndCloseReturnsToThePage)
{
    systemMode(0, 144);
    key(600, true);
    EXPECT_EQ(state(), "open page 156 dialogs 1");
    // With page 144 beneath, a second press does not toggle the window shut as it does when no
    // flagged page is active.
    key(600, true);
    EXPECT_EQ(state(), "open page 156 dialogs 1") << "stays on the machine-state page";
    EXPECT_EQ(window->builds, 1);
    // close() leaves only the machine-state page here: the window stays open and goes back to 144,
    // and it takes an unflagged mode to shut it.
    ASSERT_TRUE(onUi([&] { window->close(); }));
    ASSERT_TRUE(settle());
    EXPECT_EQ(state(), "open page 144 dialogs 1");
    systemMode(0, 0);
    EXPECT_EQ(state(), "closed page 144 dialogs 0");
}

TEST_F(SystemModeWindow, OnlyThePairingPageAcceptsTheNewFootControlsPedal)
{
    // The name is taken from the detection message while the window is still closed, before the
    // pairing page is shown.
    ASSERT_TRUE(onUi(
        [] { WFCI::CMsgWFCNewFootControlDetected::CMsgWFCNewFootControlDetectedSender().send(std::string("FC-7")); }));
    ASSERT_TRUE(settle());
    EXPECT_EQ(window->getFootControlName(), "FC-7");
    const auto pedal = [this] {
        ASSERT_TRUE(onUi([] {
            WFCI::CMsgWFCNewFootControlPedalPressed::CMsgWFCNewFootControlPedalPressedSender().send(
                std::string("FC-7"));
        }));
        ASSERT_TRUE(settle());
    };
    // Page 151 is flagged and open but is not the pairing page, so the pedal gets no answer. The
    // same press on 152 does.
    systemMode(0, 151);
    pedal();
    EXPECT_TRUE(accepts->heard().empty());
    systemMode(0, 152);
    pedal();
    EXPECT_EQ(accepts->heard(), std::vector<std::string>{"FC-7:accept"});
    systemMode(0, 0);
    // With the pairing page gone another press adds nothing, so the count stays at the one earlier
    // answer.
    pedal();
    EXPECT_EQ(accepts->heard().size(), 1u);
}

TEST_F(SystemModeWindow, FlagsOutsideTheTablesAreIgnoredAndModesOutsideThemClose)
{
    ASSERT_TRUE(onUi([&] {
        // Sub-modes 156 and -1 and run mode 8 fall outside the tables and must leave no flag
        // behind; run mode 3 is inside and takes its flag.
        window->setSubModeFlag(156, true);
        window->setSubModeFlag(-1, true);
        window->setRunModeFlag(8, true);
        window->setRunModeFlag(3, true);
    }));
    // Sub-mode 0 has no flag, so it is run mode 3 alone that opens the window.
    systemMode(3, 0);
    EXPECT_EQ(state(), "open page 0 dialogs 1") << "a flagged run mode opens on its sub-mode";
    // Had either refused flag been stored, this pair would keep the window open. The negative pair
    // below checks the lower bound in the same way.
    systemMode(8, 156);
    EXPECT_EQ(state(), "closed page 0 dialogs 0");
    systemMode(-1, -1);
    EXPECT_EQ(state(), "closed page 0 dialogs 0");
    ASSERT_TRUE(onUi([&] {
        // What the generated window binds: new objects for the caller, kept things for the window.
        UICI::IUIAction* enter = window->createEnterRunModeAction(3, 1);
        ASSERT_NE(enter, nullptr);
        enter->addRef();
        enter->release();
        UICUtil::CUIModelObservables* observables = window->createModelObservables();
        observables->addRef();
        observables->release();
        EXPECT_EQ(window->getSaveRestoreParams(), window->getSaveRestoreParams());
    }));
}

} // namespace
