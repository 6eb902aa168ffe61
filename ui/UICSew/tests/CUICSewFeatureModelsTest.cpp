// The sewing screen's indicators over the parameters as the parameter service reports them: the
// manual segment feature with its dismissal, the length control, the beginning of the pattern or
// combination with the security circuit, the presser-foot warning, the recommended presser foot
// and the needle and stitch-plate selection.
#include "ui/UICSew/CUICSewModelHasLengthControlFeature.h"
#include "ui/UICSew/CUICSewModelIsManualSegmentFeatureActive.h"
#include "ui/UICSew/CUICSewModelPositionAtCombiBegin.h"
#include "ui/UICSew/CUICSewModelPresserFootWarning.h"
#include "ui/UICSew/CUICSewModelRecommendedPresserFootAlert.h"
#include "ui/UICSew/CUICSewModelSecuritySelected.h"

#include "drives/USSI/CMsgUSSSet.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "parameters/PARI/CVariant.h"
#include "ui/UICI/CUIParameters.h"
#include "ui/UICSew/CUICSewStitchSnapshot.h"
#include "ui/UICUtil/tests/UicUtilParameterSupport.h"
#include "ui/UICUtil/tests/UicUtilTestSupport.h"
#include "ui/UIF/models/IUIFTextProvider.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using UICSew::CUICSewModelHasLengthControlFeature;
using UICSew::CUICSewModelIsManualSegmentFeatureActive;
using UICSew::CUICSewModelPositionAtCombiBegin;
using UICSew::CUICSewModelPresserFootWarning;
using UICSew::CUICSewModelRecommendedPresserFootAlert;
using UICSew::CUICSewModelSecuritySelected;
using uicutiltest::nullParameter;
using uicutiltest::tempParameter;

// A parameter with a DEFAULT value and, when given, a TEMP value.
template <class Value>
PARI::ParameterConstPtr featureWithDefault(std::uint16_t id, Value byDefault, std::optional<Value> current)
{
    // The constructor puts byDefault into the DEFAULT layer; with no current value that is all the
    // parameter holds. Value is deduced from both arguments and has to be the same in both, so
    // callers pass std::string objects and not literals for names.
    PARI::ParameterPtr parameter(new PARI::CParameter(id, PARI::VariantPtr(new PARI::CVariant(byDefault))));
    if (current) {
        parameter->setTempValue(PARI::VariantPtr(new PARI::CVariant(*current)));
    }
    return PARI::ParameterConstPtr(parameter);
}

// The four thing models made with one parameter service and brought through create on the UI
// thread; each has an observer that counts its notifications.
class SewFeatureModels : public uicutiltest::ModelFixture {
protected:
    void SetUp() override
    {
        uicutiltest::ModelFixture::SetUp();
        ASSERT_TRUE(onUi([this] {
            parameters = new UICI::CUIParameters();
            manual = new CUICSewModelIsManualSegmentFeatureActive(parameters);
            length = new CUICSewModelHasLengthControlFeature(parameters);
            begin = new CUICSewModelPositionAtCombiBegin(parameters);
            warning = new CUICSewModelPresserFootWarning(parameters);
            // Without its parameter models each answers its neutral result.
            EXPECT_EQ(length->getValue(), 0.0F);
            EXPECT_FALSE(begin->isSelected());
            EXPECT_TRUE(manual->create());
            EXPECT_TRUE(length->create());
            EXPECT_TRUE(begin->create());
            EXPECT_TRUE(warning->create());
            // The observers are added after create, so whatever create itself reports is not
            // counted. The counts still grow with the announcements, which is why the tests
            // compare with a count taken earlier.
            manual->addObserver(&manualSeen);
            length->addObserver(&lengthSeen);
            begin->addObserver(&beginSeen);
            warning->addObserver(&warningSeen);
        }));
    }
    void TearDown() override
    {
        // The observers are members of the fixture and are taken off before the models end, so no
        // model is left with a pointer to them. The parameter service goes last because the models
        // were made with it.
        ASSERT_TRUE(onUi([this] {
            manual->removeObserver(&manualSeen);
            length->removeObserver(&lengthSeen);
            begin->removeObserver(&beginSeen);
            warning->removeObserver(&warningSeen);
            // The self references are the last: terminate deletes the models.
            manual->terminate();
            length->terminate();
            begin->terminate();
            warning->terminate();
            delete parameters;
        }));
        // The flag is static and would carry over into the next test; the test of the beginning
        // leaves it as its last case set it, which is true.
        UICSew::CUICSewStitchSnapshot::s_enhancedPreview = false;
        uicutiltest::ModelFixture::TearDown();
    }
    void announce(const PARI::ParameterConstPtr& parameter)
    {
        // The parameter goes out on the UI thread and settle then waits until the message has been
        // dealt with, so a check after announce sees its effect. ASSERT returns from this helper
        // alone.
        ASSERT_TRUE(onUi([&] { PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender().send(parameter); }));
        ASSERT_TRUE(settle());
    }
    void circuit(bool active)
    {
        ASSERT_TRUE(onUi([&] { USSI::CMsgUSSSet::CMsgUSSSetSender().send(active); }));
        ASSERT_TRUE(settle());
    }
    template <class Answer>
    Answer ask(const std::function<Answer()>& question)
    {
        // The question runs on the UI thread and its answer is carried back by reference. Answer
        // cannot be deduced from a lambda through std::function, so callers name the type
        // themselves; it starts as its zero value, which is what comes back if onUi fails.
        Answer answer{};
        EXPECT_TRUE(onUi([&] { answer = question(); }));
        return answer;
    }

