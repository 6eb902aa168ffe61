// The welcome screen with its real screen file, built into the headless kit's screen on the UI
// thread: the screen loads with every name bound (17 widgets, its pictures in the factory archive),
// it is built once and closed once, the application status chooses its card, the debug
// confirmation runs the reset command or goes straight to the start, and the welcome and debug
// cards draw as their references.
#include "ui/UICTalix0/CUIWinWelcome.h"

#include "commands/CMDI/flow/CCmdComposite.h"
#include "commands/CMDI/messages/CCmdMsg.h"
#include "framework/testsupport/TraceCapture.h"
#include "gui_kit/core/GkPresentationManager.h"
#include "parameters/PARI/CCmdPARChangeParameter.h"
#include "parameters/PARI/CVariant.h"
#include "ui/UICTalix0/CScreenLibrary.h"
#include "ui/UICTalix0/tests/ScreenWindowFixture.h"
#include "ui/UICTalix0/tests/ScreenAudit.h"
#include "ui/UICUtil/tests/UicUtilParameterSupport.h"
#include "ui/UIF/widgets/CUIFCardDeck.h"
#include "ui/UIF/widgets/CUIFWidget.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace welcomewindowtest {

using UICTalix0::CUIWinWelcome;
using UICUtil::IUIWinWelcome;
using uicutiltest::tempParameter;

// Holds the window under test and a recorder of parameter requests, both made and destroyed on the
// UI thread. The helpers that change the window go through onUi and run the kit before they
// return, so a check that follows sees the state after the change. SetUp builds no tree: a test
// that needs one calls build() itself and can announce parameters first.
class WelcomeScreen : public screentest::ScreenWindowFixture {
protected:
    void SetUp() override
    {
        screentest::ScreenWindowFixture::SetUp();
        // The debug card's reset is heard later as a parameter change, a save and a bus message.
        // The command classes are registered before the window exists, so they are known by the
        // time it runs.
        CMDI::CCmdComposite::registerClass();
        CMDI::CCmdMsg::registerClass();
        PARI::CCmdPARChangeParameter::registerClass();
        ASSERT_TRUE(onUi([this] {
            window = std::make_unique<CUIWinWelcome>(library.get());
            // Parameter 259 holds the welcome text. The recorder is made once per test, so heard()
            // grows over the whole test and is compared as a full list.
            requests = std::make_unique<screentest::ParameterRequests>(std::initializer_list<std::uint16_t>{259});
        }));
    }
    void TearDown() override
    {
        // The window and the recorder go first, on the thread that made them and while the kit
        // still exists; the base fixture is taken down after that.
        ASSERT_TRUE(onUi([this] {
            window.reset();
            requests.reset();
            kit->run();
        }));
        screentest::ScreenWindowFixture::TearDown();
    }
    void build()
    {
        ASSERT_TRUE(onUi([this] {
            window->build(GkThing::GetPresentationManager());
            kit->run();
        }));
    }
    void close()
    {
        ASSERT_TRUE(onUi([this] {
            window->close();
            kit->run();
        }));
    }
    void status(std::int32_t value)
    {
        ASSERT_TRUE(onUi([&] {
            window->setAppStatus(value);
            kit->run();
        }));
    }
    void text(const char* value)
    {
        ASSERT_TRUE(onUi([&] {
            window->setText(value);
            kit->run();
        }));
    }
    // The things on the screen.
    int onScreen()
    {
        // Counts the direct children of the presentation manager, so a whole window tree counts as
        // one. Tests use it as a difference from an earlier count, not as an absolute number.
        int count = 0;
        EXPECT_TRUE(onUi([&] {
            for (GkThing* child = GkThing::GetPresentationManager()->FirstChild(); child != nullptr;
                 child = child->NextSibling()) {
                ++count;
            }
        }));
        return count;
    }
    // The main deck's card value; "none" without a tree or while the deck shows no card (its empty
    // cards of statuses 0, 2 and 3 leave it empty); on the debug card also the debug deck's card
    // index ("4.0" to "4.2").
    std::string shown()
    {
        std::string found = "none";
        EXPECT_TRUE(onUi([&] {
            UIF::CUIFWidget* root = window->getRoot();
            // The chain stops at a null root, at a first child that is no card deck, or at a deck
            // without a current card; each of these leaves the answer at "none".
            auto* deck = root != nullptr ? dynamic_cast<UIF::CUIFCardDeck*>(root->FirstChild()) : nullptr;
            UIF::CUIFWidget* card = deck != nullptr ? deck->currentWidget() : nullptr;
            if (card == nullptr) {
                return;
            }
            found = std::to_string(static_cast<int>(card->getCardValue()));
            auto* debug = dynamic_cast<UIF::CUIFCardDeck*>(card->FirstChild());
            // Card value 4 is the debug card, whose first child is a deck of its own. Its position
            // is found by comparing pointers: with the second card current, index 1 matches and
            // the result is "4.1".
            if (card->getCardValue() == 4.0F && debug != nullptr) {
                for (std::size_t index = 0; index < debug->cardCount(); ++index) {
                    if (debug->cardWidget(index) == debug->currentWidget()) {
                        found += "." + std::to_string(index);
                    }
                }
            }
        }));
        return found;
    }
    // The messages that ask for the initial mode (bus message 13).
    int initialModeRequests()
    {
        // Counts over the whole recorded list, not since the last call, so a second start raises
        // the number from 1 to 2.
        int count = 0;
        for (const std::string& message : busMessages()) {
            count += message == "13" ? 1 : 0;
        }
        return count;
    }

