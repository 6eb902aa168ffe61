// The parameter actions: change and increment requests from a fixed value or the widget's value,
// only while their owner is initialised; the factory's fixed actions; the layer, reset, save and
// revert requests; and the record and restore of a settings page.
#include "ui/UICUtil/CUIActionAlterParameterFactory.h"
#include "parameters/testsupport/ChangeRequests.h"
#include "ui/UICUtil/CUIActionChangeParameter.h"
#include "ui/UICUtil/CUIActionEditParameter.h"
#include "ui/UICUtil/CUIActionIncrementParameter.h"
#include "ui/UICUtil/CUIActionParamApplyAndSave.h"
#include "ui/UICUtil/CUIActionParamClearSettings.h"
#include "ui/UICUtil/CUIActionParamResetAllToFactory.h"
#include "ui/UICUtil/CUIActionParamRevertAndSave.h"
#include "ui/UICUtil/CUIActionSaveRestoreParams.h"
#include "ui/UICUtil/IUIWinMsgBox.h"
#include "ui/UICUtil/tests/UicUtilBusRecorder.h"
#include "ui/UICUtil/tests/UicUtilParameterSupport.h"
#include "ui/UICUtil/tests/UicUtilTestSupport.h"

#include "framework/testsupport/TraceCapture.h"
#include "parameters/PARI/CMsgPARClearParameterLayer.h"
#include "parameters/PARI/CMsgPARResetParameterToFactory.h"
#include "parameters/PARI/CMsgPARSaveParameterSettings.h"
#include "parameters/PARI/CVariant.h"
#include "ui/UICI/CUIConfirmationToken.h"
#include "ui/UICI/CUIParameters.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

using uicutiltest::tempParameter;

// 181 bool, 133 and 134 long, 16 float.
constexpr std::uint16_t kUapBool = 181;
// The ids come back as the prefix of the expected texts: a request for kUapLongX with the value 3
// reads "133=3".
constexpr std::uint16_t kUapLongX = 133;
constexpr std::uint16_t kUapLongY = 134;
constexpr std::uint16_t kUapFloat = 16;

// Notes, in order, the change requests of the test's ids ("<id>=<value>") and the layer, reset
// and save requests ("clear <layer>", "reset <scope>", "save").
class UapRequests : public partest::ChangeRequests,
                    public PARI::CMsgPARClearParameterLayer::CMsgPARClearParameterLayerReceiver,
                    public PARI::CMsgPARResetParameterToFactory::CMsgPARResetParameterToFactoryReceiver,
                    public PARI::CMsgPARSaveParameterSettings::CMsgPARSaveParameterSettingsReceiver {
public:
    UapRequests()
    {
        // A test that uses a further parameter id has to add it here, or its change requests will
        // not be noted.
        for (std::uint16_t id : {kUapBool, kUapLongX, kUapLongY, kUapFloat}) {
            registerParameter(id, true);
        }
    }
    void onRequest(const PARI::ParameterConstPtr& parameter) override
    {
        note(std::to_string(parameter->getId()) + "=" +
             shown(parameter->getValue(PARI::CParameter::eTemporaryLayer, true)));
        // note() takes and lets go of the same mutex, which is not recursive. Taking this lock
        // before the call to note() would lock the thread against itself.
        std::lock_guard lock(m_mutex);
        m_parameters.push_back(parameter);
    }
    void onMsgPARClearParameterLayer(PARI::CMsgPARClearParameterLayer* message) override
    {
        note("clear " + std::to_string(message->getLayer()));
    }
    void onMsgPARResetParameterToFactory(PARI::CMsgPARResetParameterToFactory* message) override
    {
        note("reset " + std::to_string(message->getAppScope()));
    }
    void onMsgPARSaveParameterSettings(PARI::CMsgPARSaveParameterSettings*) override { note("save"); }

    // The requests so far; the list starts afresh.
    std::vector<std::string> take()
    {
        std::lock_guard lock(m_mutex);
        std::vector<std::string> taken;
        // The swap hands out the noted lines and leaves an empty list under one lock, so an
        // expectation sees just the requests since the previous take() and no request is lost
        // between reading and clearing.
        taken.swap(m_heard);
        return taken;
    }
    std::vector<PARI::ParameterConstPtr> parameters()
    {
        std::lock_guard lock(m_mutex);
        return m_parameters;
    }

    static std::string shown(const PARI::VariantConstPtr& value)
    {
        if (value.isNull()) {
            return "none";
        }
        // The text for a type that the switch does not name. It makes an unexpected type visible
        // in the comparison instead of failing in a getter.
        char text[32] = "?";
        switch (value->getType()) {
        case PARI::CVariant::eBool:
            return value->getBool() ? "true" : "false";
        case PARI::CVariant::eLong:
            return std::to_string(value->getLong());
        case PARI::CVariant::eFloat:
            // The trailing f keeps a float apart from a long: a float 12 reads "12f", a long 12
            // reads "12". The %g format shows six significant digits, so the float nearest to 12.7
            // still reads "12.7f".
            std::snprintf(text, sizeof text, "%gf", static_cast<double>(value->getFloat()));
            return text;
        default:
            return text;
        }
    }

private:
    void note(const std::string& line)
    {
        std::lock_guard lock(m_mutex);
        m_heard.push_back(line);
    }

    std::mutex m_mutex;
    std::vector<std::string> m_heard;
    std::vector<PARI::ParameterConstPtr> m_parameters;
};

