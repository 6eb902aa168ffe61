// The four test-state models of the service screens on the real UI thread: what each shows of the
// test state reported on the bus, which command a set value puts on the bus, and that the state
// follows the bus only while the model is initialised.
#include "ui/UICSrc/CUICSrcModelStartStep.h"
#include "ui/UICSrc/CUICSrcModelStartStop.h"
#include "ui/UICSrc/CUICSrcModelState.h"
#include "ui/UICSrc/CUICSrcModelStep.h"
#include "ui/UICSrc/tests/UicSrcTestSupport.h"

#include "messaging/MSBI/CMsgSrcResponse.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using UICSrc::CUICSrcModelState;

class SrcStateModels : public uicsrctest::SrcFixture {
protected:
    // Waits until the response has been handled, so the caller can check the model at once. A
    // failed wait ends only this helper, not the test that called it.
    void sendResponse(std::int32_t state)
    {
        bus.sendMsg(new MSBI::CMsgSrcResponse(state));
        ASSERT_TRUE(settle());
    }
    // The model is brought down first and then deleted on the UI thread, where it was made.
    void end(CUICSrcModelState* model)
    {
        ASSERT_TRUE(bringDown(*model));
        ASSERT_TRUE(onUi([model] { delete model; }));
    }
};

TEST_F(SrcStateModels, EachModelShowsTheReportedStateAndTurnsASetValueIntoItsCommand)
{
    struct Case {
        const char* name;
        float maximum;
        // Value per reported state 0 to 4.
        std::vector<float> values;
        // The command sent for a set value of 1 and of 0, per state 0 to 4 ("" none).
        std::vector<std::string> onOne;
        std::vector<std::string> onZero;
    };
    // The base shows the state itself and sends nothing. StartStep picks its command from the
    // state, 1 while the state is 1 or 2 and otherwise 0, whatever value is set. StartStop picks
    // it from the value, 0 for a set 1 and 2 for a set 0. Step sends 1 each time.
    const Case cases[] = {
        {"CUICSrcModelState", 4.0F, {0, 1, 2, 3, 4}, {"", "", "", "", ""}, {"", "", "", "", ""}},
        {"CUICSrcModelStartStep",
         2.0F,
         {0, 1, 2, 0, 0},
         {"command 0", "command 1", "command 1", "command 0", "command 0"},
         {"command 0", "command 1", "command 1", "command 0", "command 0"}},
        {"CUICSrcModelStartStop",
         1.0F,
         {0, 1, 1, 0, 0},
         {"command 0", "command 0", "command 0", "command 0", "command 0"},
         {"command 2", "command 2", "command 2", "command 2", "command 2"}},
        {"CUICSrcModelStep",
         1.0F,
         {0, 1, 1, 0, 0},
         {"command 1", "command 1", "command 1", "command 1", "command 1"},
         {"command 1", "command 1", "command 1", "command 1", "command 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CUICSrcModelState* model = nullptr;
        // A std::string makes the comparisons below compare text, not pointers.
        const std::string name = c.name;
        ASSERT_TRUE(onUi([&] {
            if (name == "CUICSrcModelState") {
                model = new CUICSrcModelState(nullptr);
            } else if (name == "CUICSrcModelStartStep") {
                model = new UICSrc::CUICSrcModelStartStep(nullptr);
            } else if (name == "CUICSrcModelStartStop") {
                model = new UICSrc::CUICSrcModelStartStop(nullptr);
            } else {
                model = new UICSrc::CUICSrcModelStep(nullptr);
            }
        }));
        ASSERT_TRUE(bringUp(*model));
        // Also guards the selection above: a new row whose name has no branch would be built as a
        // CUICSrcModelStep and fail here.
        EXPECT_STREQ(model->getHandlerName(), c.name);
        // The state is the index into the row's vectors, so each of them needs five entries.
        for (std::int32_t state = 0; state <= 4; ++state) {
            SCOPED_TRACE(state);
            sendResponse(state);
            ASSERT_TRUE(onUi([&] {
                EXPECT_EQ(model->getMaximum(), c.maximum);
                EXPECT_EQ(model->getMinimum(), 0.0F);
                EXPECT_EQ(model->getValue(), c.values[state]);
                // Selection depends on the state alone: in state 3 the base model has value 3 and
                // is still not selected.
                EXPECT_EQ(model->isSelected(), state == 1 || state == 2);
            }));
            // Drops what was noted so far, so that only the two set values below are compared.
            busNotes.take();
            ASSERT_TRUE(onUi([&] { model->setValue(1.0F); }));
            ASSERT_TRUE(onUi([&] { model->setValue(0.0F); }));
            std::vector<std::string> expected;
            // The value 1 is set before 0, so the commands are expected in that order: for
            // StartStop command 0, then command 2. An empty text stands for no message and is left
            // out.
            for (const std::string& command : {c.onOne[state], c.onZero[state]}) {
                if (!command.empty()) {
                    expected.push_back(command);
                }
            }
            EXPECT_EQ(busNotes.take(), expected);
            // A set value is not stored: the state stays until the next response.
            ASSERT_TRUE(onUi([&] { EXPECT_EQ(model->getState(), state); }));
        }
        end(model);
    }
}

TEST_F(SrcStateModels, TheStateFollowsTheBusOnlyWhileInitialisedAndAResetAlwaysNotifies)
{
    CUICSrcModelState* model = nullptr;
    ASSERT_TRUE(onUi([&] { model = new UICSrc::CUICSrcModelStartStop(nullptr); }));
    uicutiltest::CountingObserver observer;
    // Created and started only; the response sent before initialize must leave the state at 0.
    ASSERT_TRUE(onUi([&] {
        model->addObserver(&observer);
        ASSERT_TRUE(model->create());
        ASSERT_TRUE(model->startOnThread(ui));
    }));
    // Not yet initialised: the response does not reach it.
    sendResponse(1);
    ASSERT_TRUE(onUi([&] { EXPECT_EQ(model->getState(), 0); }));

    uicitest::ConfirmProbe step;
    model->initialize(UICI::CUIConfirmationTokenHandle(new UICI::CUIConfirmationToken(&step)));
    ASSERT_TRUE(settle());
    EXPECT_EQ(step.done.load(), 1) << "the initialisation confirms at once";
    sendResponse(2);
    ASSERT_TRUE(onUi([&] {
        EXPECT_EQ(model->getState(), 2);
        // The response 1 sent before the initialisation was not counted; the 2 is the first
        // notification, and two resets bring the count to 3.
        EXPECT_EQ(observer.count, 1);
        model->resetState();
        model->resetState();
        EXPECT_EQ(model->getState(), 0);
        EXPECT_EQ(observer.count, 3) << "a reset notifies also when the state was 0";
    }));

    uicitest::ConfirmProbe down;
    model->deInitialize(UICI::CUIConfirmationTokenHandle(new UICI::CUIConfirmationToken(&down)));
    ASSERT_TRUE(settle());
    EXPECT_EQ(down.done.load(), 1);
    // The resets left the state at 0, so a 3 that got through would show.
    sendResponse(3);
    ASSERT_TRUE(onUi([&] {
        EXPECT_EQ(model->getState(), 0) << "de-initialised: the response is not taken";
        // The observer is a local of the test, so it is taken off while both it and the model
        // still exist.
        model->removeObserver(&observer);
    }));
    end(model);
}

} // namespace
