// The embroidery screens' actions on the real UI thread: each command posts its own event to the
// controller (the skip normalised from knob steps and button amounts), the stitch-number entry
// skips only to a different number and always lets the module run again, the relation step
// fails without a message bus, and the knob-actions model selects, releases and repeats.
#include "ui/UICEby/CUIActionEbyControl.h"

#include "framework/SYMI/CManagerSingleton.h"
#include "framework/statecharts/FwEvent.h"
#include "framework/testsupport/TraceCapture.h"
#include "machine/EBYI/CMsgEBYRunningIsAllowed.h"
#include "machine/MACI/CMsgMACLockSystemMode.h"
#include "messaging/MSBI/IMsgBusMGR.h"
#include "ui/UICEby/CUICEbyApp.h"
#include "ui/UICEby/CUICEbyControl.h"
#include "ui/UICEby/CUICEbyEndlessEby.h"
#include "ui/UICEby/CUICEbyModelIncrementKnobActions.h"
#include "ui/UICEby/UICEbyEvents.h"
#include "ui/UICEby/tests/EbyAppTestSupport.h"
#include "ui/UICEby/tests/EbyEditTestSupport.h"
#include "ui/UICUtil/tests/UicUtilTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace {

using UICEby::CUICEbyControl;

// The controller with its statechart left out: every event it posts is noted as "<id>" (a skip as
// "<id>:<count>") and dropped.
class EbyActionPostingControl : public CUICEbyControl {
public:
    EbyActionPostingControl(UICEby::CUICEbyCombinedDesign* design, UICEby::CUICEbyModelHoop* hoop,
                            UICEby::CUICEbyEndlessEby* endless)
        : CUICEbyControl(design, hoop, endless, nullptr)
    {
    }
    using FwReactive::send;
    // While recording is on, the override takes the event over: it notes it, deletes it and
    // answers true, so the caller sees a post that worked although the statechart gets nothing.
    bool send(FwEvent* event, std::int32_t flag) override
    {
        // The fixture turns recording off around startOnThread and terminate, so whatever these
        // two send still goes the normal way through FwReactive.
        if (!recording) {
            return FwReactive::send(event, flag);
        }
        std::string noted = std::to_string(event->getId());
        // The count can be read only from the skip event's own type, so a skip back by 40 is noted
        // as "<id>:-40" and other events as the bare id.
        if (auto* skip = dynamic_cast<UICEby::evUICEbySkipStitches*>(event)) {
            noted += ":" + std::to_string(skip->getCount());
        }
        posted.push_back(noted);
        // The event is not passed on, so nothing after this point would free it.
        delete event;
        return true;
    }
    // Hands over the notes and leaves the list empty, so each call answers just what was posted
    // since the one before. There is no lock: the tests run the action and call this within one
    // onUi job.
    std::vector<std::string> take() { return std::exchange(posted, {}); }

    std::vector<std::string> posted;
    bool recording = true;
};

// The module's running permission and the run-mode lock, in the order they went out.
class EbyGoToStitchLog : public EBYI::CMsgEBYRunningIsAllowed::CMsgEBYRunningIsAllowedReceiver,
                         public MACI::CMsgMACLockSystemMode::CMsgMACLockSystemModeReceiver {
public:
    void onMsgEBYRunningIsAllowed(EBYI::CMsgEBYRunningIsAllowed* message) override
    {
        note(message->getIsAllowed() ? "allowed 1" : "allowed 0");
    }
    void onMsgMACLockSystemMode(MACI::CMsgMACLockSystemMode* message) override
    {
        note(message->getLock() ? "lock 1" : "lock 0");
    }
    std::vector<std::string> take()
    {
        // The test body calls take outside onUi while note runs wherever the messages are
        // delivered, so both hold the mutex.
        std::lock_guard lock(m_mutex);
        return std::exchange(m_seen, {});
    }

private:
    void note(const char* text)
    {
        std::lock_guard lock(m_mutex);
        m_seen.emplace_back(text);
    }
    std::mutex m_mutex;
    std::vector<std::string> m_seen;
};