// Fixture for the parameter actions. A test reports values with announce(), runs actions through
// ui() and reads the resulting requests with requests->take(). Messages that go over the bus
// directly are heard by busMessages instead.
class UiParamActions : public uicutiltest::ModelFixture {
protected:
    void SetUp() override
    {
        uicutiltest::ModelFixture::SetUp();
        bus.subscribeMsgHandler(&busMessages, 0);
        // Built and reset on the UI thread, the thread on which the tests run their actions, and
        // reset before the base fixture is taken down.
        ASSERT_TRUE(onUi([this] { requests = std::make_unique<UapRequests>(); }));
    }
    void TearDown() override
    {
        ASSERT_TRUE(onUi([this] { requests.reset(); }));
        bus.unsubscribeMsgHandler(&busMessages);
        uicutiltest::ModelFixture::TearDown();
    }
    // Runs the work on the UI thread and lets the requests arrive.
    void ui(const std::function<void()>& work)
    {
        // Work and settling are two steps: when ui() returns, the requests sent by the work have
        // arrived and take() can be called at once. A failed ASSERT ends this helper but not the
        // test that called it.
        ASSERT_TRUE(onUi(work));
        ASSERT_TRUE(settle());
    }
    void announce(const PARI::ParameterConstPtr& parameter)
    {
        // Reports a parameter as its owner would after a change. Increment, save and edit actions
        // start from the value reported last, so a test announces a value before it triggers them.
        ui([&] { PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender().send(parameter); });
    }
    // The owner's initialise or de-initialise step, confirmed.
    static void step(UICI::IUIThing& thing, bool initialise)
    {
        uicitest::ConfirmProbe probe;
        UICI::CUIConfirmationTokenHandle handle(new UICI::CUIConfirmationToken(&probe));
        if (initialise) {
            thing.initialize(handle);
        } else {
            thing.deInitialize(handle);
        }
        // The test's own handle is dropped before the probe is read. Nothing is settled in
        // between, so the step must have confirmed before it returned, and it must have done so
        // exactly once.
        handle.reset();
        EXPECT_EQ(probe.done.load(), 1) << "the step is confirmed at once";
    }

    uicutiltest::BusRecorder busMessages;
    std::unique_ptr<UapRequests> requests;
};