    UICI::CUIParameters* parameters = nullptr;
    CUICSewModelIsManualSegmentFeatureActive* manual = nullptr;
    CUICSewModelHasLengthControlFeature* length = nullptr;
    CUICSewModelPositionAtCombiBegin* begin = nullptr;
    CUICSewModelPresserFootWarning* warning = nullptr;
    uicutiltest::CountingObserver manualSeen;
    uicutiltest::CountingObserver lengthSeen;
    uicutiltest::CountingObserver beginSeen;
    uicutiltest::CountingObserver warningSeen;
};

TEST_F(SewFeatureModels, theManualSegmentFeaturePrefersTaperingAndStaysDismissedUntilAParameterChanges)
{
    // An empty optional stands for a parameter that arrives without a value, which is not the same
    // input as false.
    struct Case {
        std::optional<bool> manualActive;
        std::optional<bool> tapering;
        float value;
    };
    // Tapering alone decides for 2; only without it does the manual feature give 1. So {true,
    // false} gives 1, {true, true} gives 2, and a missing value counts like false.
    const std::vector<Case> cases = {
        {std::nullopt, std::nullopt, 0.0F},
        {false, false, 0.0F},
        {true, std::nullopt, 1.0F},
        {true, false, 1.0F},
        {false, true, 2.0F},
        {true, true, 2.0F},
        {std::nullopt, true, 2.0F},
    };
    for (const Case& c : cases) {
        announce(c.manualActive
                     ? tempParameter(CUICSewModelIsManualSegmentFeatureActive::kManualIsActive, *c.manualActive)
                     : nullParameter(CUICSewModelIsManualSegmentFeatureActive::kManualIsActive));
        announce(c.tapering ? tempParameter(CUICSewModelIsManualSegmentFeatureActive::kTaperingIsActive, *c.tapering)
                            : nullParameter(CUICSewModelIsManualSegmentFeatureActive::kTaperingIsActive));
        EXPECT_EQ(ask<float>([this] { return manual->getValue(); }), c.value)
            << c.manualActive.value_or(false) << " " << c.tapering.value_or(false);
    }

    // Both active; the user dismisses it; other values are ignored.
    const int before = manualSeen.count;
    // The last case left tapering on, so the value is 2 here. Setting 1 neither notifies nor
    // changes it; 0 is the value that dismisses.
    ASSERT_TRUE(onUi([this] { manual->setValue(1.0F); }));
    EXPECT_EQ(manualSeen.count, before);
    EXPECT_EQ(ask<float>([this] { return manual->getValue(); }), 2.0F);
    ASSERT_TRUE(onUi([this] { manual->setValue(0.0F); }));
    EXPECT_EQ(manualSeen.count, before + 1);
    EXPECT_EQ(ask<float>([this] { return manual->getValue(); }), 0.0F);
    // Another parameter leaves it dismissed; a change of either of its own brings it back.
    announce(tempParameter(CUICSewModelHasLengthControlFeature::kLengthControlMode, 1));
    EXPECT_EQ(ask<float>([this] { return manual->getValue(); }), 0.0F);
    // The manual parameter arrives as false, yet the value returns to 2: the arrival ends the
    // dismissal, and tapering, still on from the cases, then decides.
    announce(tempParameter(CUICSewModelIsManualSegmentFeatureActive::kManualIsActive, false));
    EXPECT_EQ(ask<float>([this] { return manual->getValue(); }), 2.0F);
    ASSERT_TRUE(onUi([this] { manual->setValue(0.0F); }));
    // Tapering was true already. An announcement with the same value ends the dismissal too, so
    // the model goes by the arrival and not by a difference in value.
    announce(tempParameter(CUICSewModelIsManualSegmentFeatureActive::kTaperingIsActive, true));
    EXPECT_EQ(ask<float>([this] { return manual->getValue(); }), 2.0F);
}

