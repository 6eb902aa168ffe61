// The sewing window's attribute models over the parameters as the parameter service reports
// them, on the real UI thread: whether any stitch attribute is changed (tolerances, the pressure
// with and without a controller, the settings that count only in some modes), whether a feed
// balance is changed, whether the pattern is a darning stitch, and their single instances.
#include "ui/UICSew/CUICSewModelAttributesChanged.h"
#include "parameters/testsupport/ChangeRequests.h"
#include "ui/UICSew/CUICSewModelBalanceFFYFFXUFY.h"
#include "ui/UICSew/CUICSewModelIsDarningStitch.h"
#include "ui/UICSew/CUICSewModelRecommendedPresserFootAlert.h"

#include "machine/MACI/CMsgMACSystemModeChanged.h"
#include "parameters/PARI/CMsgPARChangeParameter.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "parameters/PARI/CVariant.h"
#include "ui/UICUtil/tests/UicUtilParameterSupport.h"
#include "ui/UICUtil/tests/UicUtilTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using Attributes = UICSew::CUICSewModelAttributesChanged;
using Balance = UICSew::CUICSewModelBalanceFFYFFXUFY;
using Darning = UICSew::CUICSewModelIsDarningStitch;
using uicutiltest::nullParameter;
using uicutiltest::tempParameter;

// A parameter with a DEFAULT value and, when given, a TEMP value over it.
template <class Value>
PARI::ParameterConstPtr sewAttrParam(std::uint16_t id, Value byDefault, std::optional<Value> current = std::nullopt)
{
    // Both arguments take part in deducing Value, so callers spell out the type on each side, as
    // in 0.5F with std::optional<float>(0.5F); a bare second value would not deduce.
    PARI::ParameterPtr parameter(new PARI::CParameter(id, PARI::VariantPtr(new PARI::CVariant(byDefault))));
    if (current) {
        // Without a current value the parameter carries its DEFAULT alone, which the last darning
        // case relies on.
        parameter->setTempValue(PARI::VariantPtr(new PARI::CVariant(*current)));
    }
    return PARI::ParameterConstPtr(parameter);
}

// Something that controls the presser-foot pressure: it takes the change requests of it.
class SewAttrPressureControl : public partest::ChangeRequests {
public:
    // The object's mere existence is what makes the pressure count as controlled, so tests switch
    // that state by creating and deleting it.
    SewAttrPressureControl() : partest::ChangeRequests({Attributes::kPresserFootPressure}) {}
};

// Models are created, asked and released inside onUi, and messages are sent there too. The test
// body only waits for the result, so locals captured by reference stay alive while the UI thread
// uses them.
class SewAttributeModels : public uicutiltest::ModelFixture {
protected:
    void TearDown() override
    {
        // Normally the test has already deleted the control and this deletes null. It matters when
        // an ASSERT ends the test early, and it has to come before the base class takes down what
        // onUi runs on.
        EXPECT_TRUE(onUi([this] { delete pressureControl; }));
        uicutiltest::ModelFixture::TearDown();
    }
    void announce(const PARI::ParameterConstPtr& parameter)
    {
        // A failing ASSERT leaves only this helper, not the calling test, which goes on with its
        // next statement.
        ASSERT_TRUE(onUi([&] { PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender().send(parameter); }));
        // Waiting here lets the model hear of the parameter before the caller compares counts or
        // values.
        ASSERT_TRUE(settle());
    }
    void systemMode(std::int32_t runMode, std::int32_t subMode)
    {
        ASSERT_TRUE(
            onUi([&] { MACI::CMsgMACSystemModeChanged::CMsgMACSystemModeChangedSender().send(runMode, subMode); }));
        ASSERT_TRUE(settle());
        // The mode is read back so that a case does not run in the sub-mode of the one before.
        // Only the sub-mode is compared, as it is what the cases vary; the run mode passed is 6
        // throughout.
        std::int32_t run = 0;
        std::int32_t sub = 0;
        MACI::CMsgMACSystemModeChanged::getCurrentSystemMode(run, sub);
        ASSERT_EQ(sub, subMode);
    }
    template <class Answer>
    Answer ask(const std::function<Answer()>& question)
    {
        // A function that returns a value cannot use ASSERT_TRUE, hence the EXPECT_TRUE below. If
        // the call does not run, the caller gets the value-initialized answer, which is false for
        // bool.
        Answer answer{};
        EXPECT_TRUE(onUi([&] { answer = question(); }));
        return answer;
    }

