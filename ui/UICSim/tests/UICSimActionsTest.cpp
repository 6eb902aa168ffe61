// The six simulation actions: the key actions and "SCKeySenseActive", the knob, the item changes,
// saving, and the immediate end of the process.
#include "ui/UICSim/CUISimActionChangePFEItemValue.h"
#include "ui/UICSim/CUISimActionEncoder.h"
#include "ui/UICSim/CUISimActionKey.h"
#include "ui/UICSim/CUISimActionPressedChangePFEItemValue.h"
#include "ui/UICSim/CUISimActionSavePFEItemValues.h"
#include "ui/UICSim/CUISimActionTerminate.h"
#include "ui/UICSim/tests/UicSimTestSupport.h"

#include "ui/UIF/tests/UifTestSupport.h"

#include "platform/testsupport/FactoryFiles.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <regex>
#include <string>
#include <type_traits>

namespace {

using Lines = std::vector<std::string>;

class SimActions : public uicsimtest::SimFixture {
protected:
    void SetUp() override
    {
        SimFixture::SetUp();
        for (const char* item : {"SCKeySenseActive", "FootControlSensor", "EmbroideryHoopType"}) {
            emulator->serve(item);
        }
    }
    // Makes the callback on the UI thread and runs it once there as a widget does (holding a
    // reference meanwhile); answers the log of what it sent.
    template <class Action, class... Arguments>
    Lines runOnce(Arguments... arguments)
    {
        EXPECT_TRUE(onUi([&] {
            auto* action = new Action(arguments...);
            action->addRef();
            if constexpr (std::is_base_of_v<UIF::IUIFActionPosCB, Action>) {
                action->run(nullptr, std::int16_t{12}, std::int16_t{34});
            } else {
                action->run(nullptr);
            }
            action->release();
        }));
        EXPECT_TRUE(settle());
        return log.take();
    }
};

TEST_F(SimActions, KeysOfTheSensingFieldSwitchTheSenseItemAroundTheirPressAndRelease)
{
    struct Case {
        std::uint16_t key;
        bool sensing;
    };
    const Case cases[] = {{3, true}, {4, false}, {5, true},  {6, true},  {7, true},   {8, false},
                          {9, true}, {10, true}, {0, false}, {2, false}, {11, false}, {507, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const std::string key = std::to_string(c.key);
        const Lines pressed = runOnce<UICSim::CUISimActionKey>(c.key, true);
        const Lines released = runOnce<UICSim::CUISimActionKey>(c.key, false);
        if (c.sensing) {
            EXPECT_EQ(pressed, (Lines{"change SCKeySenseActive 1", "press " + key}));
            EXPECT_EQ(released, (Lines{"change SCKeySenseActive 0", "release " + key}));
        } else {
            EXPECT_EQ(pressed, Lines{"press " + key});
            EXPECT_EQ(released, Lines{"release " + key});
        }
    }
}

// The manual speed sensor passes the start/stop and kickback keys' presses on only while the
// safety circuit is active, and only a key of the sensing field activates it: the factory
// key-code map must give those functions to sensing keys that the window shows, or the keys never
// run the shaft (as the start/stop key on key 1 did).
TEST(SimKeyMap, TheKeysThatRunTheShaftAreKeysOfTheSensingFieldOnTheWindow)
{
    const std::string map = kvdtest::factoryFileText("V/Config/Machine/VFM/KeyCodeMap1.xml");
    const std::string window = kvdtest::factoryFileText("screens/CUIWinSimulation/CUIWinSimulation.scr");
    ASSERT_FALSE(map.empty());
    ASSERT_FALSE(window.empty());
    for (const char* function : {"30", "31", "32", "33"}) {
        SCOPED_TRACE(function);
        const std::regex entry(std::string(R"(<KeyCode><e>(\d+) </e></KeyCode>\s*<VirtualFunctionCode>)") + function +
                               " </VirtualFunctionCode>");
        std::smatch found;
        ASSERT_TRUE(std::regex_search(map, found, entry)) << "a single key for the function";
        const int key = std::stoi(found[1]);
        EXPECT_TRUE(UICSim::CUISimActionKey::isSensingKey(static_cast<std::uint16_t>(key))) << "key " << key;
        EXPECT_NE(window.find("down→W:key(" + std::to_string(key) + ",1); up→W:key(" + std::to_string(key) + ",0)"),
                  std::string::npos)
            << "key " << key << " is not on the window";
    }
}

TEST_F(SimActions, AKnobClickPostsOneKnobMessageAndTheItemActionsAskTheEmulator)
{
    EXPECT_EQ(runOnce<UICSim::CUISimActionEncoder>(1, 5), Lines{"knob 1 5"});
    EXPECT_EQ(runOnce<UICSim::CUISimActionEncoder>(2, -5), Lines{"knob 2 -5"});
    EXPECT_EQ(runOnce<UICSim::CUISimActionChangePFEItemValue>("EmbroideryHoopType", 13.0),
              Lines{"change EmbroideryHoopType 13"});
    EXPECT_EQ(runOnce<UICSim::CUISimActionPressedChangePFEItemValue>("FootControlSensor", 0.8),
              Lines{"change FootControlSensor 0.8"});
    EXPECT_EQ(runOnce<UICSim::CUISimActionSavePFEItemValues>(), Lines{"save"});
}

using SimTerminateAction = uiftest::ServicesTest;

TEST_F(SimTerminateAction, EndsTheProcessAtOnceWithStatusZeroAndRunsNothingAtExit)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            std::atexit([] { std::fputs("exit handlers ran", stderr); });
            auto* action = new UICSim::CUISimActionTerminate;
            action->addRef();
            action->run(nullptr);
            std::fputs("still running", stderr);
        },
        ::testing::ExitedWithCode(0), "^$");
}

} // namespace