    std::unique_ptr<CUIWinWelcome> window;
    std::unique_ptr<screentest::ParameterRequests> requests;
};

} // namespace welcomewindowtest

using namespace welcomewindowtest;

TEST_F(WelcomeScreen, ScreenFileLoadsWithEveryNameBoundAndItsPicturesPacked)
{
    const UICTalix0::CScreenLibrary::CWindow* loaded = nullptr;
    std::size_t tableSize = 0;
    // Keeps the console trace during the load, so that a failed load prints its trace with the
    // assertion below.
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    ASSERT_TRUE(onUi([&] {
        const UICTalix0::CScreenNames names = window->screenNames();
        tableSize = names.size();
        loaded = library->load(CUIWinWelcome::kScreenClass, names);
    }));
    ASSERT_NE(loaded, nullptr) << capture.text();
    EXPECT_EQ(loaded->form(), UICTalix0::ScreenForm::inplace);
    EXPECT_EQ(loaded->nodes().size(), 17U);
    EXPECT_TRUE(screenaudit::audited(CUIWinWelcome::kScreenClass, *loaded));
    const screentest::ScreenResources resources = screentest::screenResources(*loaded);
    EXPECT_EQ(resources.pictures, (std::set<std::string>{"KVD_TOLVANE", "NEEDLE"}));
    EXPECT_TRUE(resources.helpPages.empty());
    // Looks for each index of the name table among the names the screen uses; a table entry that
    // the screen file does not use fails here with its index.
    for (std::size_t index = 0; index < tableSize; ++index) {
        EXPECT_EQ(resources.namesUsed.count(static_cast<std::int32_t>(index)), 1U) << "name-table entry " << index;
    }
    const std::set<std::string> graphics = screentest::factoryPictures();
    // The screen names its pictures in capitals without an extension, while the archive lists
    // lower-case file names, so the members are spelled out here.
    for (const char* member : {"kvd_tolvane.png", "needle.png"}) {
        EXPECT_EQ(graphics.count(member), 1U) << member;
    }
}

TEST_F(WelcomeScreen, BuildingTwiceAddsOneRootAndClosingRemovesItOnce)
{
    // The count before any build is the base for the later checks, whatever else the screen holds.
    const int before = onScreen();
    close();
    EXPECT_EQ(onScreen(), before) << "nothing built: closing does nothing";
    build();
    build();
    EXPECT_EQ(onScreen(), before + 1) << "the second build adds nothing";
    bool centred = false;
    ASSERT_TRUE(onUi([&] {
        // The root has to start at 0, 0 and cover the full 480 by 272 pixels.
        const GkRectangle& rect = window->getRoot()->RealRect();
        centred = rect.left == 0 && rect.top == 0 && rect.Width() == 480 && rect.Height() == 272;
    }));
    EXPECT_TRUE(centred);
    close();
    EXPECT_FALSE(window->isShown());
    EXPECT_EQ(onScreen(), before);
    close();
    EXPECT_EQ(onScreen(), before);
    build();
    EXPECT_EQ(onScreen(), before + 1) << "built again after closing";
}