TEST_F(SewFeatureModels, theLengthControlIsThereWithAnyValueAndTheStitchCounterOnlyNotifies)
{
    EXPECT_EQ(ask<float>([this] { return length->getValue(); }), 0.0F);
    // The mode 0 is included because it is a value like 2: the model asks whether the parameter
    // has a value, not what it is.
    for (std::int32_t mode : {0, 2}) {
        announce(tempParameter(CUICSewModelHasLengthControlFeature::kLengthControlMode, mode));
        EXPECT_EQ(ask<float>([this] { return length->getValue(); }), 1.0F) << mode;
    }
    const int before = lengthSeen.count;
    announce(tempParameter(CUICSewModelHasLengthControlFeature::kStitchCounterIsActive, true));
    EXPECT_EQ(lengthSeen.count, before + 1);
    EXPECT_EQ(ask<float>([this] { return length->getValue(); }), 1.0F);
    announce(nullParameter(CUICSewModelHasLengthControlFeature::kLengthControlMode));
    EXPECT_EQ(ask<float>([this] { return length->getValue(); }), 0.0F);
}

TEST_F(SewFeatureModels, theBeginningOfTheCombinationOrPatternFollowsTheElementIndexes)
{
    // pattern, segment and action are the current indexes, counted from 0; the two maxima are the
    // upper limits of their parameters, so a segmentMaximum of 0 means a pattern of one segment.
    struct Case {
        bool combination;
        bool enhanced;
        std::int32_t pattern;
        std::int32_t segment;
        std::int32_t action;
        std::int32_t actionMaximum;
        std::int32_t segmentMaximum;
        float scaleX;
        bool selected;
    };
    // The plain rule is segment 0 and action 0 or 1, with pattern 0 required in combination mode
    // alone. In single mode the enhanced preview adds a second way: action 2 of 2 with segment
    // maximum 0 and scale 0 is selected, while an action maximum of 3, a segment maximum of 1 or a
    // scale of 0.5 each undo it. The last case has all three against it and is still selected,
    // since action 1 meets the plain rule.
    const std::vector<Case> cases = {
        // Combination mode: the first two actions of the first segment of the first pattern.
        {true, false, 0, 0, 1, 9, 3, 0.0F, true},
        {true, false, 0, 0, 0, 9, 3, 0.0F, true},
        {true, false, 0, 0, 2, 9, 3, 0.0F, false},
        {true, false, 0, 1, 0, 9, 3, 0.0F, false},
        {true, false, 1, 0, 0, 9, 3, 0.0F, false},
        // The enhanced preview plays no part in combination mode.
        {true, true, 0, 0, 2, 2, 0, 0.0F, false},
        // Single mode: whatever the pattern index.
        {false, false, 3, 0, 1, 9, 3, 0.0F, true},
        {false, false, 0, 0, 2, 2, 0, 0.0F, false},
        // With the enhanced preview a short single-segment pattern counts as at its beginning...
        {false, true, 0, 0, 2, 2, 0, 0.0F, true},
        // ... but not with more actions or segments, or scaled sideways.
        {false, true, 0, 0, 2, 3, 0, 0.0F, false},
        {false, true, 0, 0, 2, 2, 1, 0.0F, false},
        {false, true, 0, 0, 2, 2, 0, 0.5F, false},
        {false, true, 0, 0, 1, 3, 1, 0.5F, true},
    };
    // The short-pattern case depends on the maxima, so the index parameters are built here with a
    // maximum of their own and with the current value in the TEMP layer.
    auto index = [](std::uint16_t id, std::int32_t value, std::int32_t maximum) {
        PARI::ParameterPtr parameter(new PARI::CParameter(id, PARI::VariantPtr(new PARI::CVariant(std::int32_t{0})),
                                                          PARI::VariantPtr(new PARI::CVariant(std::int32_t{0})),
                                                          PARI::VariantPtr(new PARI::CVariant(maximum))));
        parameter->setTempValue(PARI::VariantPtr(new PARI::CVariant(value)));
        return PARI::ParameterConstPtr(parameter);
    };
    for (const Case& c : cases) {
        // The flag is a static that no message announces, so it is set before the parameters; the
        // model then finds it in place whenever it works out its answer.
        UICSew::CUICSewStitchSnapshot::s_enhancedPreview = c.enhanced;
        announce(tempParameter(CUICSewModelPositionAtCombiBegin::kIsCombination, c.combination));
        announce(index(CUICSewModelPositionAtCombiBegin::kPatternIndex, c.pattern, 69));
        announce(index(CUICSewModelPositionAtCombiBegin::kSegmentIndex, c.segment, c.segmentMaximum));
        announce(index(CUICSewModelPositionAtCombiBegin::kActionIndex, c.action, c.actionMaximum));
        announce(tempParameter(CUICSewModelPositionAtCombiBegin::kScaleX, c.scaleX));
        EXPECT_EQ(ask<bool>([this] { return begin->isSelected(); }), c.selected)
            << (c.combination ? "combination" : "single") << (c.enhanced ? " enhanced" : "") << " pattern " << c.pattern
            << " segment " << c.segment << "/" << c.segmentMaximum << " action " << c.action << "/" << c.actionMaximum
            << " scale " << c.scaleX;
    }
}