// A number box: the entered number (the next of the scripted texts) goes into the parameter's TEMP
// layer as a long, as the keyboard's finished entry does.
class EbyNumberBoxes : public ebyedittest::ScriptedBoxes {
public:
    std::int32_t create(std::int32_t type, const char* text, const PARI::ParameterPtr& parameter,
                        UICUtil::IUIWinMsgBox** box) override
    {
        // One scripted text is used up per box that comes with a parameter. With no texts left the
        // parameter is not written, which plays a user who confirms without typing.
        if (!texts.empty() && !parameter.isNull()) {
            parameter->setTempValue(new PARI::CVariant(static_cast<std::int32_t>(std::stoi(texts.front()))));
            texts.erase(texts.begin());
        }
        // The value is in the TEMP layer before the base creates the box and plays its scripted
        // result, so it is already there when that result is acted on.
        return ScriptedBoxes::create(type, text, parameter, box);
    }
};

std::string ebyActionId(std::int32_t id)
{
    return std::to_string(id);
}

// Puts a recording controller and a number-entry box factory on top of the edit fixture. Actions
// made through make() are remembered and terminated in TearDown, before the controller they point
// to.
class EbyActions : public ebyedittest::EditFixture {
protected:
    void SetUp() override
    {
        EditFixture::SetUp();
        // Both message classes are registered before the log is made below, because the log is a
        // receiver of both.
        EBYI::CMsgEBYRunningIsAllowed::registerClass();
        MACI::CMsgMACLockSystemMode::registerClass();
        ASSERT_TRUE(onUi([&] {
            // The controller gets a bare pointer to this object, so it is made first here and let
            // go last in TearDown.
            endless = std::make_unique<UICEby::CUICEbyEndlessEby>(design, hoop);
            ASSERT_TRUE(endless->create());
            control = new EbyActionPostingControl(design, hoop, endless.get());
            ASSERT_TRUE(control->create());
            control->recording = false;
            ASSERT_TRUE(control->startOnThread(ui));
            control->recording = true;
            log = std::make_unique<EbyGoToStitchLog>();
        }));
        auto* numberBoxes = new EbyNumberBoxes;
        // The new factory is set before the old one is deleted, so the factory pointer does not
        // dangle in between. The boxes member then names the replacement, and the tests script the
        // object that is really in use.
        UICUtil::IUIWinMsgBox::setFactory(numberBoxes);
        delete boxes;
        boxes = numberBoxes;
    }
    void TearDown() override
    {
        ASSERT_TRUE(onUi([&] {
            // The actions were built with a pointer to the controller, so they end while it still
            // exists.
            for (UICI::IUIThing* action : actions) {
                action->terminate();
            }
            log.reset();
            // With recording still on, events sent during terminate would be noted and dropped
            // instead of handled.
            control->recording = false;
            control->terminate();
        }));
        // Work that terminate left on the UI thread runs out here, before the endless object that
        // the controller was given goes away.
        ASSERT_TRUE(settle());
        ASSERT_TRUE(onUi([&] { endless.reset(); }));
        EditFixture::TearDown();
    }
    // An action on the controller, created as its sub-application does (on the UI thread).
    template <class Action>
    Action* make()
    {
        // Only create() is run, not resolveRelations(); the message bus test calls that step
        // itself.
        Action* made = nullptr;
        EXPECT_TRUE(onUi([&] {
            made = new Action(control);
            EXPECT_TRUE(made->create());
        }));
        actions.push_back(made);
        return made;
    }
    // Runs the action with the value and answers what the controller was asked to post.
    std::vector<std::string> execute(UICI::IUIAction* action, float value)
    {
        // The action runs and the notes are taken in the same job on the UI thread, so the answer
        // belongs to this one run.
        std::vector<std::string> posted;
        EXPECT_TRUE(onUi([&] {
            action->execute(value);
            posted = control->take();
        }));
        return posted;
    }