    // Owned by the fixture, and created and deleted on the UI thread. Null means that nothing
    // controls the pressure.
    SewAttrPressureControl* pressureControl = nullptr;
};

// Every attribute at its default, single mode, no user settings.
void sewAttrBaseline(const std::function<void(const PARI::ParameterConstPtr&)>& announce)
{
    // The value itself does not matter, only that DEFAULT and TEMP are equal: 0.5 against 0.5 is a
    // difference of 0, so none of these counts as changed.
    for (std::uint16_t id :
         {Attributes::kStitchPlateWidth, Attributes::kSiblingIndex, Attributes::kBalanceX, Attributes::kBalanceY,
          Attributes::kPresserFootPressure, Attributes::kNeedleWidth, Attributes::kThreadTension,
          Attributes::kElongationFactor, Attributes::kSkipStitchesCount, Attributes::kCuttingSpaceWidth,
          Attributes::kElongationSizeFactor, Attributes::kStitchDensity, Attributes::kOffsetX}) {
        announce(sewAttrParam(id, 0.5F, std::optional<float>(0.5F)));
    }
    for (std::uint16_t id : {Attributes::kStitchPlateName, Attributes::kNeedleName}) {
        announce(sewAttrParam(id, std::string("Standard"), std::optional<std::string>("Standard")));
    }
    for (std::uint16_t id :
         {Attributes::kPermanentReverseY, Attributes::kBackStepping, Attributes::kMirrorHorizontal,
          Attributes::kMirrorVertical, Attributes::kInsertSecuringStitches, Attributes::kHasUserSettings}) {
        announce(sewAttrParam(id, false, std::optional<bool>(false)));
    }
    // A repeat count of 1 is the default here, so the later cases use 3 to differ from it.
    for (std::uint16_t id : {Attributes::kPatternRepeatCount, Attributes::kCombinationRepeatCount}) {
        announce(sewAttrParam(id, std::int32_t{1}, std::optional<std::int32_t>(1)));
    }
    // The mode gets an explicit false rather than no value, because a mode without a value is
    // neither single nor combination and would switch off the rules that depend on it.
    announce(tempParameter(Attributes::kModeIsCombination, false));
}

