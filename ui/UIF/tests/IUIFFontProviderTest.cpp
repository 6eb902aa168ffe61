// Fonts by index: the built-in table while no provider is installed (and setting its entries),
// the installed provider's answers, the previous font along the indices 0 to 6, and the fatal
// second provider.
#include "ui/UIF/looks/IUIFFontProvider.h"

#include "gui_kit/screen/GkFont.h"
#include "messaging/TCSI/assertionFailed.h"
#include "ui/UIF/tests/UifTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

using UIF::IUIFFontProvider;
using ::testing::ExitedWithCode;

// Answers a table of fonts, one per index 0 to 6; other indices get null.
class UifTableFontProvider : public IUIFFontProvider {
public:
    explicit UifTableFontProvider(std::array<const GkFont*, 7> fonts) : m_fonts(fonts) {}
    const GkFont* getFontAt(int index) override
    {
        asked.push_back(index);
        return index >= 0 && index < 7 ? m_fonts[static_cast<std::size_t>(index)] : nullptr;
    }
    std::vector<int> asked;

private:
    std::array<const GkFont*, 7> m_fonts;
};

TEST(IUIFFontProviderTest, WithoutAProviderTheBuiltInFontsAnswer)
{
    const GkFont* small = GkBuiltInFont13();
    const GkFont* large = GkBuiltInFont16();
    const GkFont* expected[] = {small, small, small, large, large, large};
    for (int index = 0; index < 6; ++index) {
        EXPECT_EQ(IUIFFontProvider::getFont(index), expected[index]) << index;
    }
    EXPECT_EQ(small->height, 13);
    EXPECT_EQ(large->height, 16);
    // Other indices get the default text font.
    EXPECT_EQ(IUIFFontProvider::getFont(6), large);
    EXPECT_EQ(IUIFFontProvider::getFont(-1), large);

    // Several indices yield the same font: the first match counts.
    EXPECT_EQ(IUIFFontProvider::getPreviousFont(small), small);
    EXPECT_EQ(IUIFFontProvider::getPreviousFont(large), small);

    // An entry replaced, and put back.
    GkFont other;
    EXPECT_EQ(IUIFFontProvider::setBuiltInFont(4, &other), 4);
    EXPECT_EQ(IUIFFontProvider::getFont(4), &other);
    EXPECT_EQ(IUIFFontProvider::getPreviousFont(&other), large);
    IUIFFontProvider::setBuiltInFont(4, large);
    EXPECT_EQ(IUIFFontProvider::getFont(4), large);
}

TEST(IUIFFontProviderTest, TheInstalledProviderAnswersUntilItEnds)
{
    std::array<GkFont, 7> fonts{};
    GkFont stranger;
    {
        UifTableFontProvider provider({&fonts[0], &fonts[1], &fonts[2], &fonts[3], &fonts[4], &fonts[5], &fonts[6]});
        EXPECT_EQ(IUIFFontProvider::getFont(3), &fonts[3]);
        EXPECT_EQ(IUIFFontProvider::getFont(9), nullptr);
        EXPECT_EQ(provider.asked, (std::vector<int>{3, 9}));

        EXPECT_EQ(IUIFFontProvider::getPreviousFont(&fonts[4]), &fonts[3]);
        EXPECT_EQ(IUIFFontProvider::getPreviousFont(&fonts[1]), &fonts[0]);
        EXPECT_EQ(IUIFFontProvider::getPreviousFont(&fonts[0]), &fonts[0]);
        EXPECT_EQ(IUIFFontProvider::getPreviousFont(&fonts[6]), &fonts[5]);
        EXPECT_EQ(IUIFFontProvider::getPreviousFont(&stranger), &fonts[6]);
    }
    EXPECT_EQ(IUIFFontProvider::getFont(3), GkBuiltInFont16());
}

TEST(IUIFFontProviderTest, TheFirstOfSeveralIndicesWithTheSameFontCounts)
{
    std::array<GkFont, 3> fonts{};
    UifTableFontProvider provider({&fonts[0], &fonts[1], &fonts[2], &fonts[1], &fonts[2], &fonts[2], &fonts[0]});
    EXPECT_EQ(IUIFFontProvider::getPreviousFont(&fonts[2]), &fonts[1]);
    EXPECT_EQ(IUIFFontProvider::getPreviousFont(&fonts[1]), &fonts[0]);
    EXPECT_EQ(IUIFFontProvider::getPreviousFont(&fonts[0]), &fonts[0]);
}

using IUIFFontProviderDeathTest = uiftest::ServicesTest;

TEST_F(IUIFFontProviderDeathTest, ASecondProviderIsFatal)
{
    UifTableFontProvider first({});
    EXPECT_EXIT(UifTableFontProvider second({}), ExitedWithCode(TCSI::kAssertionExitCode),
                uiftest::assertionAt("IUIFFontProvider", 33));
}

} // namespace