TEST_F(WelcomeScreen, TheApplicationStatusChoosesTheCardAndTheDebugCardHoldsAgainstOne)
{
    build();
    EXPECT_EQ(shown(), "none") << "constructed: an empty card";
    // The steps run on one tree, so each row starts from the state the row before left. "DEBUG"
    // brings card 4, which statuses 1 and 0 do not replace; status 3 ends it, and status 1 after
    // that shows the welcome card again although "DEBUG" was the last text handed over.
    struct Step {
        const char* text; // the welcome text handed over, or null for a status
        std::int32_t status;
        const char* expected;
    };
    const Step steps[] = {
        {nullptr, 1, "1"},   {"Hello", 0, "1"},   {nullptr, 0, "none"}, {nullptr, 2, "none"}, {nullptr, 1, "1"},
        {"DEBUG", 0, "4.0"}, {nullptr, 1, "4.0"}, {nullptr, 0, "4.0"},  {nullptr, 3, "none"}, {nullptr, 1, "1"},
    };
    for (const Step& step : steps) {
        if (step.text != nullptr) {
            text(step.text);
        } else {
            status(step.status);
        }
        EXPECT_EQ(shown(), step.expected) << (step.text != nullptr ? step.text : std::to_string(step.status));
    }
}

TEST_F(WelcomeScreen, ConfirmingTheDebugModeStartsAtOnceAndWaitingClearsTheTextOnce)
{
    build();
    text("DEBUG");
    ASSERT_EQ(shown(), "4.0");
    // One tick short of the 60 after which the confirmation moves on by itself, so the touch still
    // meets the first debug card.
    ticks(59);
    EXPECT_EQ(shown(), "4.0");
    touch(240, 136);
    EXPECT_EQ(shown(), "4.2") << "the touch goes straight to \"Starting...\"";
    EXPECT_EQ(initialModeRequests(), 1);
    ticks(200);
    EXPECT_EQ(shown(), "4.2");
    EXPECT_EQ(initialModeRequests(), 1);
    EXPECT_TRUE(requests->heard().empty()) << "the welcome text stays";

    close();
    // The text is not set again: the window keeps "DEBUG" over close() and build(), and the new
    // tree's deck starts at its first card.
    build();
    ASSERT_EQ(shown(), "4.0") << "a new tree starts the confirmation afresh";
    // Without a touch the deck moves on every 60 ticks until its last card: the first step clears
    // the text and saves, the second asks for the initial mode. That request is the second of the
    // test, after the one from the touch.
    ticks(60);
    EXPECT_EQ(shown(), "4.1");
    EXPECT_EQ(requests->heard(), (std::vector<std::string>{"259=\"\"", "save"}));
    EXPECT_EQ(initialModeRequests(), 1);
    ticks(60);
    EXPECT_EQ(shown(), "4.2");
    EXPECT_EQ(initialModeRequests(), 2);
    ticks(300);
    EXPECT_EQ(shown(), "4.2") << "the deck stops at the start";
    EXPECT_EQ(requests->heard(), (std::vector<std::string>{"259=\"\"", "save"})) << "the reset ran once";
    EXPECT_EQ(initialModeRequests(), 2);
}

TEST_F(WelcomeScreen, TheWelcomeAndDebugCardsDrawAsTheirReferences)
{
    // The values are announced before the build, so the pictures show fixed contents. Parameter
    // 378 names one of the entries in 212.
    announce(tempParameter(212, std::vector<std::string>{"UNIVERSAL", "JEANS", "STRETCH"}));
    announce(tempParameter(378, "JEANS"));
    announce(tempParameter(380, std::int32_t{90}));
    announce(tempParameter(259, "Welcome to your machine"));
    build();
    status(IUIWinWelcome::kStatusInitialised);
    EXPECT_TRUE(screentest::matchesScreen(picture(), "CUIWinWelcome-welcome"));
    // No ticks pass between the text and the picture, so the debug deck is still on its first
    // card.
    text("DEBUG");
    EXPECT_TRUE(screentest::matchesScreen(picture(), "CUIWinWelcome-debug"));
}