TEST_F(UiParamActions, AChangeActionSendsItsFixedValueOrTheArgumentAsTheParameterType)
{
    struct Case {
        std::int32_t id;
        bool fixed;
        float value;
        std::vector<float> arguments;
        std::vector<std::string> sent;
    };
    // A bool is true just for values above zero, so 0.01 gives true and -1 gives false. A long is
    // cut towards zero: -2.7 gives -2 and 2.9 gives 2. With a fixed value the argument plays no
    // part, so 7 and -1 both send 0.5.
    const Case cases[] = {
        {kUapBool, false, 0.0F, {0.4F, 0.0F, -1.0F, 0.01F}, {"181=true", "181=false", "181=false", "181=true"}},
        {kUapLongY, false, 0.0F, {-2.7F, 2.9F}, {"134=-2", "134=2"}},
        {kUapFloat, false, 0.0F, {2.5F}, {"16=2.5f"}},
        {kUapFloat, true, 0.5F, {7.0F, -1.0F}, {"16=0.5f", "16=0.5f"}},
        {kUapLongX, true, 3.9F, {0.0F}, {"133=3"}},
    };
    for (const Case& c : cases) {
        ui([&] {
            auto* action = c.fixed ? new UICUtil::CUIActionChangeParameter(c.id, c.value)
                                   : new UICUtil::CUIActionChangeParameter(c.id);
            // The action is neither created nor initialised here. It still acts, because it is
            // enabled from construction until create() is called; the next test pins that down.
            action->addRef();
            for (float argument : c.arguments) {
                action->execute(argument);
            }
            action->release();
        });
        EXPECT_EQ(requests->take(), c.sent) << c.id;
    }
    // A click passes 0.
    ui([&] {
        auto* action = new UICUtil::CUIActionChangeParameter(kUapBool);
        action->addRef();
        action->run(nullptr);
        action->release();
    });
    EXPECT_EQ(requests->take(), (std::vector<std::string>{"181=false"}));
}

TEST_F(UiParamActions, ChangeAndIncrementActionsActOnlyWhileTheirOwnerIsInitialised)
{
    announce(tempParameter(kUapLongY, std::int32_t{10}));
    auto* change = new UICUtil::CUIActionChangeParameter(kUapLongY, 4.0F);
    auto* increment = new UICUtil::CUIActionIncrementParameter(kUapLongY, 5.0F);
    // Runs change before increment and returns what arrived, emptying the list. The same call can
    // therefore be repeated after each life-cycle step.
    const auto both = [&] {
        ui([&] {
            change->execute(0.0F);
            increment->execute(0.0F);
        });
        return requests->take();
    };
    EXPECT_EQ(both(), (std::vector<std::string>{"134=4", "134=15f"})) << "enabled after construction";
    // From here on the action is silent until its initialise step, so create() takes away what
    // construction allowed. An action placed in the thing tree acts between initialise and
    // de-initialise.
    ASSERT_TRUE(change->create());
    ASSERT_TRUE(increment->create());
    EXPECT_TRUE(change->resolveRelations());
    EXPECT_TRUE(both().empty()) << "between create and initialise";
    step(*change, true);
    step(*increment, true);
    // The increment still gives 15: its base is the reported 10, not the 4 or the 15 requested
    // earlier. A request alone does not move the base, since its owner has not reported a change.
    EXPECT_EQ(both(), (std::vector<std::string>{"134=4", "134=15f"}));
    step(*change, false);
    step(*increment, false);
    EXPECT_TRUE(both().empty()) << "after de-initialise";
    change->terminate();
    increment->terminate();
}

