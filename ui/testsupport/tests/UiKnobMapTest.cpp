// The UI tests' knob map: the one log format, the knobs' stacks with the references they hold,
// and the turns; and the stand-in main application that lends it.
#include "ui/UICI/IUIAction.h"
#include "ui/UICI/IUIMainApp.h"
#include "ui/UIF/models/CUIFDefaultValueModel.h"
#include "ui/testsupport/UiKnobMap.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using uitest::KnobMap;
using Lines = std::vector<std::string>;

// Notes the arguments it is run with. Like every counted object, made on the heap and deleted by
// its last release.
class NotedAction : public UICI::IUIAction {
public:
    void execute(float argument) override { arguments.push_back(argument); }
    std::vector<float> arguments;
};

// Runs a made action once and lets it go, as a screen does with its show or hide action.
void runOnce(UICI::IUIAction* made)
{
    made->addRef();
    made->execute(0.0F);
    made->release();
}

TEST(UiKnobMap, EveryActionNotesItsOneLineWhenItRunsAndWhenMadeIfAsked)
{
    auto& action = *new NotedAction;
    action.addRef();
    auto& model = *new UIF::CUIFDefaultValueModel;
    model.addRef();
    struct Case {
        std::function<UICI::IUIAction*(KnobMap&)> make;
        const char* line;
    };
    const Case cases[] = {
        {[](KnobMap& map) { return map.createPopAction(1); }, "pop 1"},
        {[](KnobMap& map) { return map.createPushNullAction(2); }, "null 2"},
        {[&](KnobMap& map) { return map.createPushAction(1, &action, 2.5F); }, "push 1 action 2.5"},
        {[](KnobMap& map) { return map.createPushAction(2, nullptr, 100.0F); }, "push 2 none 100"},
        {[](KnobMap& map) { return map.createPushParamAction(1, nullptr, 360.0F, 0.025F); },
         "push 1 param none 360 0.025"},
        {[&](KnobMap& map) { return map.createPushValueAction(2, &model, 0.5F, 20.0F); }, "push 2 value 0.5 20"},
        {[](KnobMap& map) { return map.createPushValueAction(1, nullptr, 720.0F, 0.0F); }, "push 1 value none 720 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Lines log;
        KnobMap map(log);
        UICI::IUIAction* made = c.make(map);
        EXPECT_TRUE(log.empty()) << "nothing until it runs";
        runOnce(made);
        EXPECT_EQ(log, Lines{c.line});

        KnobMap noting;
        noting.noteMaking();
        made = c.make(noting);
        EXPECT_EQ(noting.log(), Lines{std::string("make ") + c.line});
        runOnce(made);
        EXPECT_EQ(noting.log(), (Lines{std::string("make ") + c.line, c.line}));
    }
    EXPECT_EQ(action.getCount(), 1);
    EXPECT_EQ(model.getCount(), 1) << "every reference given back";
    action.release();
    model.release();
}

TEST(UiKnobMap, PushesStackPerKnobPopsTakeTheTopAndBindingsHoldWhatTheyBind)
{
    auto& model = *new UIF::CUIFDefaultValueModel;
    model.addRef();
    {
        KnobMap map;
        UICI::IUIAction* push = map.createPushValueAction(1, &model, 0.0F, 5.0F);
        push->addRef();
        EXPECT_EQ(model.getCount(), 2) << "the made action holds the model";
        UICI::IUIAction* pushNull = map.createPushNullAction(1);
        pushNull->addRef();
        UICI::IUIAction* pop = map.createPopAction(1);
        pop->addRef();

        push->execute(0.0F);
        EXPECT_EQ(model.getCount(), 3) << "so does the binding on the stack";
        pushNull->execute(0.0F);
        EXPECT_EQ(map.depth(1), 2U);
        EXPECT_EQ(map.top(1), "null 1");
        EXPECT_EQ(map.stack(1).back().what, "null");
        EXPECT_EQ(map.stack(1).front().model, &model);
        EXPECT_EQ(map.stack(1).front().what, "value 0 5");
        EXPECT_EQ(map.depth(2), 0U);
        EXPECT_EQ(map.top(2), "");

        pop->execute(0.0F);
        EXPECT_EQ(map.top(1), "push 1 value 0 5");
        pop->execute(0.0F);
        EXPECT_EQ(model.getCount(), 2) << "the popped binding let go";
        pop->execute(0.0F);
        EXPECT_EQ(map.depth(1), 0U);
        EXPECT_EQ(map.pops(1), 3);
        EXPECT_EQ(map.pops(2), 0);
        EXPECT_EQ(map.emptyPops(), 1);
        EXPECT_EQ(map.knobs(), std::vector<std::uint16_t>{1});
        EXPECT_EQ(map.valueModels(), std::vector<UIF::CUIFValueModel*>{&model});

        push->execute(0.0F);
        push->release();
        pushNull->release();
        pop->release();
        EXPECT_EQ(model.getCount(), 2) << "left on the stack";
    }
    EXPECT_EQ(model.getCount(), 1) << "the map let go of what its stacks held";
    model.release();
}

TEST(UiKnobMap, ATurnRunsTheActionInForceOrStepsItsModelWithinTheRange)
{
    auto& action = *new NotedAction;
    action.addRef();
    auto& model = *new UIF::CUIFDefaultValueModel;
    model.addRef();
    model.setMinimum(0.0F);
    model.setMaximum(10.0F);
    KnobMap map;
    EXPECT_FALSE(map.turn(1, 1.0F)) << "nothing bound";
    runOnce(map.createPushValueAction(1, &model, 0.0F, 4.0F));
    EXPECT_TRUE(map.turn(1, 2.0F));
    EXPECT_EQ(model.getValue(), 8.0F);
    EXPECT_TRUE(map.turn(1, 1.0F));
    EXPECT_EQ(model.getValue(), 10.0F) << "no further than the maximum";
    EXPECT_TRUE(map.turn(1, -5.0F));
    EXPECT_EQ(model.getValue(), 0.0F) << "nor below the minimum";

    runOnce(map.createPushAction(1, &action, 3.0F));
    EXPECT_TRUE(map.turn(1, 2.0F));
    EXPECT_EQ(action.arguments, std::vector<float>{6.0F}) << "the turn times the factor";
    EXPECT_EQ(model.getValue(), 0.0F) << "only the binding in force turns";
    EXPECT_FALSE(map.turnAsMachine(1, 1.0F)) << "the action is no value binding";

    for (UICI::IUIAction* nothing : {map.createPushAction(1, nullptr, 1.0F), map.createPushNullAction(1)}) {
        runOnce(nothing);
        EXPECT_FALSE(map.turn(1, 1.0F));
    }
    EXPECT_EQ(action.arguments.size(), 1U);
    runOnce(map.createPopAction(1));
    runOnce(map.createPopAction(1));
    runOnce(map.createPopAction(1));
    // The machine's own stepping of the model: 720 degrees to the whole range.
    model.setMaximum(100.0F);
    runOnce(map.createPushValueAction(2, &model, 720.0F, 0.0F));
    EXPECT_TRUE(map.turnAsMachine(2, 1.0F));
    EXPECT_NEAR(model.getValue(), 50.0F, 0.5F) << "one turn: half the range";
    EXPECT_TRUE(map.turnAsMachine(2, 1.0F));
    EXPECT_NEAR(model.getValue(), 100.0F, 0.5F);
    action.release();
    model.release();
}

TEST(UiMainApp, LendsItsKnobMapServesItsRunModesAndTellsTheCallsItAnswers)
{
    {
        uitest::MainApp bare;
        EXPECT_EQ(UICI::IUIMainApp::getInstance(), &bare);
        EXPECT_EQ(bare.getMapAction(), nullptr) << "the base's answer";
        EXPECT_EQ(bare.getSubApp(0, 0), nullptr);
    }
    Lines log;
    uitest::KnobMainApp app(log);
    EXPECT_EQ(app.getMapAction(), &app.knobs);
    runOnce(app.getMapAction()->createPopAction(1));
    EXPECT_EQ(log, Lines{"pop 1"}) << "the owned map writes to the log given";
    Lines notes;
    app.notes = [&notes](const std::string& what) { notes.push_back(what); };
    app.onInitialUserSetup();
    app.onCalibrating();
    EXPECT_EQ(notes, (Lines{"main onInitialUserSetup", "main onCalibrating"}));
}

} // namespace