// One model instance lives through the whole table. Each case resets the parameters, sets the
// sub-mode and the pressure control, announces its own changes and then compares the model's
// answer.
TEST_F(SewAttributeModels, AttributesCountAsChangedByTheirOwnRules)
{
    Attributes* model = nullptr;
    ASSERT_TRUE(onUi([&] {
        model = Attributes::getInstance();
        // This reference keeps the single instance alive between the separate onUi calls; it is
        // given back after the last case.
        model->addRef();
    }));
    const auto number = [](std::uint16_t id, float byDefault, float current) {
        return sewAttrParam(id, byDefault, std::optional<float>(current));
    };
    const auto flag = [](std::uint16_t id, bool current) {
        return sewAttrParam(id, false, std::optional<bool>(current));
    };
    const auto count = [](std::uint16_t id, std::int32_t current) {
        return sewAttrParam(id, std::int32_t{1}, std::optional<std::int32_t>(current));
    };
    const auto name = [](std::uint16_t id, const char* current) {
        return sewAttrParam(id, std::string("Standard"), std::optional<std::string>(current));
    };
    struct Case {
        const char* what;
        // Announced in this order on top of the baseline. An announced parameter replaces the
        // baseline one whole, DEFAULT included, which is how a case can take a default away.
        std::vector<PARI::ParameterConstPtr> changes;
        bool pressureControlled;
        // Sent together with run mode 6.
        std::int32_t subMode;
        // The expected isSelected(), which is how the model reports a changed attribute.
        bool changed;
    };
    // The numeric cases sit on both sides of each limit. Tension 0.5 to 0.50005 stays below
    // 0.0001, while 0.501 is over it. Pressure 40 to 35 is exactly 5 away and still tolerated, 46
    // is 6 away and counts. The same step from 40 to 44 is unchanged when free and changed when
    // controlled.
    const Case cases[] = {
        {"all at their defaults", {}, false, 0, false},
        // Numbers count from a difference of 0.0001 on.
        {"tension 0.00005 away", {number(Attributes::kThreadTension, 0.5F, 0.50005F)}, false, 0, false},
        {"tension 0.001 away", {number(Attributes::kThreadTension, 0.5F, 0.501F)}, false, 0, true},
        {"stitch plate width", {number(Attributes::kStitchPlateWidth, 5.5F, 9.0F)}, false, 0, true},
        {"sibling index", {number(Attributes::kSiblingIndex, 0.0F, 1.0F)}, false, 0, true},
        {"balance X", {number(Attributes::kBalanceX, 0.0F, -0.3F)}, false, 0, true},
        {"balance Y", {number(Attributes::kBalanceY, 0.0F, 0.3F)}, false, 0, true},
        {"needle width", {number(Attributes::kNeedleWidth, 0.0F, 0.1F)}, false, 0, true},
        {"elongation", {number(Attributes::kElongationFactor, 1.0F, 2.0F)}, false, 0, true},
        {"skipped stitches", {number(Attributes::kSkipStitchesCount, 0.0F, 2.0F)}, false, 0, true},
        {"cutting space", {number(Attributes::kCuttingSpaceWidth, 1.0F, 1.5F)}, false, 0, true},
        {"elongation size", {number(Attributes::kElongationSizeFactor, 1.0F, 1.2F)}, false, 0, true},
        {"density", {number(Attributes::kStitchDensity, 0.4F, 0.3F)}, false, 0, true},
        {"offset", {number(Attributes::kOffsetX, 0.0F, 1.0F)}, false, 0, true},
        {"stitch plate name", {name(Attributes::kStitchPlateName, "Straight")}, false, 0, true},
        {"needle name", {name(Attributes::kNeedleName, "Jeans 100")}, false, 0, true},
        {"permanent reverse", {flag(Attributes::kPermanentReverseY, true)}, false, 0, true},
        {"back stepping", {flag(Attributes::kBackStepping, true)}, false, 0, true},
        {"mirrored sideways", {flag(Attributes::kMirrorHorizontal, true)}, false, 0, true},
        {"mirrored lengthways", {flag(Attributes::kMirrorVertical, true)}, false, 0, true},
        // The pressure: 5.0 either way is tolerated unless something controls it.
        {"pressure 4 above, free", {number(Attributes::kPresserFootPressure, 40.0F, 44.0F)}, false, 0, false},
        {"pressure 5 below, free", {number(Attributes::kPresserFootPressure, 40.0F, 35.0F)}, false, 0, false},
        {"pressure 6 above, free", {number(Attributes::kPresserFootPressure, 40.0F, 46.0F)}, false, 0, true},
        {"pressure 4 above, controlled", {number(Attributes::kPresserFootPressure, 40.0F, 44.0F)}, true, 0, true},
        // The pattern's own user settings count in single mode only.
        {"user settings in single mode", {flag(Attributes::kHasUserSettings, true)}, false, 0, true},
        {"user settings in combination mode",
         {flag(Attributes::kHasUserSettings, true), tempParameter(Attributes::kModeIsCombination, true)},
         false,
         0,
         false},
        {"user settings without a mode",
         {flag(Attributes::kHasUserSettings, true), nullParameter(Attributes::kModeIsCombination)},
         false,
         0,
         false},
        // Securing stitches are the stitch regulator's own in its sewing sub-modes.
        {"securing stitches while sewing", {flag(Attributes::kInsertSecuringStitches, true)}, false, 0, true},
        {"securing stitches, regulator free hand", {flag(Attributes::kInsertSecuringStitches, true)}, false, 5, false},
        {"securing stitches, regulator sewing", {flag(Attributes::kInsertSecuringStitches, true)}, false, 6, false},
        // Each repeat count belongs to its mode.
        {"pattern repeat in single mode", {count(Attributes::kPatternRepeatCount, 3)}, false, 0, true},
        {"pattern repeat in combination mode",
         {count(Attributes::kPatternRepeatCount, 3), tempParameter(Attributes::kModeIsCombination, true)},
         false,
         0,
         false},
        {"combination repeat in single mode", {count(Attributes::kCombinationRepeatCount, 3)}, false, 0, false},
        {"combination repeat in combination mode",
         {count(Attributes::kCombinationRepeatCount, 3), tempParameter(Attributes::kModeIsCombination, true)},
         false,
         0,
         true},
        {"repeat counts without a mode",
         {count(Attributes::kPatternRepeatCount, 3), count(Attributes::kCombinationRepeatCount, 3),
          nullParameter(Attributes::kModeIsCombination)},
         false,
         0,
         false},
        // Without a current or a default value a parameter counts as unchanged.
        {"tension without a default", {tempParameter(Attributes::kThreadTension, 0.9F)}, false, 0, false},
        {"tension without any value", {nullParameter(Attributes::kThreadTension)}, false, 0, false},
        {"needle name without a default",
         {tempParameter(Attributes::kNeedleName, std::string("Jeans 100"))},
         false,
         0,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Parameters keep their last announced value from case to case, so without this reset one
        // changed attribute would make the following cases report a change too.
        sewAttrBaseline([this](const PARI::ParameterConstPtr& parameter) { announce(parameter); });
        systemMode(6, c.subMode);
        ASSERT_TRUE(onUi([&] {
            // An existing control is kept if the next case wants one as well, so there is never a
            // second one registered for the same parameter.
            if (c.pressureControlled && pressureControl == nullptr) {
                pressureControl = new SewAttrPressureControl;
            } else if (!c.pressureControlled) {
                delete pressureControl;
                // Reset to null so that neither a later case nor TearDown deletes the object
                // again.
                pressureControl = nullptr;
            }
        }));
        // These come after the baseline, which would otherwise overwrite them.
        for (const PARI::ParameterConstPtr& change : c.changes) {
            announce(change);
        }
        EXPECT_EQ(ask<bool>([&] { return model->isSelected(); }), c.changed);
        // The model shows a change through isSelected() alone; isActive() stays false whether or
        // not something has changed.
        EXPECT_FALSE(ask<bool>([&] { return model->isActive(); }));
    }
    ASSERT_TRUE(onUi([&] { model->release(); }));
}

TEST_F(SewAttributeModels, TheAttributeModelTellsOfEachOfItsParametersAndHoldsTheFootAlertWhileItLives)
{
    Attributes* model = nullptr;
    uicutiltest::CountingObserver seen;
    ASSERT_TRUE(onUi([&] {
        model = Attributes::getInstance();
        model->addRef();
        // Asking for the instance adds no reference: the single release at the end balances the
        // addRef above, despite this second request.
        EXPECT_EQ(Attributes::getInstance(), model);
        model->addObserver(&seen);
        // The foot alert the window binds outlives its own last binding while the model lives.
        UICSew::CUICSewModelRecommendedPresserFootAlert* alert =
            UICSew::CUICSewModelRecommendedPresserFootAlert::getInstance();
        alert->addRef();
        // This drops the only reference taken here. The alert survives because the attribute model
        // holds one of its own; otherwise the calls below would reach an object that has already
        // ended.
        alert->release();
        EXPECT_EQ(alert->getTextProvider(), alert->getTextProvider());
        EXPECT_EQ(UICSew::CUICSewModelRecommendedPresserFootAlert::getInstance(), alert);
    }));
    // The ids are written as plain numbers instead of the model's constants, so a constant that
    // changes its number shows up as a missing notification.
    const std::uint16_t told[] = {
        67, 525, 226, 319, 534, 65,  34,  37,  183, 213, 14,  128, 56,
        23, 22,  160, 12,  13,  214, 520, 521, 102, 292, 101, 585, 562,
    };
    for (std::uint16_t id : told) {
        // Taken anew for each id, so a parameter that notifies twice fails just like one that does
        // not notify at all.
        const int before = seen.count;
        // The same integer serves for all ids, since only the notification is counted and not what
        // the model makes of the value.
        announce(tempParameter(id, std::int32_t{1}));
        EXPECT_EQ(seen.count, before + 1) << id;
    }
    const int before = seen.count;
    announce(tempParameter(std::uint16_t{408}, 0.5F));
    EXPECT_EQ(seen.count, before) << "not an attribute of the model";

    // The last release ends the model and the foot alert with it; the next request makes both anew.
    ASSERT_TRUE(onUi([&] {
        // The observer is a local of this test, so it is detached before the model is given up.
        model->removeObserver(&seen);
        model->release();
        Attributes* again = Attributes::getInstance();
        again->addRef();
        // The parameters announced above have a TEMP value but no default, so nothing counts as
        // changed. The pointers are not compared, because a new object may get the old address.
        EXPECT_FALSE(again->isSelected());
        again->release();
    }));
}

TEST_F(SewAttributeModels, TheBalanceModelShowsAnyChangedFeedBalance)
{
    Balance* model = nullptr;
    uicutiltest::CountingObserver seen;
    ASSERT_TRUE(onUi([&] {
        // Created directly rather than through a shared instance, yet still held and given up by
        // reference count, so there is no delete in this test.
        model = new Balance();
        model->addRef();
        model->addObserver(&seen);
        EXPECT_EQ(model->getValue(), 0.0F);
        EXPECT_FALSE(model->isVisible()) << "no balance has a value yet";
    }));
    const auto balance = [](std::uint16_t id, float byDefault, float current) {
        return sewAttrParam(id, byDefault, std::optional<float>(current));
    };
    struct Case {
        const char* what;
        std::vector<PARI::ParameterConstPtr> balances;
        // 1.0 when at least one balance differs from its default, otherwise 0.0.
        float value;
        // Depends on a balance having a value, not on a change: a TEMP of 0.4 without a default is
        // visible with the value 0.0.
        bool visible;
    };
    // There is no reset between these cases, so their order matters. The last one empties only Y
    // and expects an invisible model because the case before it has already left X and the upper Y
    // without a value.
    const Case cases[] = {
        {"Y unchanged, X changed",
         {balance(Balance::kBalanceY, 0.2F, 0.2F), balance(Balance::kBalanceX, 0.0F, 0.1F),
          balance(Balance::kBalanceUpperY, 0.0F, 0.0F)},
         1.0F,
         true},
        {"all at their defaults",
         {balance(Balance::kBalanceY, 0.2F, 0.2F), balance(Balance::kBalanceX, 0.0F, 0.0F),
          balance(Balance::kBalanceUpperY, 0.0F, 0.0F)},
         0.0F,
         true},
        {"upper feed changed",
         {balance(Balance::kBalanceY, 0.2F, 0.2F), balance(Balance::kBalanceX, 0.0F, 0.0F),
          balance(Balance::kBalanceUpperY, 0.0F, -0.5F)},
         1.0F,
         true},
        // Without a default there is nothing to differ from.
        {"values without defaults",
         {tempParameter(Balance::kBalanceY, 0.4F), nullParameter(Balance::kBalanceX),
          nullParameter(Balance::kBalanceUpperY)},
         0.0F,
         true},
        {"no values", {nullParameter(Balance::kBalanceY)}, 0.0F, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int before = seen.count;
        for (const PARI::ParameterConstPtr& parameter : c.balances) {
            announce(parameter);
        }
        // One notification is due per announced parameter, even where the result stays the same:
        // three for the first four cases, one for the last.
        EXPECT_EQ(seen.count, before + static_cast<int>(c.balances.size()));
        ASSERT_TRUE(onUi([&] {
            EXPECT_EQ(model->getValue(), c.value);
            EXPECT_EQ(model->isSelected(), c.value != 0.0F);
            EXPECT_EQ(model->isVisible(), c.visible);
            // Holds for the invisible case as well, so visibility and being enabled are
            // independent here.
            EXPECT_TRUE(model->isEnabled());
        }));
    }
    ASSERT_TRUE(onUi([&] {
        model->removeObserver(&seen);
        model->release();
    }));
}

TEST_F(SewAttributeModels, TheDarningModelFollowsTheDarningLengthAndEndsWithItsLastReference)
{
    Darning* model = nullptr;
    uicutiltest::CountingObserver seen;
    ASSERT_TRUE(onUi([&] {
        model = Darning::getInstance();
        model->addRef();
        EXPECT_EQ(Darning::getInstance(), model);
        model->addObserver(&seen);
    }));
    struct Case {
        PARI::ParameterConstPtr length;
        float value;
    };
    // Any length makes it a darning stitch, whether it comes from a TEMP value of 12.0 or only
    // from a default of 8.0; no value gives 0.0. The last case has to leave a length behind, as
    // the check after the loop builds on it.
    const Case cases[] = {
        {tempParameter(Darning::kDarningLength, 12.0F), 1.0F},
        {nullParameter(Darning::kDarningLength), 0.0F},
        {sewAttrParam(Darning::kDarningLength, 8.0F), 1.0F},
    };
    for (const Case& c : cases) {
        const int before = seen.count;
        announce(c.length);
        EXPECT_EQ(seen.count, before + 1);
        ASSERT_TRUE(onUi([&] {
            EXPECT_EQ(model->getValue(), c.value);
            EXPECT_EQ(model->isSelected(), c.value != 0.0F);
        }));
    }
    ASSERT_TRUE(onUi([&] {
        model->removeObserver(&seen);
        model->release();
        Darning* again = Darning::getInstance();
        again->addRef();
        // Nothing has been announced since the new instance was requested, so it must have picked
        // up the 8.0 already reported and not just start from 0.0.
        EXPECT_EQ(again->getValue(), 1.0F);
        again->release();
    }));
}

} // namespace