TEST_F(UiParamActions, IncrementsStepTheLastReportedValueAsFloatOrLong)
{
    // Nothing is reported yet for 133: nothing goes out.
    ui([&] {
        // Without a reported value there is no base to add to, and the action does not assume
        // zero.
        auto* action = new UICUtil::CUIActionIncrementParameter(kUapLongX);
        action->addRef();
        action->execute(1.0F);
        action->release();
    });
    EXPECT_TRUE(requests->take().empty());

    announce(tempParameter(kUapLongY, std::int32_t{10}));
    announce(tempParameter(kUapLongX, std::int32_t{20}));
    auto* factory = new UICUtil::CUIActionAlterParameterFactory();
    ASSERT_TRUE(factory->create());
    EXPECT_TRUE(factory->resolveRelations());
    // With 134 at 10 and 133 at 20, the first action steps both to 15 in one trigger; -1 as second
    // id means there is none. The step -2.7 is cut to -2 and gives 8. The last three are the
    // thing-tree kind: 12.7, 7.3 and, without a fixed step, 10 plus the argument.
    std::vector<UICI::IUIAction*> actions = {
        factory->createIncrementParameterAction(kUapLongY, 5.0F, kUapLongX, -5.0F),
        factory->createIncrementParameterAction(kUapLongX, -5.0F, -1, 0.0F),
        factory->createIncrementParameterAction(kUapLongY, -2.7F, -1, 0.0F),
        new UICUtil::CUIActionIncrementParameter(kUapLongY, 2.7F),
        new UICUtil::CUIActionIncrementParameter(kUapLongY, -2.7F),
        new UICUtil::CUIActionIncrementParameter(kUapLongY),
    };
    // The factory ends before its actions are used, so the actions must not depend on it.
    factory->terminate();
    // The thing-tree action asks for the float sum also of a long parameter (10 + 2.7 is 12.7):
    // its owner converts it.
    const std::vector<std::vector<std::string>> sent = {{"134=15", "133=15"}, {"133=15"},   {"134=8"},
                                                        {"134=12.7f"},        {"134=7.3f"}, {"134=12f"}};
    for (std::size_t i = 0; i < actions.size(); ++i) {
        ui([&] {
            actions[i]->addRef();
            // The argument 2 counts only for the last action, which has no step of its own. The
            // reported values stay at 10 and 20 throughout, so the cases do not build on one
            // another.
            actions[i]->execute(2.0F);
            actions[i]->release();
        });
        EXPECT_EQ(requests->take(), sent[i]) << i
                                             << ": the nested action steps a long parameter by the truncated "
                                                "step, the thing-tree action by the float step";
    }
}

TEST_F(UiParamActions, TheFactorysChangeActionSendsTheParameterTypeAndFloatForOthers)
{
    auto* factory = new UICUtil::CUIActionAlterParameterFactory();
    // The fixed value is converted to the type of the parameter: 2.9 becomes 2 for the long and
    // stays 2.9 for the float, and for the bool 0.2 is true and 0 is false. The 9 passed to
    // execute() below is ignored.
    std::vector<UICI::IUIAction*> actions = {
        factory->createChangeParameterAction(kUapLongY, 2.9F),
        factory->createChangeParameterAction(kUapFloat, 2.9F),
        factory->createChangeParameterAction(kUapBool, 0.2F),
        factory->createChangeParameterAction(kUapBool, 0.0F),
    };
    factory->terminate();
    ui([&] {
        for (UICI::IUIAction* action : actions) {
            action->addRef();
            action->execute(9.0F);
            action->release();
        }
    });
    EXPECT_EQ(requests->take(), (std::vector<std::string>{"134=2", "16=2.9f", "181=true", "181=false"}));
}

