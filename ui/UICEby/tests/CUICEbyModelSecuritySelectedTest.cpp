// The safety hint of the embroidery windows over the stitch plate, the needle and the cutting
// step, as the parameter service announces them.
#include "ui/UICEby/CUICEbyModelSecuritySelected.h"

#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CVariant.h"
#include "ui/UICUtil/tests/UicUtilParameterSupport.h"
#include "ui/UICUtil/tests/UicUtilTestSupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using UICEby::CUICEbyModelSecuritySelected;

// The needle with its DEFAULT name "80" and, when given, a TEMP name.
PARI::ParameterConstPtr hintNeedle(std::optional<std::string> current)
{
    // The value given to the constructor is the DEFAULT one. Without a TEMP value on top of it the
    // needle counts as unchanged.
    PARI::ParameterPtr parameter(new PARI::CParameter(CUICEbyModelSecuritySelected::kNeedleName,
                                                      PARI::VariantPtr(new PARI::CVariant(std::string("80")))));
    if (current) {
        parameter->setTempValue(PARI::VariantPtr(new PARI::CVariant(*current)));
    }
    return PARI::ParameterConstPtr(parameter);
}

// The hint is made, fed, asked and released on the UI thread through onUi(). The tests drive it
// with parameter messages alone, and "seen" counts how often it tells its observers.
class EbySecurityHint : public uicutiltest::ModelFixture {
protected:
    void SetUp() override
    {
        // The base comes first, because the onUi() call below relies on what it sets up.
        uicutiltest::ModelFixture::SetUp();
        ASSERT_TRUE(onUi([this] {
            hint = new CUICEbyModelSecuritySelected;
            hint->addRef();
            hint->addObserver(&seen);
        }));
    }
    void TearDown() override
    {
        // The reverse of SetUp: the observer goes before the reference, and the base is taken down
        // last because onUi() is still needed here.
        ASSERT_TRUE(onUi([this] {
            hint->removeObserver(&seen);
            hint->release();
        }));
        uicutiltest::ModelFixture::TearDown();
    }
    void announce(const PARI::ParameterConstPtr& parameter)
    {
        ASSERT_TRUE(onUi([&] { PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender().send(parameter); }));
    }
    bool selected()
    {
        bool answer = false;
        // The answer is carried out through a captured variable. EXPECT is used because the
        // function returns a value, which a fatal assertion does not allow.
        EXPECT_TRUE(onUi([&] { answer = hint->isSelected(); }));
        return answer;
    }

    CUICEbyModelSecuritySelected* hint = nullptr;
    uicutiltest::CountingObserver seen;
};

TEST_F(EbySecurityHint, refusesPlatesThatEmbroideryDoesNotAllowAndAChangedNeedle)
{
    using Hint = CUICEbyModelSecuritySelected;
    // An empty optional means different things: for the plate and the cutting step a parameter
    // without a value is sent, for the needle one that has only its default.
    struct Case {
        std::optional<std::string> plate;
        std::optional<std::int32_t> cutting;
        std::optional<std::string> needle;
        bool selected;
    };
    // A selected hint means that something is refused. "ZZ0" passes without a cutting value and
    // with 0 but not with 2, whereas "STEP_CUT" passes with 2 as well. "Standard" is refused even
    // with the default needle, and the needle "Twin" is refused whatever the plate.
    const std::vector<Case> cases = {
        // No plate yet: only the needle counts.
        {std::nullopt, std::nullopt, std::nullopt, false},
        {std::nullopt, std::nullopt, std::string("80"), false},
        {std::nullopt, std::nullopt, std::string("Twin"), true},
        // "ZZ0" is allowed only without a cutting step.
        {std::string("ZZ0"), std::nullopt, std::string("80"), false},
        {std::string("ZZ0"), 0, std::string("80"), false},
        {std::string("ZZ0"), 2, std::string("80"), true},
        {std::string("STEP_CUT"), std::nullopt, std::string("80"), false},
        {std::string("STEP_CUT"), 2, std::string("80"), false},
        {std::string("CUT"), 1, std::string("80"), false},
        {std::string("Standard"), std::nullopt, std::string("80"), true},
        // An allowed plate with a changed needle.
        {std::string("ZZ0"), std::nullopt, std::string("Twin"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plate.value_or("(no plate)") + " cutting " +
                     (c.cutting ? std::to_string(*c.cutting) : std::string("(none)")) + " needle " +
                     c.needle.value_or("(default)"));
        // The hint lives through all the cases, so each row announces all three parameters.
        // Sending an empty plate, rather than nothing, is what clears the plate of the row before.
        announce(c.plate ? uicutiltest::tempParameter(Hint::kStitchPlateName, *c.plate)
                         : uicutiltest::nullParameter(Hint::kStitchPlateName));
        announce(c.cutting ? uicutiltest::tempParameter(Hint::kUseCuttingTool, *c.cutting)
                           : uicutiltest::nullParameter(Hint::kUseCuttingTool));
        announce(hintNeedle(c.needle));
        EXPECT_EQ(selected(), c.selected);
    }
    // Each announcement notifies once, whether or not the answer changed: 11 cases with three
    // parameters each make 33.
    EXPECT_EQ(seen.count, static_cast<int>(cases.size()) * 3);
}

TEST_F(EbySecurityHint, aPlateNameThatIsNoStringLeavesOnlyTheNeedleRule)
{
    // An integer in place of a name counts as no plate at all. It is not handled like an unknown
    // name, which would be refused even with needle "80".
    announce(uicutiltest::tempParameter(CUICEbyModelSecuritySelected::kStitchPlateName, 7));
    announce(hintNeedle(std::string("80")));
    EXPECT_FALSE(selected());
    announce(hintNeedle(std::string("Twin")));
    EXPECT_TRUE(selected());
}

TEST_F(EbySecurityHint, otherParametersDoNotMakeTheObserversAsk)
{
    // A plate name that would be refused, sent under a number the hint does not follow. It must
    // neither notify nor be taken for the plate.
    announce(uicutiltest::tempParameter(std::uint16_t{524}, std::string("Standard")));
    announce(uicutiltest::tempParameter(std::uint16_t{366}, 1));
    // Settling first gives a late notification the chance to arrive; a count of 0 read too early
    // would prove nothing.
    EXPECT_TRUE(settle());
    EXPECT_EQ(seen.count, 0);
    // The counterpart to the zero above: a parameter the hint follows does reach the observer, so
    // the silence was not due to a broken connection.
    announce(uicutiltest::tempParameter(CUICEbyModelSecuritySelected::kUseCuttingTool, 1));
    EXPECT_TRUE(settle());
    EXPECT_EQ(seen.count, 1);
}

} // namespace