TEST_F(SewFeatureModels, theSecurityCircuitHidesTheBeginningAndHoldsBackChanges)
{
    announce(tempParameter(CUICSewModelPositionAtCombiBegin::kIsCombination, true));
    for (std::uint16_t id :
         {CUICSewModelPositionAtCombiBegin::kPatternIndex, CUICSewModelPositionAtCombiBegin::kSegmentIndex,
          CUICSewModelPositionAtCombiBegin::kActionIndex}) {
        announce(tempParameter(id, std::int32_t{0}));
    }
    announce(tempParameter(CUICSewModelPositionAtCombiBegin::kScaleX, 0.0F));
    EXPECT_TRUE(ask<bool>([this] { return begin->isSelected(); }));

    int seen = beginSeen.count;
    circuit(true);
    EXPECT_EQ(beginSeen.count, ++seen);
    EXPECT_FALSE(ask<bool>([this] { return begin->isSelected(); }));
    // The index moves away and back to 0 while the circuit is active. Neither announcement may
    // reach the observer, and because the position ends where it began, the model must be selected
    // again after the release.
    announce(tempParameter(CUICSewModelPositionAtCombiBegin::kActionIndex, std::int32_t{5}));
    announce(tempParameter(CUICSewModelPositionAtCombiBegin::kActionIndex, std::int32_t{0}));
    EXPECT_EQ(beginSeen.count, seen) << "no change passed on while the circuit is active";
    circuit(false);
    EXPECT_EQ(beginSeen.count, ++seen);
    EXPECT_TRUE(ask<bool>([this] { return begin->isSelected(); }));
    // Changes pass again from here: action 4 lies beyond the first two, which gives one
    // notification and ends the selection.
    announce(tempParameter(CUICSewModelPositionAtCombiBegin::kActionIndex, std::int32_t{4}));
    EXPECT_EQ(beginSeen.count, ++seen);
    EXPECT_FALSE(ask<bool>([this] { return begin->isSelected(); }));
}

