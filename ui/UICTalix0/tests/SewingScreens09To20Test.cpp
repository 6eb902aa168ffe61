// The sewing window's setting pages 9 to 16 and 20 with the real screen files, built into the
// headless kit over a real sewing sub-application and its controller: the buttonhole and darning
// lengths (9), the cutting-space width (10), the stitch width and length (11, 12), the balance
// (13), the combination functions (14), the feed dog and the presser-foot pressure (15, 16) and the
// elongation and density (20). A knob map that keeps one stack of bindings per knob shows which
// binding is in force on each page and that every page gives the knobs back; parameter change
// requests are recorded as the parameter service would receive them; the pages are compared with
// their reference pictures.
#include "ui/UICTalix0/CUIWinSewing.h"

#include "framework/testsupport/TraceCapture.h"
#include "gui_kit/core/GkPresentationManager.h"
#include "parameters/PARI/CMsgPARChangeParameter.h"
#include "parameters/PARI/CMsgPARSaveParameterSettings.h"
#include "parameters/PARI/CParamInfo.h"
#include "parameters/testsupport/ChangeRequests.h"
#include "persistence/PLA/CZIPFileHandler.h"
#include "platform/FactoryFiles.h"
#include "platform/testsupport/BuildPaths.h"
#include "ui/UICI/CUIParamAdapter.h"
#include "ui/UICI/IUIAction.h"
#include "ui/UICSew/CUICSewModelHasLengthControlFeature.h"
#include "ui/UICSew/CUICSewModelIsManualSegmentFeatureActive.h"
#include "ui/UICSew/CUICSewModelStitchWidth.h"
#include "ui/UICSew/CUICSewStitchSnapshotCombination.h"
#include "ui/UICSew/CUICSewStitchView.h"
#include "ui/UICSew/tests/SewControlTestSupport.h"
#include "ui/UICTalix0/CScreenLibrary.h"
#include "ui/UICTalix0/CUISubAppSewing.h"
#include "ui/UICTalix0/tests/FactoryScreenResources.h"
#include "ui/UICTalix0/tests/ScreenTestKit.h"
#include "ui/UICTalix0/tests/SewingWindowFixture.h"
#include "ui/UICUtil/CUIModelValue.h"
#include "ui/UICUtil/UICUtilActionRegistrations.h"
#include "ui/UICUtil/tests/UicUtilParameterSupport.h"
#include "ui/UIF/looks/CUIFLoadableBitmapProvider.h"
#include "ui/UIF/models/CUIFValueModel.h"
#include "ui/UIF/widgets/CUIFCardDeck.h"
#include "ui/UIF/widgets/CUIFList.h"
#include "ui/UIF/widgets/CUIFWidget.h"
#include "ui/testsupport/UiKnobMap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace sewpagestest {

using UICTalix0::CScreenLibrary;
using UICTalix0::CUIWinSewing;

std::uint16_t sewPagesParam(const char* name)
{
    return static_cast<std::uint16_t>(PARI::CParamInfo::getId(name));
}

// The bindings of each knob that the map has seen, bottom first, as the knob map's lines name
// them without "push <knob> ".
using KnobStacks = std::map<int, std::vector<std::string>>;

// A requested value to the thousandth, without trailing zeros: the value buttons' sums of float
// steps land a few millionths off the decimal value.
std::string sewPagesValue(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", value);
    std::string written(text);
    while (!written.empty() && written.back() == '0') {
        written.pop_back();
    }
    if (!written.empty() && written.back() == '.') {
        written.pop_back();
    }
    return written == "-0" ? "0" : written;
}

// The parameter change requests of some parameters, "<NAME>=<value>", in their order.
class SewPagesRequests : public partest::ChangeRequests {
public:
    explicit SewPagesRequests(const std::vector<const char*>& names)
    {
        for (const char* name : names) {
            m_names[sewPagesParam(name)] = name;
            registerParameter(sewPagesParam(name), true);
        }
    }
    std::vector<std::string> take()
    {
        return takeLines([this](const PARI::ParameterConstPtr& parameter) {
            const PARI::VariantConstPtr value = parameter->getValue(PARI::CParameter::eTemporaryLayer, true);
            return m_names[parameter->getId()] + "=" +
                   (value.isNull() ? std::string("?") : sewPagesValue(value->getDouble()));
        });
    }

private:
    // Written before the first request, read on the test thread only.
    std::map<std::uint16_t, std::string> m_names;
};

// A parameter with a TEMP value, limits and a default, as the parameter service reports it.
PARI::ParameterConstPtr sewPagesSetting(const char* name, float value, float minimum, float maximum, float fallback)
{
    PARI::ParameterPtr parameter(new PARI::CParameter(sewPagesParam(name), PARI::VariantPtr(),
                                                      PARI::VariantPtr(new PARI::CVariant(minimum)),
                                                      PARI::VariantPtr(new PARI::CVariant(maximum))));
    parameter->setDefaultValue(PARI::VariantPtr(new PARI::CVariant(fallback)));
    parameter->setTempValue(PARI::VariantPtr(new PARI::CVariant(value)));
    return PARI::ParameterConstPtr(parameter);
}

