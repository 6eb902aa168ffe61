// The stitch length and width models over the scale parameters as the parameter service reports
// them: the texts with their rounding, the width class of machine and presser foot, and a width
// beyond the class.
#include "ui/UICSew/CUICSewModelStitchLength.h"
#include "ui/UICSew/CUICSewModelStitchWidth.h"

#include "parameters/PARI/CVariant.h"
#include "ui/UICI/CUIParameters.h"
#include "ui/UICSew/tests/UicSewTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using UICSew::CUICSewModelStitchLength;
using UICSew::CUICSewModelStitchWidth;
using uicutiltest::tempParameter;

// A number with a TEMP value and limits.
PARI::ParameterConstPtr modelLimited(std::uint16_t id, float value, float minimum, float maximum)
{
    PARI::ParameterPtr parameter(new PARI::CParameter(id, PARI::VariantPtr(),
                                                      PARI::VariantPtr(new PARI::CVariant(minimum)),
                                                      PARI::VariantPtr(new PARI::CVariant(maximum))));
    parameter->setTempValue(PARI::VariantPtr(new PARI::CVariant(value)));
    return PARI::ParameterConstPtr(parameter);
}

// The machine's sideways range is a number whose limits are the needle's reach; the presser
// foot's is a vector (from, to).
PARI::ParameterConstPtr modelMachineRange(double width)
{
    const auto half = static_cast<float>(width / 2);
    return modelLimited(CUICSewModelStitchWidth::kMachineRangeX, 0.0F, -half, half);
}

PARI::ParameterConstPtr modelFootRange(double width)
{
    return tempParameter(CUICSewModelStitchWidth::kPresserFootWidthRange, std::vector<double>{-width / 2, width / 2});
}

class SewStitchModels : public uicsewtest::SewFixture {
protected:
    void SetUp() override
    {
        uicsewtest::SewFixture::SetUp();
        ASSERT_TRUE(onUi([this] {
            parameters = new UICI::CUIParameters();
            length = new CUICSewModelStitchLength(parameters);
            width = new CUICSewModelStitchWidth(parameters);
            EXPECT_FALSE(length->isSelected()) << "no adapters before create";
            EXPECT_FALSE(width->isVisible());
            EXPECT_TRUE(length->create());
            EXPECT_TRUE(width->create());
            width->addObserver(&widthObserver);
        }));
    }
    void TearDown() override
    {
        ASSERT_TRUE(onUi([this] {
            width->removeObserver(&widthObserver);
            // The self references are the last: terminate deletes both models.
            length->terminate();
            width->terminate();
            EXPECT_EQ(CUICSewModelStitchLength::s_instance, nullptr);
            EXPECT_EQ(CUICSewModelStitchWidth::s_instance, nullptr);
            delete parameters;
        }));
        uicsewtest::SewFixture::TearDown();
    }
    std::string lengthText()
    {
        std::string text;
        EXPECT_TRUE(onUi([&] { text = length->getTextProvider()->getText(); }));
        return text;
    }
    std::string widthText()
    {
        std::string text;
        EXPECT_TRUE(onUi([&] { text = width->getTextProvider()->getText(); }));
        return text;
    }

    UICI::CUIParameters* parameters = nullptr;
    CUICSewModelStitchLength* length = nullptr;
    CUICSewModelStitchWidth* width = nullptr;
    uicutiltest::CountingObserver widthObserver;
};

TEST_F(SewStitchModels, theLengthIsTheFactorTimesTheMeasureRoundedToFiftyMicrometres)
{
    struct Case {
        float scale;
        float measureMaximum;
        const char* text;
    };
    const std::vector<Case> cases = {
        {1.0F, 2.5F, "2.50"},    {1.5F, 2.5F, "3.75"}, {0.75F, 1.0F, "3.75"}, // a maximum of 1.0 or less counts as 5 mm
        {0.705F, 1.0F, "3.50"}, // 3524.9999... micrometres: truncated first, then rounded
        {0.7051F, 1.0F, "3.55"},
    };
    for (const Case& c : cases) {
        announce(modelLimited(CUICSewModelStitchLength::kScaleMeasureY, 1.0F, 0.0F, c.measureMaximum));
        announce(tempParameter(CUICSewModelStitchLength::kScaleY, c.scale));
        EXPECT_EQ(lengthText(), c.text) << c.scale << " x " << c.measureMaximum;
    }
}

TEST_F(SewStitchModels, theWidthClassIsTheNarrowerOfMachineAndPresserFoot)
{
    struct Case {
        double machine;
        double foot;
        float widthClass;
    };
    const std::vector<Case> cases = {
        {9.0, 6.0, 9.0F}, {9.0, 5.0, 5.5F}, {9.0, 12.0, 9.0F}, {12.0, 12.0, 11.0F}, {0.5, 12.0, 5.5F},
    };
    for (const Case& c : cases) {
        announce(modelMachineRange(c.machine));
        announce(modelFootRange(c.foot));
        ASSERT_TRUE(onUi([&] {
            EXPECT_EQ(width->getScaleModel()->getValue(), c.widthClass) << c.machine << " / " << c.foot;
            EXPECT_EQ(width->getMaximum(), c.widthClass);
            // A machine range of 1 mm or less counts as 5.5 mm.
            EXPECT_EQ(width->getScaleModel()->getMaximum(), c.machine > 1.0 ? c.machine : 5.5);
        }));
    }
}

TEST_F(SewStitchModels, theWidthTextRoundsTenthsAndAWidthBeyondTheClassShowsTheClass)
{
    announce(modelMachineRange(9.0));
    announce(modelFootRange(9.0));
    struct Case {
        float scale;
        const char* text;
        float value;
    };
    const std::vector<Case> cases = {
        {0.5F, "4.5", 4.5F},
        {0.3456F, "3.1", 0.3456F * 9.0F},
        {0.35F, "3.1", 0.35F * 9.0F},   // 314 hundredths
        {0.351F, "3.2", 0.351F * 9.0F}, // 315 hundredths round up
        {1.0F, "9.0", 9.0F},
    };
    for (const Case& c : cases) {
        announce(tempParameter(CUICSewModelStitchWidth::kScaleX, c.scale));
        EXPECT_EQ(widthText(), c.text) << c.scale;
        ASSERT_TRUE(onUi([&] { EXPECT_FLOAT_EQ(width->getValue(), c.value) << c.scale; }));
    }
    EXPECT_GT(widthObserver.count, 0);

    // A 5 mm foot: the class is 5.5 and the factor 0.8 (7.2 mm) shows and answers the class.
    announce(modelFootRange(5.0));
    announce(tempParameter(CUICSewModelStitchWidth::kScaleX, 0.8F));
    EXPECT_EQ(widthText(), "5.5");
    ASSERT_TRUE(onUi([&] {
        EXPECT_EQ(width->getValue(), 5.5F);
        EXPECT_EQ(width->getMinimum(), 0.0F);
        EXPECT_TRUE(width->isVisible());
    }));
}

} // namespace