TEST_F(SewFeatureModels, thePresserFootWarningPutsTheUpperFeedBeforeAnUnrecognisedFoot)
{
    struct Case {
        std::optional<bool> footUpperFeed;
        std::optional<bool> upperFeedOn;
        std::optional<bool> recognised;
        std::optional<std::int32_t> warningLevel;
        std::int32_t level;
    };
    // Level 2 needs a foot known to be without upper feed, false and not merely missing, while the
    // feed is on. Otherwise level 1 needs recognised to be false and a warning level of at least
    // 1. So {missing, true, false, 2} gives 1 because the foot's feed is unknown, and a missing
    // recognised gives 0 even at warning level 1.
    const std::vector<Case> cases = {
        {std::nullopt, std::nullopt, std::nullopt, std::nullopt, 0},
        {false, true, true, 0, 2},
        // Also when the foot is not recognised.
        {false, true, false, 1, 2},
        {true, true, false, 1, 1},
        {false, false, false, 1, 1},
        {std::nullopt, true, false, 2, 1},
        {false, false, false, 0, 0},
        {false, false, true, 1, 0},
        {false, false, std::nullopt, 1, 0},
        {false, false, false, std::nullopt, 0},
    };
    auto optionalBool = [](std::uint16_t id, std::optional<bool> value) {
        return value ? tempParameter(id, *value) : nullParameter(id);
    };
    for (const Case& c : cases) {
        announce(optionalBool(CUICSewModelPresserFootWarning::kFootUpperFeed, c.footUpperFeed));
        announce(optionalBool(CUICSewModelPresserFootWarning::kUpperFeedActivated, c.upperFeedOn));
        announce(optionalBool(CUICSewModelPresserFootWarning::kFootRecognized, c.recognised));
        announce(c.warningLevel ? tempParameter(CUICSewModelPresserFootWarning::kWarningLevel, *c.warningLevel)
                                : nullParameter(CUICSewModelPresserFootWarning::kWarningLevel));
        // The checks run on the UI thread as a group. SCOPED_TRACE sits inside the lambda because
        // googletest keeps its traces per thread.
        ASSERT_TRUE(onUi([&] {
            SCOPED_TRACE(testing::Message() << c.footUpperFeed.value_or(false) << c.upperFeedOn.value_or(false)
                                            << c.recognised.value_or(false) << c.warningLevel.value_or(-1));
            EXPECT_EQ(warning->getValue(), static_cast<float>(c.level));
            EXPECT_EQ(warning->isActive(), c.level == 2);
            EXPECT_EQ(warning->isSelected(), c.level == 1);
        }));
    }
}

TEST_F(SewFeatureModels, theWarningLevelIsWorkedOutAtCreate)
{
    announce(tempParameter(CUICSewModelPresserFootWarning::kFootUpperFeed, false));
    announce(tempParameter(CUICSewModelPresserFootWarning::kUpperFeedActivated, true));
    ASSERT_TRUE(onUi([this] {
        // This model is made after both announcements, so no message reaches it. It has to take
        // the values from the parameter service during create to be active at once.
        auto* late = new CUICSewModelPresserFootWarning(parameters);
        EXPECT_TRUE(late->create());
        EXPECT_TRUE(late->isActive());
        late->terminate();
    }));
}

// The alert and the security model follow the last delivered values directly.
class SewFootAndSecurity : public uicutiltest::ModelFixture {
protected:
    void announce(const PARI::ParameterConstPtr& parameter)
    {
        ASSERT_TRUE(onUi([&] { PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender().send(parameter); }));
        ASSERT_TRUE(settle());
    }
    template <class Value>
    void announceOptional(std::uint16_t id, const std::optional<Value>& value)
    {
        announce(value ? tempParameter(id, *value) : nullParameter(id));
    }
    bool selectedOnUi(UIF::CUIFPresentationModel* model)
    {
        bool selected = false;
        EXPECT_TRUE(onUi([&] { selected = model->isSelected(); }));
        return selected;
    }
};