    std::unique_ptr<UICEby::CUICEbyEndlessEby> endless;
    EbyActionPostingControl* control = nullptr;
    std::unique_ptr<EbyGoToStitchLog> log;
    std::vector<UICI::IUIThing*> actions;
};

TEST_F(EbyActions, EachCommandPostsItsOwnEventWhateverTheValue)
{
    using namespace UICEby;
    struct Case {
        const char* name;
        UICI::IUIAction* action;
        std::int32_t event;
    };
    // The actions are made while the table is filled, one after the other, so they all exist
    // before the first case runs.
    const Case cases[] = {
        {"add design", make<CUIActionEbyAddDesign>(), evUICEbyAddDesign::kId},
        {"thread tension", make<CUIActionEbyAdjustThreadTension>(), evUICEbyAdjustThreadTension::kId},
        {"stitch settings", make<CUIActionEbyChangeStitchSettings>(), evUICEbyChangeStitchSettings::kId},
        {"thread brand", make<CUIActionEbyChangeThreadBrand>(), evUICEbyChangeThreadBrand::kId},
        {"bottom left", make<CUIActionEbyCheckDesignBottomLeft>(), evUICEbyCheckDesignBottomLeft::kId},
        {"bottom right", make<CUIActionEbyCheckDesignBottomRight>(), evUICEbyCheckDesignBottomRight::kId},
        {"centre", make<CUIActionEbyCheckDesignCenter>(), evUICEbyCheckDesignCenter::kId},
        {"outline", make<CUIActionEbyCheckDesignOutline>(), evUICEbyCheckDesignOutline::kId},
        {"top left", make<CUIActionEbyCheckDesignTopLeft>(), evUICEbyCheckDesignTopLeft::kId},
        {"top right", make<CUIActionEbyCheckDesignTopRight>(), evUICEbyCheckDesignTopRight::kId},
        {"delete", make<CUIActionEbyDeleteDesign>(), evUICEbyDeleteDesign::kId},
        {"edit", make<CUIActionEbyEditDesign>(), evUICEbyEditDesign::kId},
        {"endless fill", make<CUIActionEbyEndlessFillHoop>(), evUICEbyEndlessEbyFillHoop::kId},
        {"escape", make<CUIActionEbyEscape>(), evUICEbyEscape::kId},
        {"threading position", make<CUIActionEbyMoveHoopToThreadingPosition>(),
         evUICEbyMoveHoopToThreadingPosition::kId},
        {"new design", make<CUIActionEbyNewDesign>(), evUICEbyNewDesign::kId},
        {"ok", make<CUIActionEbyOK>(), evUICEbyOK::kId},
        {"save", make<CUIActionEbySaveDesign>(), evUICEbySaveDesign::kId},
        {"by number", make<CUIActionEbySelectDesignByNumber>(), evUICEbySelectDesignByNumber::kId},
        {"stitch out", make<CUIActionEbyStitchOut>(), evUICEbyStitchOut::kId},
        {"undo skip", make<CUIActionEbyUndoSkipStitches>(), evUICEbyUndoSkipStitches::kId},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Comparing the whole list also proves that exactly one event was posted. The value 100
        // would be a count for the skip action; here it must change nothing.
        EXPECT_EQ(execute(c.action, 0.0F), std::vector<std::string>{ebyActionId(c.event)});
        EXPECT_EQ(execute(c.action, 100.0F), std::vector<std::string>{ebyActionId(c.event)});
    }
    // A widget's click runs the action with 0.
    ASSERT_TRUE(onUi([&] {
        cases[0].action->run(nullptr);
        EXPECT_EQ(control->take(), std::vector<std::string>{ebyActionId(UICEby::evUICEbyAddDesign::kId)});
    }));
}