TEST_F(UiParamActions, LayerResetSaveAndRevertRequestsGoOutInOrder)
{
    auto* clear = new UICUtil::CUIActionParamClearSettings(2);
    auto* reset12 = new UICUtil::CUIActionParamResetAllToFactory(4);
    auto* reset16 = new UICUtil::CUIActionParamResetAllToFactory(16);
    auto* save = new UICUtil::CUIActionParamApplyAndSave();
    auto* revert = new UICUtil::CUIActionParamRevertAndSave();
    // The same five objects appear in two lists, once as things for the life-cycle steps and once
    // as actions for the triggers. The expected requests follow the order of the second list.
    std::vector<UICI::IUIThing*> things = {clear, reset12, reset16, save, revert};
    std::vector<UICI::IUIAction*> actions = {clear, reset12, reset16, save, revert};
    for (UICI::IUIThing* thing : things) {
        ASSERT_TRUE(thing->create());
        EXPECT_TRUE(thing->resolveRelations());
    }
    EXPECT_EQ(revert->getActionCount(), 3U);
    EXPECT_EQ(save->getActionCount(), 0U);
    // The scope is changed from 4 to 12 after create and resolve, so the request must read the
    // scope when it is triggered and not keep the one given at construction.
    reset12->setScope(12);
    ui([&] {
        for (UICI::IUIAction* action : actions) {
            action->run(nullptr);
        }
    });
    // The last three entries come from the one revert action, which runs its three inner actions
    // in order: clear layer 2, clear layer 1, then save. The save action has no inner actions and
    // sends its request itself.
    EXPECT_EQ(requests->take(),
              (std::vector<std::string>{"clear 2", "reset 12", "reset 16", "save", "clear 2", "clear 1", "save"}));
    EXPECT_EQ(busMessages.heard(), (std::vector<std::string>{"32:2,1"})) << "only scope 12 resets the stitch settings";

    // Without a bus the layer actions fail the resolve step.
    SYMI::CManagerSingleton<MSBI::IMsgBusMGR>::clearInstanceIf(&bus);
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    EXPECT_FALSE(clear->resolveRelations());
    EXPECT_NE(capture.text().find("CUIActionParamSettings: no MSBI::IMsgBusMGR available!"), std::string::npos)
        << capture.text();
    for (UICI::IUIThing* thing : things) {
        thing->terminate();
    }
}

TEST_F(UiParamActions, ARestoreSendsWhatTheSaveRecordedAsOftenAsItIsTriggered)
{
    auto* parameters = static_cast<UICI::CUIParameters*>(nullptr);
    UICUtil::CUIActionSaveRestoreParams* record = nullptr;
    ui([&] {
        // The record action is given a pointer to this object, so the object is deleted at the
        // very end, after the record has been terminated, and on the UI thread where it was made.
        parameters = new UICI::CUIParameters();
        record = new UICUtil::CUIActionSaveRestoreParams(parameters);
    });
    ASSERT_TRUE(record->create());
    EXPECT_TRUE(record->resolveRelations());
    // The three actions work on the one record: both save actions write it and the restore action
    // reads it.
    UICI::IUIAction* save = record->createSaveAction(kUapLongX, kUapLongY);
    UICI::IUIAction* saveOne = record->createSaveAction(kUapFloat);
    UICI::IUIAction* restore = record->createRestoreAction();
    for (UICI::IUIAction* action : {save, saveOne, restore}) {
        action->addRef();
    }
    ui([&] { restore->run(nullptr); });
    EXPECT_TRUE(requests->take().empty()) << "a restore before any save sends nothing";
    // Parameter 16 has not been reported, so its entry has no value. The restore that follows
    // passes over such an entry and does not send a zero or a default.
    ui([&] { saveOne->run(nullptr); });
    ui([&] { restore->run(nullptr); });
    EXPECT_TRUE(requests->take().empty()) << "an id never reported records an empty entry";

    announce(tempParameter(kUapLongX, std::int32_t{-3}));
    announce(tempParameter(kUapLongY, std::int32_t{4}));
    ui([&] { save->run(nullptr); });
    // The size is 2 and not 3: the entry left by saveOne is gone, so a save does not add to what
    // an earlier one recorded.
    EXPECT_EQ(record->getRecord().size(), 2U) << "a save replaces the record";
    // These later reports move the current values to 30 and 40. The restore must still send -3 and
    // 4, which shows that the record holds the values from the time of the save.
    announce(tempParameter(kUapLongX, std::int32_t{30}));
    announce(tempParameter(kUapLongY, std::int32_t{40}));
    ui([&] {
        restore->run(nullptr);
        // The second run sends the same pair again, so a restore does not use up the record.
        restore->run(nullptr);
    });
    EXPECT_EQ(requests->take(), (std::vector<std::string>{"133=-3", "134=4", "133=-3", "134=4"}));

    for (UICI::IUIAction* action : {save, saveOne, restore}) {
        action->release();
    }
    record->terminate();
    ui([&] { delete parameters; });
}