TEST_F(SewFootAndSecurity, theRecommendedFootAcceptsItsCVariantAndItsAlternatives)
{
    using Alert = CUICSewModelRecommendedPresserFootAlert;
    // state 0 means the foot in place is accepted, 1 that it is one of the alternatives, 2 that it
    // raises the alert; text is the foot name after normalising, not the name as announced.
    struct Case {
        std::optional<bool> regulatorFoot;
        std::optional<std::string> name;
        std::optional<std::string> recommendation;
        std::optional<std::string> alternatives;
        std::int32_t state;
        const char* text;
    };
    // Longer than the 51 characters that are kept, so the pair of cases at the end of the table
    // shows the cut name being compared: against the full 60 characters it fails with state 2,
    // against 51 it matches with state 0.
    const std::string longName(60, 'X');
    // The alternatives count when the recommendation does not match; their pieces are trimmed and
    // compared as whole names under the same C rule. Foot 4C against "3C, 4 ,5" meets the piece 4,
    // the same foot, hence state 1; 40C merely begins with a 4 and gives state 2. Without a
    // recommendation 4C is accepted although the alternatives name 7.
    const std::vector<Case> cases = {
        {std::nullopt, std::nullopt, std::string("1C"), std::nullopt, 2, ""},
        {std::nullopt, std::string("1C"), std::string("1C"), std::nullopt, 0, "1C"},
        // A name with C and a recommendation without it are the same foot, and the other way round.
        {std::nullopt, std::string("2C"), std::string("2"), std::nullopt, 0, "2C"},
        {std::nullopt, std::string("2"), std::string("2C"), std::nullopt, 0, "2"},
        // A last N is dropped from the name.
        {std::nullopt, std::string("3N"), std::string("3C"), std::nullopt, 0, "3"},
        // A family name stands for the standard foot.
        {std::nullopt, std::string("FAMILY_A"), std::string("1"), std::nullopt, 0, "1C"},
        {std::nullopt, std::string("FAMILY_A"), std::string("5"), std::nullopt, 2, "1C"},
        {std::nullopt, std::string("4C"), std::nullopt, std::string("7"), 0, "4C"},
        {std::nullopt, std::string("4C"), std::string("20C"), std::nullopt, 2, "4C"},
        {std::nullopt, std::string("4C"), std::string("20C"), std::string("3C, 4 ,5"), 1, "4C"},
        {std::nullopt, std::string("4"), std::string("20C"), std::string(" 4C"), 1, "4"},
        {std::nullopt, std::string("4C"), std::string("20C"), std::string("3C,40C,5"), 2, "4C"},
        // An empty name names no foot, and an empty piece of the list matches nothing.
        {std::nullopt, std::string(""), std::string("20C"), std::string("3C,,5"), 2, ""},
        // A stitch-regulator foot in place never alerts.
        {true, std::string("4C"), std::string("20C"), std::nullopt, 0, ""},
        {false, std::string("4C"), std::string("20C"), std::nullopt, 2, "4C"},
        // A name longer than the buffer is cut to 51 characters.
        {std::nullopt, longName, longName, std::nullopt, 2, "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX"},
        {std::nullopt, longName, std::string(51, 'X'), std::nullopt, 0,
         "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX"},
    };
    Alert* alert = nullptr;
    uicutiltest::CountingObserver seen;
    ASSERT_TRUE(onUi([&] {
        alert = Alert::getInstance();
        EXPECT_EQ(Alert::getInstance(), alert);
        alert->addRef();
        alert->addObserver(&seen);
        EXPECT_TRUE(alert->isActive()) << "no foot name yet";
    }));
    for (const Case& c : cases) {
        // The four parameters are announced for each case, empty ones too, so nothing of the
        // previous case stays in the alert. The checks wait for the fourth, as the states in
        // between mix two cases.
        announceOptional(Alert::kRegulatorFootIn, c.regulatorFoot);
        announceOptional(Alert::kFootName, c.name);
        announceOptional(Alert::kRecommendation, c.recommendation);
        announceOptional(Alert::kAlternatives, c.alternatives);
        ASSERT_TRUE(onUi([&] {
            SCOPED_TRACE(testing::Message()
                         << c.name.value_or("(none)") << " for " << c.recommendation.value_or("(none)") << " / "
                         << c.alternatives.value_or("(none)"));
            EXPECT_EQ(alert->getState(), c.state);
            EXPECT_EQ(alert->isActive(), c.state == 2);
            EXPECT_EQ(alert->isSelected(), c.state == 1);
            EXPECT_STREQ(alert->getTextProvider()->getText(), c.text);
        }));
    }
    const int changes = seen.count;
    // Each of the four announcements notifies once even when its value is the same as before: 17
    // cases make 68 notifications.
    EXPECT_EQ(changes, static_cast<int>(cases.size()) * 4);
    ASSERT_TRUE(onUi([&] {
        alert->removeObserver(&seen);
        alert->release();
        // The last reference ends it; the next request makes a new one, which reads the last values.
        Alert* again = Alert::getInstance();
        again->addRef();
        // No announcement follows the making of the new instance, so its state 0 and its cut name
        // come from the last case alone.
        EXPECT_EQ(again->getState(), 0);
        EXPECT_STREQ(again->getFootName(), cases.back().text);
        again->release();
    }));
}