// The settings of a plain stitch that the pages show: name, value, minimum, maximum, default.
struct SewPagesSettingRow {
    const char* name;
    float value, minimum, maximum, fallback;
};
constexpr SewPagesSettingRow kSewPagesSettings[] = {
    {"SEW_SCALE_X", 3.5F, 0.0F, 5.5F, 3.5F},
    {"SEW_SCALE_Y", 0.5F, 0.0F, 1.0F, 0.5F}, // a share of the pattern's length range
    {"SEW_NEEDLE_STOP_POSITION_IS_UP", 0, 0, 1, 0},
    {"KVD_FEED_DOG_IS_UP", 1, 0, 1, 1},
    {"SEW_SHOW_LENGTH_TYPE", 1, 0, 2, 1},
    {"SEW_PATTERN_REPEAT_REMAINDER", 0, 0, 9, 0},
    {"SEW_OFFSET_X", 0, -2.75F, 2.75F, 0},
    {"SEW_PATTERN_TEMPORARY_BREAK_AT_END", 0, 0, 9, 0},
    {"SEW_SEGMENT_CHANGE", 1, 0, 1, 1},
    {"SEW_PATTERN_OVERALL_LENGTH", 0, 0, 500, 0},
    {"SEW_COMBINATION_REPEAT_COUNT", 1, 0, 9, 1},
    {"SEW_COMBINATION_REPEAT_REMAINDER", 0, 0, 9, 0},
    {"SEW_COMBINATION_TEMPORARY_BREAK_AT_END", 0, 0, 9, 0},
    {"SEW_MODE_IS_COMBINATION", 0, 0, 1, 0},
    {"SEW_PATTERN_CUTTING_SPACE_LENGTH", 12.0F, 2.0F, 42.0F, 12.0F},
    {"SEW_PATTERN_CUTTING_SPACE_WIDTH", 1.0F, 0.5F, 2.0F, 1.0F},
    {"SEW_BALANCE_Y", 0.0F, -1.0F, 1.0F, 0.0F},
    {"SEW_PRESSER_FOOT_PRESSURE", 0.5F, -1.0F, 2.0F, 0.5F},
    {"SEW_STITCH_DENSITY", 0.4F, 0.2F, 1.0F, 0.4F},
    {"SEW_ELONGATION_SIZE_FACTOR", 1.0F, 1.0F, 5.0F, 1.0F},
};

} // namespace sewpagestest

// The window opened on screen 1 of a plain 5.5 mm stitch, with the knob map of a main
// application that keeps the knobs' stacks.
class SewingSettingPages : public sewwindowtest::SewingWindowScreen {
protected:
    // The screen deck's values of the pages.
    static constexpr float kLength = 8.0F;
    static constexpr float kWidth = 9.0F;
    static constexpr float kStitchWidth = 10.0F;
    static constexpr float kStitchLength = 11.0F;
    static constexpr float kBalance = 12.0F;
    static constexpr float kFunctions = 13.0F;
    static constexpr float kFeedDog = 14.0F;
    static constexpr float kPressure = 15.0F;
    static constexpr float kElongation = 19.0F;

    void SetUp() override
    {
        sewwindowtest::SewingWindowScreen::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        ASSERT_TRUE(onUi([this] { mainApp = std::make_unique<uitest::KnobMainApp>(); }));
        for (const sewpagestest::SewPagesSettingRow& row : sewpagestest::kSewPagesSettings) {
            announce(sewpagestest::sewPagesSetting(row.name, row.value, row.minimum, row.maximum, row.fallback));
        }
        for (const char* name : {"SEW_ELEMENT_POINTER_INDEX", "KVD_NEEDLE_WIDTH_RANGE", "SEW_MULTI_PATTERN_MOVE",
                                 "SEW_PATTERN_DARNING_LENGTH"}) {
            announce(uicutiltest::nullParameter(sewpagestest::sewPagesParam(name)));
        }
        announce(uicutiltest::tempParameter(sewpagestest::sewPagesParam("KVD_PRESSER_FOOT_RECOMMENDATION"),
                                            std::string("1C")));
        open();
        width(5.5);
        lengthControl(-1);
    }
    // The window goes before the main application whose knob map it gives the knobs back to.
    void TearDown() override
    {
        EXPECT_TRUE(onUi([this] {
            window.reset();
            screen->run();
            requests.reset();
            mainApp.reset();
        }));
        sewwindowtest::SewingWindowScreen::TearDown();
    }
    void set(const char* name, float value)
    {
        for (const sewpagestest::SewPagesSettingRow& row : sewpagestest::kSewPagesSettings) {
            if (std::string(row.name) == name) {
                report(sewpagestest::sewPagesSetting(name, value, row.minimum, row.maximum, row.fallback));
                return;
            }
        }
        report(uicutiltest::tempParameter(sewpagestest::sewPagesParam(name), value));
    }
    // The machine's and the presser foot's sideways range: the stitch-width class.
    void width(double range)
    {
        report(sewwindowtest::sewWinMachineRange(range));
        report(sewwindowtest::sewWinFootRange(range));
    }
    // The pattern's length-control mode, -1 for none.
    void lengthControl(std::int32_t mode)
    {
        report(mode < 0
                   ? uicutiltest::nullParameter(UICSew::CUICSewModelHasLengthControlFeature::kLengthControlMode)
                   : uicutiltest::tempParameter(UICSew::CUICSewModelHasLengthControlFeature::kLengthControlMode, mode));
        report(uicutiltest::tempParameter(UICSew::CUICSewModelIsManualSegmentFeatureActive::kManualIsActive, false));
    }
    // Records the change requests of these parameters from now on.
    void record(const std::vector<const char*>& names)
    {
        ASSERT_TRUE(onUi([&] { requests = std::make_unique<sewpagestest::SewPagesRequests>(names); }));
    }
    std::vector<std::string> asked()
    {
        EXPECT_TRUE(settle());
        return requests->take();
    }