TEST_F(EbyActions, SkippingMakesKnobStepsOneStitchAndLargerAmountsThatMany)
{
    auto* skip = make<UICEby::CUIActionEbySkipStitches>();
    const std::string id = ebyActionId(UICEby::evUICEbySkipStitches::kId);
    // An amount of up to 10 either way counts as one knob step, so 10.0 gives 1 and -10.0 gives
    // -1. Beyond that the amount itself is the count with its fraction cut off: 10.5 gives 10 and
    // -11.0 gives -11. Zero still posts an event, with count 0.
    const std::pair<float, int> cases[] = {{0.5F, 1},   {10.0F, 1},   {10.5F, 10},   {100.0F, 100},
                                           {-0.5F, -1}, {-10.0F, -1}, {-11.0F, -11}, {0.0F, 0}};
    for (const auto& [value, count] : cases) {
        SCOPED_TRACE(value);
        EXPECT_EQ(execute(skip, value), std::vector<std::string>{id + ":" + std::to_string(count)});
    }
}

TEST_F(EbyActions, GoingToAUserStitchSkipsByTheDifferenceOnlyForANewConfirmedNumber)
{
    auto* goTo = make<UICEby::CUIActionEbyGoToUserStitch>();
    const std::string skip = ebyActionId(UICEby::evUICEbySkipStitches::kId);
    struct Case {
        const char* name;
        std::int32_t result;
        std::vector<std::string> entered;
        std::vector<std::string> posted;
    };
    // The controller stands at stitch index 41: the user sees 42.
    const Case cases[] = {
        {"a later stitch", UICUtil::IUIWinMsgBox::kResultConfirmed, {"50"}, {skip + ":8"}},
        {"an earlier stitch", UICUtil::IUIWinMsgBox::kResultConfirmed, {"2"}, {skip + ":-40"}},
        {"the shown number again", UICUtil::IUIWinMsgBox::kResultConfirmed, {"42"}, {}},
        {"confirmed untouched", UICUtil::IUIWinMsgBox::kResultConfirmed, {}, {}},
        {"cancelled", UICUtil::IUIWinMsgBox::kResultCancelled, {"50"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(onUi([&] {
            // The recorded skip is dropped and moves nothing, so every case is set to the same
            // starting stitch here.
            control->setCurrentStitchIndex(41);
            boxes->types.clear();
            boxes->results = {c.result};
            boxes->texts = c.entered;
            // A cancelled entry keeps what was typed out of the parameter.
            if (c.result == UICUtil::IUIWinMsgBox::kResultCancelled) {
                // With the texts empty, EbyNumberBoxes::create leaves the parameter alone.
                boxes->texts.clear();
            }
        }));
        EXPECT_EQ(execute(goTo, 0.0F), c.posted);
        // The permission and lock messages travel over the bus, so the log is complete only once
        // the queued work has run.
        ASSERT_TRUE(settle());
        // The single entry also shows that one box was opened, no more.
        ASSERT_TRUE(onUi([&] { EXPECT_EQ(boxes->types, std::vector<std::int32_t>{6}); }));
        // The two pairs are nested: the lock is taken first and released last, with the running
        // permission withdrawn and given back inside it. The order is the same for the cancelled
        // and unchanged entries, so no way out of the box leaves the module stopped.
        EXPECT_EQ(log->take(), (std::vector<std::string>{"lock 1", "allowed 0", "allowed 1", "lock 0"}))
            << "the module waits while the box is open, and the run mode stays";
    }
}

TEST_F(EbyActions, WithoutAMessageBusTheRelationStepFailsWithAFatalTrace)
{
    auto* ok = make<UICEby::CUIActionEbyOK>();
    auto* skip = make<UICEby::CUIActionEbySkipStitches>();
    // Resolving works while the bus is there, so the failures below can come only from its
    // absence.
    ASSERT_TRUE(onUi([&] { EXPECT_TRUE(ok->resolveRelations()); }));
    SYMI::CManagerSingleton<MSBI::IMsgBusMGR>::clearInstanceIf(&bus);
    // Capturing starts after the successful step, so the text covers the two failing calls.
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    ASSERT_TRUE(onUi([&] {
        EXPECT_FALSE(ok->resolveRelations());
        EXPECT_FALSE(skip->resolveRelations());
    }));
    // The bus is put back before the text is checked, so that TearDown runs with it in place.
    SYMI::CManagerSingleton<MSBI::IMsgBusMGR>::setInstance(&bus);
    const std::string traced = capture.text();
    std::size_t count = 0;
    // Each search starts one character after the last hit, which counts the occurrences. Two are
    // expected, one from each action, since both report under the shared name CUIActionEbyControl.
    for (std::size_t at = traced.find("CUIActionEbyControl: no MSBI::IMsgBusMGR available!"); at != std::string::npos;
         at = traced.find("CUIActionEbyControl: no MSBI::IMsgBusMGR available!", at + 1)) {
        ++count;
    }
    EXPECT_EQ(count, 2U) << traced;
    EXPECT_NE(traced.find("UICEby/FatalError"), std::string::npos) << traced;
}

// The knob-actions model over a sub-application that has not made its objects (no design: the
// repeated selection of 0 and 2 has nothing to work on).
class EbyKnobActions : public uicutiltest::ModelFixture {
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        ASSERT_TRUE(onUi([&] {
            // The sub-application is constructed but create() is not called on it, so its
            // accessors have no objects to give the model.
            app = std::make_unique<ebyapptest::LeastEbyApp>(nullptr);
            model = new UICEby::CUICEbyModelIncrementKnobActions(app.get());
            ASSERT_TRUE(model->create());
            model->addObserver(&observer);
        }));
    }
    void TearDown() override
    {
        ASSERT_TRUE(onUi([&] {
            // The observer leaves before the model ends, and the sub-application goes last because
            // the model was built with a pointer to it.
            model->removeObserver(&observer);
            model->terminate();
            app.reset();
        }));
        ModelFixture::TearDown();
    }
    std::unique_ptr<ebyapptest::LeastEbyApp> app;
    UICEby::CUICEbyModelIncrementKnobActions* model = nullptr;
    uicutiltest::CountingObserver observer;
};

TEST_F(EbyKnobActions, SelectingReleasingAndRepeatingAKnobAction)
{
    struct Case {
        float before;
        float set;
        float after;
        int notified;
    };
    // The notified column is not the same as "value changed": setting -4 while 3 is selected keeps
    // 3 but still tells the observer once. In the row with 3.9 the fraction is cut off, so it
    // counts as 3 again and nobody is told.
    const Case cases[] = {
        {-1.0F, 3.0F, 3.0F, 1},
        // -4 lets go of action 4 only.
        {3.0F, -4.0F, 3.0F, 1},
        {4.0F, -4.0F, -1.0F, 1},
        // The same knob button again: no change, nobody told.
        {1.0F, 1.0F, 1.0F, 0},
        {3.0F, 3.9F, 3.0F, 0},
        {4.0F, 4.0F, 4.0F, 0},
        {0.0F, 0.0F, 0.0F, 0},
        {2.0F, 2.0F, 2.0F, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.before) + " set " + std::to_string(c.set));
        ASSERT_TRUE(onUi([&] {
            // Setting a value that is already selected counts as a repeat and not as a plain
            // assignment, so the starting value is set only when it differs. The rows also build
            // on each other: the first leaves 3, which the second starts from.
            if (model->getValue() != c.before) {
                model->setValue(c.before);
            }
            ASSERT_EQ(model->getValue(), c.before);
            // Cleared after the preparation, so that only the step under test is counted.
            observer.count = 0;
            model->setValue(c.set);
            EXPECT_EQ(model->getValue(), c.after);
            EXPECT_EQ(observer.count, c.notified);
        }));
    }
    ASSERT_TRUE(onUi([&] {
        // The range covers the selectable actions 0 to 4. The value -1, left after action 4 is
        // released, lies outside it and means that none is selected.
        EXPECT_EQ(model->getMinimum(), 0.0F);
        EXPECT_EQ(model->getMaximum(), 4.0F);
    }));
}

} // namespace