TEST_F(SewFootAndSecurity, aNeedleOrStitchPlateOtherThanTheDefaultIsSelected)
{
    using Security = CUICSewModelSecuritySelected;
    struct Case {
        std::optional<float> plateWidth;
        std::optional<float> needleWidth;
        std::optional<std::string> plateName;
        std::optional<std::string> needleName;
        bool selected;
    };
    // The current value of each of the four is compared with its own default, and one difference
    // is enough: 5.5 against 9.0 selects with the rest at their defaults. In the first case there
    // are no current values, so the defaults hold and nothing differs.
    const std::vector<Case> cases = {
        {std::nullopt, std::nullopt, std::nullopt, std::nullopt, false},
        {9.0F, 0.0F, std::string("Standard"), std::string("80"), false},
        {5.5F, 0.0F, std::string("Standard"), std::string("80"), true},
        {9.0F, 2.0F, std::string("Standard"), std::string("80"), true},
        // A needle width equal to its default with another stitch plate.
        {9.0F, 0.0F, std::string("Straight"), std::string("80"), true},
        {9.0F, 0.0F, std::string("Standard"), std::string("Twin"), true},
    };
    Security* security = nullptr;
    uicutiltest::CountingObserver seen;
    ASSERT_TRUE(onUi([&] {
        security = new Security();
        security->addRef();
        security->addObserver(&seen);
    }));
    for (const Case& c : cases) {
        announce(featureWithDefault(Security::kStitchPlateWidth, 9.0F, c.plateWidth));
        announce(featureWithDefault(Security::kNeedleWidth, 0.0F, c.needleWidth));
        announce(featureWithDefault(Security::kStitchPlateName, std::string("Standard"), c.plateName));
        announce(featureWithDefault(Security::kNeedleName, std::string("80"), c.needleName));
        EXPECT_EQ(selectedOnUi(security), c.selected)
            << c.plateWidth.value_or(-1) << " " << c.needleWidth.value_or(-1) << " " << c.plateName.value_or("(none)")
            << " " << c.needleName.value_or("(none)");
    }
    // As with the alert, each announcement notifies once whether or not the answer changes: 6
    // cases with 4 announcements make 24.
    EXPECT_EQ(seen.count, static_cast<int>(cases.size()) * 4);

    // Without a DEFAULT layer a value counts for nothing.
    announce(featureWithDefault(Security::kNeedleName, std::string("80"), std::optional<std::string>()));
    EXPECT_FALSE(selectedOnUi(security));
    // The needle name has just been put back to its default, for Twin from the last case would
    // keep the model selected. Now 3.0 arrives with no default to differ from, so it does not
    // select.
    announce(tempParameter(Security::kStitchPlateWidth, 3.0F));
    EXPECT_FALSE(selectedOnUi(security));
    ASSERT_TRUE(onUi([&] {
        security->removeObserver(&seen);
        security->release();
    }));
}

} // namespace
