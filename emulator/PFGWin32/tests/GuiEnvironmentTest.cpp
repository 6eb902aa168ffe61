// The control window's message end on the Windows UI thread: announcements and value reports
// become controls, enabled inputs and values in the mailbox, in the order the window thread needs
// them, and Set on another thread sends the change request through it.
#include "emulator/PFGWin32/CControlBoard.h"
#include "emulator/PFGWin32/CControlMailbox.h"
#include "emulator/PFGWin32/CGuiEnvironment.h"
#include "emulator/PFGWin32/COperatingItemControl.h"
#include "emulator/PFGWin32/tests/GuiTestSupport.h"
#include "platform/testsupport/WaitUntil.h"

#include <functional>
#include <thread>

namespace {

using PFGWin32::CControlBoard;
using PFGWin32::CControlMailbox;
using PFGWin32::CGuiEnvironment;
using PFGWin32::COperatingItemControl;

class GuiEnvironment : public pfgtest::GuiFramework {};

TEST_F(GuiEnvironment, FeedsTheWindowThreadAndSendsTheChangesItsSetComputes)
{
    CControlMailbox mailbox;
    auto environment = makeOn<CGuiEnvironment>(ui, 77u, std::ref(mailbox));
    auto changes = makeOn<pfgtest::ChangeLog>(emulator);
    changes->subscribe("turn", true);

    announce("turn", 2, 0.125, 1.0, 0.0, 1.0, true);
    announce("lamp", 0, 1.0, 1.0, 0.0, 1.0, false);
    report("turn", 0.25);
    report("turn", 0.5);

    // The window thread: takes what arrives until the last value is there, then presses Set.
    std::thread window([&] {
        CControlBoard board(*store, 700);
        ASSERT_TRUE(kvdtest::waitUntil([&] {
            CControlMailbox::Mail mail = mailbox.take();
            board.take(mail);
            COperatingItemControl* turn = board.find("turn");
            return turn != nullptr && board.find("lamp") != nullptr && turn->getValue() == 0.5;
        }));
        COperatingItemControl* turn = board.find("turn");
        EXPECT_TRUE(turn->isInputEnabled());
        EXPECT_FALSE(board.find("lamp")->isInputEnabled());
        EXPECT_EQ(turn->getDescription(), "the turn");
        turn->setInputText("-0.25");
        EXPECT_TRUE(turn->applyInput());
    });
    window.join();
    ASSERT_TRUE(changes->waitForCount(1));
    EXPECT_EQ(changes->entries()[0].receiver, "turn");
    EXPECT_EQ(changes->entries()[0].value, 750);
    EXPECT_EQ(environment->getWindowThreadId(), 77u);
    EXPECT_EQ(PFEI::CMsgPFEItemValueChanged::getReceiverCount("turn"), 1u);
    EXPECT_EQ(PFEI::CMsgPFEItemValueChanged::getReceiverCount("lamp"), 1u);
}

TEST_F(GuiEnvironment, AnInputItemWithoutItsOutputItemIsAFatalError)
{
    CControlMailbox mailbox;
    auto environment = makeOn<CGuiEnvironment>(ui, 77u, std::ref(mailbox));
    EXPECT_EXIT(
        {
            PFEI::CMsgPFEItemInitialized message("alone", 1, false, "", 0.0, 0.0, 0.0, 0.0, "");
            environment->onMsgPFEItemInitialized(&message);
        },
        ::testing::ExitedWithCode(3), "Assertion failed");
}

} // namespace