// Stands for the generated box: notes what each show offers, writes an entry into the offered
// parameter and answers the result the test sets.
class UapBoxFactory : public UICUtil::IUIWinMsgBox::IFactory {
public:
    std::int32_t create(std::int32_t type, const char* text, const PARI::ParameterPtr& parameter,
                        UICUtil::IUIWinMsgBox**) override
    {
        // The offered value is read before the entry is written below, since both go through the
        // same temporary layer of the parameter.
        const PARI::VariantConstPtr value = parameter->getValue(PARI::CParameter::eTemporaryLayer, true);
        const bool empty = value.isNull() || value->getType() == PARI::CVariant::eEmpty;
        // A box of type 5 without a text, offering 133 with no value, is noted as "5 133=empty".
        offered.push_back(std::to_string(type) + (text == nullptr ? "" : text) + " " +
                          std::to_string(parameter->getId()) + "=" + (empty ? "empty" : UapRequests::shown(value)));
        // The entry is written whatever the result will be. A cancelled box has thus changed its
        // parameter too, which lets the test see whether the action offered a copy or the reported
        // parameter itself.
        parameter->setTempValue(PARI::VariantPtr(new PARI::CVariant(entry)));
        return result;
    }
    std::vector<std::string> offered;
    std::int32_t entry = 0;
    std::int32_t result = UICUtil::IUIWinMsgBox::kResultConfirmed;
};

TEST_F(UiParamActions, TheEditBoxOffersACopyOrAnEmptyParameterAndOnlyAConfirmationSends)
{
    auto* boxes = new UapBoxFactory;
    // The test keeps the raw pointer to set the next answer and to read the offers. It does not
    // use the pointer after deleteFactory() at the end.
    UICUtil::IUIWinMsgBox::setFactory(boxes);
    const auto edit = [&](std::int32_t id, std::int32_t entry, std::int32_t result) {
        boxes->entry = entry;
        boxes->result = result;
        ui([&] {
            auto* action = new UICUtil::CUIActionEditParameter(id);
            action->addRef();
            action->run(nullptr);
            action->release();
        });
    };
    edit(-1, 5, UICUtil::IUIWinMsgBox::kResultConfirmed);
    EXPECT_TRUE(boxes->offered.empty()) << "no parameter, no box";

    // Nothing has been reported for 133, so the box starts from an empty parameter with that id,
    // and the confirmed 7 is still sent as a long.
    edit(kUapLongX, 7, UICUtil::IUIWinMsgBox::kResultConfirmed);
    EXPECT_EQ(boxes->offered, (std::vector<std::string>{"5 133=empty"}));
    EXPECT_EQ(requests->take(), (std::vector<std::string>{"133=7"}));

    announce(tempParameter(kUapLongY, std::int32_t{10}));
    // The box writes 99 into what it was offered and then cancels. The reported parameter must
    // still read 10 afterwards, and no request may go out.
    edit(kUapLongY, 99, UICUtil::IUIWinMsgBox::kResultCancelled);
    EXPECT_EQ(boxes->offered.back(), "5 134=10");
    EXPECT_TRUE(requests->take().empty()) << "a cancelled box sends nothing";
    EXPECT_EQ(PARI::CMsgPARParameterChanged::getParameter(kUapLongY)
                  ->getValue(PARI::CParameter::eTemporaryLayer, true)
                  ->getLong(),
              10)
        << "the box edited a copy";
    edit(kUapLongY, 12, UICUtil::IUIWinMsgBox::kResultConfirmed);
    EXPECT_EQ(requests->take(), (std::vector<std::string>{"134=12"}));
    UICUtil::IUIWinMsgBox::deleteFactory();
}

} // namespace