    void show(float page) { setDeck("CUIWinSewing", "0.1.1.1.1.1", page); }
    int screenCard() { return card("CUIWinSewing", "0.1.1.1.1.1"); }

    // enabled, selected of the widget of that row, as "ES", "E-", "-S" or "--".
    std::string states(const std::string& file, const std::string& key)
    {
        std::string result = "??";
        EXPECT_TRUE(onUi([&] {
            UIF::CUIFWidget* found = widget(file, key);
            ASSERT_NE(found, nullptr) << file << " " << key;
            result = std::string(found->isEnabled() ? "E" : "-") + (found->isSelected() ? "S" : "-");
        }));
        return result;
    }
    std::string top(int knob)
    {
        std::string result;
        EXPECT_TRUE(onUi([&] {
            const std::vector<uitest::KnobMap::Binding>& stack = mainApp->knobs.stack(static_cast<std::uint16_t>(knob));
            result = stack.empty() ? std::string() : stack.back().what;
        }));
        return result;
    }
    sewpagestest::KnobStacks stacks()
    {
        sewpagestest::KnobStacks result;
        EXPECT_TRUE(onUi([&] {
            for (const std::uint16_t knob : mainApp->knobs.knobs()) {
                std::vector<std::string>& whats = result[knob];
                for (const uitest::KnobMap::Binding& binding : mainApp->knobs.stack(knob)) {
                    whats.push_back(binding.what);
                }
            }
        }));
        return result;
    }
    bool matches(const char* name)
    {
        bool same = false;
        EXPECT_TRUE(onUi([&] { same = screentest::matchesScreen(screen->picture(), name); }));
        return same;
    }

    std::unique_ptr<uitest::KnobMainApp> mainApp;
    std::unique_ptr<sewpagestest::SewPagesRequests> requests;
};

namespace sewpagestest {

std::string sewPagesKnob(const char* name, const char* a, const char* b)
{
    return "param " + std::to_string(sewPagesParam(name)) + " " + a + " " + b;
}

} // namespace sewpagestest

using sewpagestest::sewPagesKnob;

// Every page builds without a trace, and every follower of its bar graphs finds the widget it moves.
TEST_F(SewingSettingPages, ThePagesBuildWithoutATraceAndEveryFollowerFindsItsWidget)
{
    ASSERT_TRUE(onUi([&] {
        window->closeAtOnce();
        screen->run();
    }));
    kvdtest::TraceCapture capture;
    ASSERT_TRUE(onUi([&] {
        window->open(GkThing::GetPresentationManager());
        screen->run();
    }));
    for (const std::string& line : capture.lines()) {
        EXPECT_EQ(line.find("screen"), std::string::npos) << line;
    }
    struct Follower {
        const char* file;
        const char* bar;
        const char* moved;
        double machine; // the stitch-width class that shows the bar's card
    };
    const Follower followers[] = {
        {"screen09", "0.1.2.2.1", "0.1.2.3", 5.5}, {"screen11", "0.4.1.1", "0.5", 5.5},
        {"screen11", "0.4.2.1", "0.5", 9.0},       {"screen12", "0.8.1", "0.9", 5.5},
        {"screen20", "0.5.1", "0.5.3", 5.5},
    };
    for (const Follower& f : followers) {
        SCOPED_TRACE(std::string(f.file) + " " + f.bar);
        width(f.machine);
        ASSERT_TRUE(onUi([&] {
            UIF::CUIFWidget* bar = widget(f.file, f.bar);
            UIF::CUIFWidget* moved = widget(f.file, f.moved);
            ASSERT_NE(bar, nullptr);
            ASSERT_NE(moved, nullptr);
            // Searched as the bar does: among its siblings, then among its ancestors'.
            const std::uint16_t id = moved->Id();
            GkThing* linked = nullptr;
            for (GkThing* level = bar->Parent(); level != nullptr && linked == nullptr; level = level->Parent()) {
                linked = level->Find(id, false);
            }
            EXPECT_NE(id, 0);
            EXPECT_EQ(linked, moved);
        }));
    }
}

TEST_F(SewingSettingPages, EachPageBindsTheKnobsItsTableGivesAndGivesThemBackWhenItHides)
{
    const std::string width = sewPagesKnob("SEW_SCALE_X", "380", "0");
    const std::string length = sewPagesKnob("SEW_SCALE_Y", "460", "0");
    const std::string ownLength = sewPagesKnob("SEW_SCALE_Y", "380", "0");
    const std::string cutWidth = sewPagesKnob("SEW_PATTERN_CUTTING_SPACE_WIDTH", "0", "0.1");
    const std::string balance = sewPagesKnob("SEW_BALANCE_Y", "0", "0.01");
    const std::string pressure = sewPagesKnob("SEW_PRESSER_FOOT_PRESSURE", "0", "0.01");
    const sewpagestest::KnobStacks screenOne = {{1, {width}}, {2, {length}}};
    EXPECT_EQ(stacks(), screenOne);
    struct Case {
        const char* name;
        float page;
        std::vector<std::string> knob1, knob2; // bottom first
    };
    const Case cases[] = {
        {"cutting-space width: the page's on top", kWidth, {width, cutWidth}, {length, cutWidth}},
        {"stitch width: the left panel's over the page's", kStitchWidth, {width, width}, {length}},
        {"stitch length: the left panel's over the page's", kStitchLength, {width}, {ownLength, length}},
        {"balance: the page's on top", kBalance, {width, balance}, {length, balance}},
        {"combination functions", kFunctions, {width}, {length}},
        {"feed dog", kFeedDog, {width}, {length}},
        {"pressure: the page's on top", kPressure, {width, pressure}, {length, pressure}},
        {"elongation", kElongation, {width}, {length}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        show(c.page);
        const sewpagestest::KnobStacks shown = {{1, c.knob1}, {2, c.knob2}};
        EXPECT_EQ(stacks(), shown);
        show(0.0F);
        EXPECT_EQ(stacks(), screenOne) << "given back";
    }
    // From the balance page straight to the stitch-width page through the left panel's width
    // button: knob 1 takes the width again, with no trace of the balance.
    show(kBalance);
    touch(121, 27);
    EXPECT_EQ(screenCard(), 10);
    EXPECT_EQ(stacks(), (sewpagestest::KnobStacks{{1, {width, width}}, {2, {length}}}));
    ASSERT_TRUE(onUi([&] { EXPECT_EQ(mainApp->knobs.emptyPops(), 0); }));
}

TEST_F(SewingSettingPages, TheLengthPageBindsTheKnobsAQuarterSecondAfterItIsShownAndFollowsTheDarningModel)
{
    const std::string cutLength = sewPagesKnob("SEW_PATTERN_CUTTING_SPACE_LENGTH", "0", "0.5");
    const std::string darning = sewPagesKnob("SEW_PATTERN_DARNING_LENGTH", "0", "0.5");
    const std::string widthKnob = sewPagesKnob("SEW_SCALE_X", "380", "0");
    const std::string length = sewPagesKnob("SEW_SCALE_Y", "460", "0");
    // Reached by a touch on the automatic-length button of a pattern with length control.
    width(9.0);
    lengthControl(1);
    set("SEW_SHOW_LENGTH_TYPE", 2);
    touch(42, 95);
    ASSERT_EQ(screenCard(), 8);
    EXPECT_EQ(card("screen09", "0.1"), 0) << "a buttonhole";
    for (int tick = 1; tick <= 4; ++tick) {
        SCOPED_TRACE(tick);
        EXPECT_EQ(top(1), widthKnob) << "still the left panel's";
        EXPECT_EQ(top(2), length);
        ticks(1);
    }
    ticks(1);
    EXPECT_EQ(top(1), cutLength);
    EXPECT_EQ(top(2), cutLength);
    ticks(10);
    EXPECT_EQ(card("screen09", "0.1.1.3"), 1) << "the knob deck stays on its last card";
    // The length 12 shows 10.0 beside it.
    EXPECT_TRUE(matches("CUIWinSewing-screen9-buttonhole"));

    // A darning stitch switches the page and the back tab's icon while it is shown; its knob deck
    // starts over.
    set("SEW_PATTERN_DARNING_LENGTH", 10.0F);
    EXPECT_EQ(card("screen09", "0.1"), 1);
    EXPECT_EQ(top(1), widthKnob);
    ticks(5);
    EXPECT_EQ(top(1), darning);
    EXPECT_EQ(top(2), darning);
    EXPECT_TRUE(matches("CUIWinSewing-screen9-darning"));
    // Back to the buttonhole.
    report(uicutiltest::nullParameter(sewpagestest::sewPagesParam("SEW_PATTERN_DARNING_LENGTH")));
    EXPECT_EQ(card("screen09", "0.1"), 0);
    ticks(5);
    EXPECT_TRUE(matches("CUIWinSewing-screen9-buttonhole")) << "the icon back";

    // The large button over the left panel's length buttons closes the page; the knobs are as
    // before it.
    touch(43, 96);
    EXPECT_EQ(screenCard(), 0);
    EXPECT_EQ(stacks(), (sewpagestest::KnobStacks{{1, {widthKnob}}, {2, {length}}}));
}

TEST_F(SewingSettingPages, TheLengthTextAndBarShowTheCuttingSpaceLessTwo)
{
    show(kLength);
    struct Case {
        float length;
        const char* text;
    };
    const Case cases[] = {{2.0F, "0.0"}, {12.0F, "10.0"}, {12.2F, "10.0"}, {12.3F, "10.5"}, {42.0F, "40.0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        set("SEW_PATTERN_CUTTING_SPACE_LENGTH", c.length);
        ASSERT_TRUE(onUi([&] {
            UIF::CUIFWidget* text = widget("screen09", "0.1.1.1");
            ASSERT_NE(text, nullptr);
            EXPECT_EQ(std::string(text->getPresentationModel()->getTextProvider()->getText()), c.text);
            auto* bar = dynamic_cast<UIF::CUIFValueModel*>(widget("screen09", "0.1.1.6")->getPresentationModel());
            ASSERT_NE(bar, nullptr);
            EXPECT_FLOAT_EQ(bar->getValue(), c.length - 2.0F);
        }));
    }
}

TEST_F(SewingSettingPages, TheDarningLengthStepsWithinItsLimitsAndFollowsThePen)
{
    set("SEW_PATTERN_DARNING_LENGTH", 0.0F);
    report(sewpagestest::sewPagesSetting("SEW_PATTERN_DARNING_LENGTH", 10.0F, 5.0F, 20.0F, 10.0F));
    show(kLength);
    ASSERT_EQ(card("screen09", "0.1"), 1);
    record({"SEW_PATTERN_DARNING_LENGTH"});
    struct Case {
        float from;
        std::int16_t y; // the up button at 65, the down button at 208
        std::vector<std::string> asked;
    };
    const Case cases[] = {
        {10.0F, 65, {"SEW_PATTERN_DARNING_LENGTH=10.5"}},
        {10.0F, 208, {"SEW_PATTERN_DARNING_LENGTH=9.5"}},
        {20.0F, 65, {}},
        {20.0F, 208, {"SEW_PATTERN_DARNING_LENGTH=19.5"}},
        {5.0F, 208, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " at " + std::to_string(c.y));
        report(sewpagestest::sewPagesSetting("SEW_PATTERN_DARNING_LENGTH", c.from, 5.0F, 20.0F, 10.0F));
        touch(418, c.y);
        EXPECT_EQ(asked(), c.asked);
    }
    // The strip over the slider: the pen's height between the limits, held at them past the ends.
    ASSERT_TRUE(onUi([&] {
        screen->press(348, 120);
        screen->move(348, 20);
        screen->move(348, 260);
        screen->release(348, 260);
    }));
    const std::vector<std::string> dragged = asked();
    ASSERT_EQ(dragged.size(), 3U);
    EXPECT_EQ(dragged[1], "SEW_PATTERN_DARNING_LENGTH=20");
    EXPECT_EQ(dragged[2], "SEW_PATTERN_DARNING_LENGTH=5");
}

TEST_F(SewingSettingPages, TheCuttingSpaceWidthStepsAndItsValueFieldResetsOnlyOffTheDefault)
{
    show(kWidth);
    record({"SEW_PATTERN_CUTTING_SPACE_WIDTH"});
    struct Case {
        float from;
        std::int16_t x; // left 284, reset 344, right 404
        std::int16_t y;
        std::vector<std::string> asked;
    };
    const Case cases[] = {
        {1.0F, 404, 209, {"SEW_PATTERN_CUTTING_SPACE_WIDTH=1.1"}},
        {1.0F, 284, 209, {"SEW_PATTERN_CUTTING_SPACE_WIDTH=0.9"}},
        {2.0F, 404, 209, {}},
        {0.5F, 284, 209, {}},
        {1.0F, 344, 55, {}},
        {1.5F, 344, 55, {"SEW_PATTERN_CUTTING_SPACE_WIDTH=1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " at " + std::to_string(c.x));
        set("SEW_PATTERN_CUTTING_SPACE_WIDTH", c.from);
        touch(c.x, c.y);
        EXPECT_EQ(asked(), c.asked);
    }
    set("SEW_PATTERN_CUTTING_SPACE_WIDTH", 1.0F);
    EXPECT_EQ(states("screen10", "0.7"), "--") << "at the default: disabled";
    EXPECT_TRUE(matches("CUIWinSewing-screen10"));
}

TEST_F(SewingSettingPages, TheStitchWidthSliderFollowsTheWidthClassAndItsButtonsStopAtTheLimits)
{
    // Reached by the left panel's width button; its second touch spot closes the page again.
    touch(121, 27);
    ASSERT_EQ(screenCard(), 10);
    struct Class {
        double machine;
        int card;
        const char* picture;
    };
    const Class classes[] = {{5.5, 0, "CUIWinSewing-screen11-5mm5"},
                             {9.0, 1, "CUIWinSewing-screen11-9mm"},
                             {11.0, -1, "CUIWinSewing-screen11-11mm"}};
    for (const Class& c : classes) {
        SCOPED_TRACE(c.machine);
        width(c.machine);
        EXPECT_EQ(card("screen11", "0.4"), c.card);
        EXPECT_TRUE(matches(c.picture));
    }
    width(5.5);
    record({"SEW_SCALE_X"});
    struct Case {
        float from;
        std::int16_t x; // left 290, callout 345, right 409
        std::int16_t y;
        std::vector<std::string> asked;
    };
    const Case cases[] = {
        {3.5F, 409, 209, {"SEW_SCALE_X=3.51"}},
        {3.5F, 290, 209, {"SEW_SCALE_X=3.49"}},
        {5.5F, 409, 209, {}},
        {5.5F, 290, 209, {"SEW_SCALE_X=5.49"}},
        {0.0F, 290, 209, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " at " + std::to_string(c.x));
        set("SEW_SCALE_X", c.from);
        touch(c.x, c.y);
        EXPECT_EQ(asked(), c.asked);
    }
    // The callout's reset button, wherever the value has moved it: nothing at the default.
    const auto touchCallout = [&] {
        GkPosition at{};
        ASSERT_TRUE(onUi([&] {
            UIF::CUIFWidget* reset = widget("screen11", "0.5.2");
            ASSERT_NE(reset, nullptr);
            const GkRectangle& area = reset->RealRect();
            at = GkPosition(static_cast<std::int16_t>((area.left + area.right) / 2),
                            static_cast<std::int16_t>((area.top + area.bottom) / 2));
        }));
        touch(at.x, at.y);
    };
    set("SEW_SCALE_X", 3.5F);
    touchCallout();
    EXPECT_EQ(asked(), std::vector<std::string>{});
    set("SEW_SCALE_X", 1.0F);
    touchCallout();
    EXPECT_EQ(asked(), std::vector<std::string>{"SEW_SCALE_X=3.5"});
    // The strip: a drag past either end gives the limit.
    ASSERT_TRUE(onUi([&] {
        screen->press(350, 118);
        screen->move(470, 118);
        screen->move(205, 118);
        screen->release(205, 118);
    }));
    const std::vector<std::string> dragged = asked();
    ASSERT_EQ(dragged.size(), 3U);
    EXPECT_EQ(dragged[1], "SEW_SCALE_X=5.5");
    EXPECT_EQ(dragged[2], "SEW_SCALE_X=0");
    touch(104, 27);
    EXPECT_EQ(screenCard(), 0);
}

TEST_F(SewingSettingPages, TheStitchLengthDownButtonHeldRepeatsEveryFourHundredMsUntilTheMinimum)
{
    touch(36, 95);
    ASSERT_EQ(screenCard(), 11);
    EXPECT_TRUE(matches("CUIWinSewing-screen12"));
    record({"SEW_SCALE_Y"});
    set("SEW_SCALE_Y", 0.02F);
    ASSERT_TRUE(onUi([&] { screen->press(427, 208); }));
    EXPECT_EQ(asked(), std::vector<std::string>{"SEW_SCALE_Y=0.01"});
    set("SEW_SCALE_Y", 0.01F); // the service's answer
    ticks(7);
    EXPECT_EQ(asked(), std::vector<std::string>{}) << "not before 400 ms";
    ticks(1);
    EXPECT_EQ(asked(), std::vector<std::string>{"SEW_SCALE_Y=0"});
    set("SEW_SCALE_Y", 0.0F);
    EXPECT_EQ(states("screen12", "0.4").substr(0, 1), "-") << "disabled at the minimum";
    ticks(16);
    ASSERT_TRUE(onUi([&] { screen->release(427, 208); }));
    EXPECT_EQ(asked(), std::vector<std::string>{});
    touch(427, 65);
    EXPECT_EQ(asked(), std::vector<std::string>{"SEW_SCALE_Y=0.01"});
    // The callout's reset button, which follows the value up the slider: nothing at the default.
    for (float from : {0.5F, 0.8F}) {
        SCOPED_TRACE(from);
        set("SEW_SCALE_Y", from);
        GkPosition at{};
        ASSERT_TRUE(onUi([&] {
            UIF::CUIFWidget* reset = widget("screen12", "0.9.1.2");
            ASSERT_NE(reset, nullptr);
            const GkRectangle& area = reset->RealRect();
            at = GkPosition(static_cast<std::int16_t>((area.left + area.right) / 2),
                            static_cast<std::int16_t>((area.top + area.bottom) / 2));
        }));
        touch(at.x, at.y);
        EXPECT_EQ(asked(), from == 0.5F ? std::vector<std::string>{} : std::vector<std::string>{"SEW_SCALE_Y=0.5"});
    }
    touch(40, 118);
    EXPECT_EQ(screenCard(), 0);
}

TEST_F(SewingSettingPages, TheBalanceResetsOnlyOffItsDefaultAndItsPreviewGoesWithThePatternSelection)
{
    show(kBalance);
    EXPECT_TRUE(matches("CUIWinSewing-screen13"));
    record({"SEW_BALANCE_Y"});
    for (float from : {0.0F, 0.3F}) {
        SCOPED_TRACE(from);
        set("SEW_BALANCE_Y", from);
        touch(419, 119);
        EXPECT_EQ(asked(), from == 0.0F ? std::vector<std::string>{} : std::vector<std::string>{"SEW_BALANCE_Y=0"});
    }
    // Type 5 turns the pattern selection off: no preview (the selection-type model hides the
    // deck at 5, which would otherwise show its empty card); every other type the preview.
    for (float type : {1.0F, 5.0F, 0.0F, 8.0F, 3.0F}) {
        SCOPED_TRACE(type);
        ASSERT_TRUE(onUi([&] {
            window->getModelPatternSelectionType()->setValue(type);
            screen->run();
        }));
        EXPECT_EQ(card("screen13", "0.5") == 1, type != 5.0F);
    }
}

TEST_F(SewingSettingPages, TheCombinationFunctionsRegisterTheirIconsOnceAndTakeNoTouchWhileSelectionIsOff)
{
    ASSERT_TRUE(onUi([&] { EXPECT_EQ(UICSew::CUICSewStitchSnapshot::s_patternTypeIcons.size(), 0U); }));
    for (int showing = 0; showing < 2; ++showing) {
        show(kFunctions);
        ASSERT_TRUE(onUi([&] {
            auto& icons = UICSew::CUICSewStitchSnapshot::s_patternTypeIcons;
            EXPECT_EQ(icons.size(), 3U) << "no second icon of a type";
            EXPECT_EQ(icons.find(31), UIF::CUIFLoadableBitmapProvider::getProvider("SECURINGFUNCTION"));
            EXPECT_EQ(icons.find(32), UIF::CUIFLoadableBitmapProvider::getProvider("SUBDIVISION"));
            EXPECT_EQ(icons.find(35), UIF::CUIFLoadableBitmapProvider::getProvider("SUBDIVIDER"));
        }));
        show(0.0F);
    }
    show(kFunctions);
    EXPECT_TRUE(matches("CUIWinSewing-screen14"));
    // In combination mode a touch on the securing function asks the controller for the utility
    // pattern of its type, which the sewing side is asked to insert; the page stays. (The factory
    // utility stitches hold no subdivision or subdivider.)
    combinationMode(true);
    drainDevices();
    ASSERT_TRUE(onUi([&] { screen->run(); }));
    sewing.take();
    touch(299, 194);
    drainDevices();
    ASSERT_TRUE(settle());
    const std::vector<sewctltest::SewRequest> sent = sewing.take();
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_EQ(sent.front().id, 25);
    EXPECT_EQ(screenCard(), 13);
    for (float type : {1.0F, 5.0F}) {
        SCOPED_TRACE(type);
        ASSERT_TRUE(onUi([&] {
            window->getModelPatternSelectionType()->setValue(type);
            screen->run();
        }));
        for (const char* key : {"0.2", "0.3", "0.4"}) {
            EXPECT_EQ(states("screen14", key).substr(0, 1), type == 5.0F ? "-" : "E") << key;
        }
    }
    // With the selection off (type 5, the last above) a touch posts nothing.
    sewing.take();
    touch(299, 194);
    drainDevices();
    ASSERT_TRUE(settle());
    EXPECT_TRUE(sewing.take().empty());
}

TEST_F(SewingSettingPages, TheFeedDogPageShowsTheFeedDogInItsBackTab)
{
    touch(43, 243);
    ASSERT_EQ(screenCard(), 14);
    EXPECT_TRUE(matches("CUIWinSewing-screen15-up"));
    set("KVD_FEED_DOG_IS_UP", 0);
    EXPECT_TRUE(matches("CUIWinSewing-screen15-down"));
    touch(203, 135);
    EXPECT_EQ(screenCard(), 0);
}

TEST_F(SewingSettingPages, ThePressureScaleGivesWayToTheRaisedFootBelowZeroAndTheValueResets)
{
    show(kPressure);
    struct Case {
        float pressure;
        int card;
        const char* picture;
    };
    const Case cases[] = {{0.2F, 0, "CUIWinSewing-screen16-positive"},
                          {-0.2F, 1, "CUIWinSewing-screen16-negative"},
                          {0.0F, 0, nullptr},
                          // Above the scale's range the current-value bar is full.
                          {1.5F, 0, "CUIWinSewing-screen16-above"},
                          {0.5F, 0, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pressure);
        set("SEW_PRESSER_FOOT_PRESSURE", c.pressure);
        EXPECT_EQ(card("screen16", "0.1.2"), c.card);
        if (c.picture != nullptr) {
            EXPECT_TRUE(matches(c.picture));
        }
    }
    record({"SEW_PRESSER_FOOT_PRESSURE"});
    EXPECT_EQ(states("screen16", "0.1.3").substr(0, 1), "-") << "at the default";
    touch(433, 67);
    EXPECT_EQ(asked(), std::vector<std::string>{});
    set("SEW_PRESSER_FOOT_PRESSURE", -0.2F);
    touch(433, 67);
    EXPECT_EQ(asked(), std::vector<std::string>{"SEW_PRESSER_FOOT_PRESSURE=0.5"});
}

TEST_F(SewingSettingPages, TheElongationAndDensityStepResetAndWrapAsTheirColumnsSay)
{
    show(kElongation);
    EXPECT_TRUE(matches("CUIWinSewing-screen20"));
    record({"SEW_STITCH_DENSITY", "SEW_ELONGATION_SIZE_FACTOR"});
    struct Case {
        const char* name;
        float from;
        std::int16_t x, y; // density 299, elongation 368; down 227, up 174, value 113, icon 49
        std::vector<std::string> asked;
    };
    const Case cases[] = {
        {"SEW_STITCH_DENSITY", 1.0F, 299, 174, {}},
        {"SEW_STITCH_DENSITY", 1.0F, 299, 227, {"SEW_STITCH_DENSITY=0.95"}},
        {"SEW_STITCH_DENSITY", 0.4F, 299, 113, {}},
        {"SEW_STITCH_DENSITY", 0.6F, 299, 113, {"SEW_STITCH_DENSITY=0.4"}},
        {"SEW_ELONGATION_SIZE_FACTOR", 1.0F, 368, 173, {"SEW_ELONGATION_SIZE_FACTOR=1.01"}},
        {"SEW_ELONGATION_SIZE_FACTOR", 1.0F, 368, 113, {}},
        {"SEW_ELONGATION_SIZE_FACTOR", 1.25F, 368, 113, {"SEW_ELONGATION_SIZE_FACTOR=1"}},
        {"SEW_ELONGATION_SIZE_FACTOR", 2.5F, 368, 49, {"SEW_ELONGATION_SIZE_FACTOR=3"}},
        {"SEW_ELONGATION_SIZE_FACTOR", 5.0F, 368, 49, {"SEW_ELONGATION_SIZE_FACTOR=1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.from) + " at " + std::to_string(c.y));
        set("SEW_STITCH_DENSITY", 0.4F);
        set("SEW_ELONGATION_SIZE_FACTOR", 1.0F);
        set(c.name, c.from);
        touch(c.x, c.y);
        EXPECT_EQ(asked(), c.asked);
    }
    // The elongation's value button: disabled at the default, enabled and selected off it.
    set("SEW_ELONGATION_SIZE_FACTOR", 1.0F);
    EXPECT_EQ(states("screen20", "0.4.3"), "--");
    set("SEW_ELONGATION_SIZE_FACTOR", 1.01F);
    EXPECT_EQ(states("screen20", "0.4.3"), "ES");
    // The factor in percent above its unit: 125 on the enabled value button.
    set("SEW_STITCH_DENSITY", 0.4F);
    set("SEW_ELONGATION_SIZE_FACTOR", 1.25F);
    EXPECT_TRUE(matches("CUIWinSewing-screen20-125"));
    // The slider's strip from its top edge to below its bottom: the maximum, then the minimum.
    ASSERT_TRUE(onUi([&] {
        screen->press(433, 120);
        screen->move(433, 10);
        screen->move(433, 268);
        screen->release(433, 268);
    }));
    const std::vector<std::string> dragged = asked();
    ASSERT_EQ(dragged.size(), 3U);
    EXPECT_EQ(dragged[1], "SEW_ELONGATION_SIZE_FACTOR=5");
    EXPECT_EQ(dragged[2], "SEW_ELONGATION_SIZE_FACTOR=1");
}
