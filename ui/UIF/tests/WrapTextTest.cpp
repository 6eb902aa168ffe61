// Line breaking in the kit's 16-pixel built-in font: a text that fits, breaks at spaces, before
// a hyphen, a slash, a backslash, a character reference and at newlines, a word that cannot be
// broken, whole words (code) beside running text, and a box narrower than one character.
#include "ui/UIF/widgets/UIFWrapText.h"

#include "gui_kit/screen/GkFont.h"
#include "gui_kit/screen/L32Screen.h"
#include "gui_kit/testsupport/GkKitSession.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace uifwraptest {

struct WrapCase {
    const char* text;
    // The maximum width is the width of this text.
    const char* fitting;
    std::vector<std::string> lines;
};

class UifWrapText : public ::testing::Test {
protected:
    std::int16_t width(const char* text) { return m_kit.Screen().TextWidth(text, m_font, -1); }

    gktest::KitSession m_kit;
    const GkFont* m_font = GkBuiltInFont16();
};

} // namespace uifwraptest

using uifwraptest::UifWrapText;
using uifwraptest::WrapCase;

TEST_F(UifWrapText, aTextThatFitsAddsNoLine)
{
    std::vector<std::string> lines;
    std::int16_t maxWidth = 200;
    std::int16_t height = -1;
    EXPECT_FALSE(UIF::wrapText("fits well", m_font, maxWidth, height, lines));
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(maxWidth, width("fits well"));
    EXPECT_EQ(height, 16);
    maxWidth = 5;
    EXPECT_FALSE(UIF::wrapText("", m_font, maxWidth, height, lines));
    EXPECT_EQ(maxWidth, 0);
    EXPECT_TRUE(lines.empty());
}

TEST_F(UifWrapText, breaksWhereTheRulesSay)
{
    const std::vector<WrapCase> cases = {
        {"abc-def", "abc-", {"abc-", "def"}},
        // A hyphen that the line holds only without it breaks at the space before.
        {"ab cd-ef", "ab cd", {"ab", "cd-ef"}},
        {"one two three", "one two", {"one two", "three"}},
        {"one two three", "one two thr", {"one two", "three"}},
        {"path/to/file", "path/to/f", {"path/to", "/file"}},
        {"dir\\file name", "dir\\fi", {"dir", "\\file", "name"}},
        {"a\nb", "a\nb", {"a", "b"}},
        {"first line\n\nlast", "first line", {"first line", "", "last"}},
        // Nothing to break at backwards: forwards to the next space.
        {"abcdefgh ij", "abc", {"abcdefgh", "ij"}},
        // A backslash breaks backwards only; a character reference forwards only.
        {"abcd\\ef", "ab", {"abcd\\ef"}},
        {"abcd&#228;xyz", "ab", {"abcd", "&#228;xyz"}},
        {"unbreakable", "unb", {"unbreakable"}},
    };
    for (const WrapCase& c : cases) {
        std::vector<std::string> lines;
        std::int16_t maxWidth = width(c.fitting);
        std::int16_t height = 0;
        EXPECT_TRUE(UIF::wrapText(c.text, m_font, maxWidth, height, lines)) << c.text;
        EXPECT_EQ(lines, c.lines) << c.text;
        int widest = 0;
        for (const std::string& line : lines) {
            widest = std::max<int>(widest, width(line.c_str()));
        }
        EXPECT_EQ(maxWidth, widest) << c.text;
        EXPECT_EQ(height, static_cast<int>(c.lines.size()) * 16) << c.text;
    }
}

// Whole words (a help page's code) against running text at the same widths: a command keeps its
// hyphen and a file name its dot and slash where a natural hyphenated word breaks, and a word wider
// than the line still breaks as running text does.
TEST_F(UifWrapText, wholeWordsBreakOnlyAtSpacesUnlessWiderThanTheLine)
{
    struct Case {
        const char* text;
        const char* fitting;
        std::vector<std::string> atHyphens;
        std::vector<std::string> whole;
    };
    const std::vector<Case> cases = {
        {"make run-embroidery", "make run-embroider", {"make run-", "embroidery"}, {"make", "run-embroidery"}},
        {"open docs/readme.txt", "open docs/readme.tx", {"open docs", "/readme.txt"}, {"open", "docs/readme.txt"}},
        {"Stickmodul-Anschluss", "Stickmodul-Ans", {"Stickmodul-", "Anschluss"}, {"Stickmodul-", "Anschluss"}},
        {"run servicescripts-standard.zip",
         "servicescripts-",
         {"run", "servicescripts-", "standard.zip"},
         {"run", "servicescripts-", "standard.zip"}},
        {"servicescriptsstandard.zip", "services", {"servicescriptsstandard.zip"}, {"servicescriptsstandard.zip"}},
    };
    for (const Case& c : cases) {
        for (const UIF::WrapWords words : {UIF::WrapWords::atHyphens, UIF::WrapWords::whole}) {
            const bool whole = words == UIF::WrapWords::whole;
            SCOPED_TRACE(std::string(c.text) + (whole ? " whole" : " at hyphens"));
            std::vector<std::string> lines;
            std::int16_t maxWidth = width(c.fitting);
            std::int16_t height = 0;
            EXPECT_TRUE(UIF::wrapText(c.text, m_font, maxWidth, height, lines, words));
            EXPECT_EQ(lines, whole ? c.whole : c.atHyphens);
        }
    }
    // A text that fits stays one line either way.
    std::vector<std::string> lines;
    std::int16_t maxWidth = width("make run-embroidery");
    std::int16_t height = 0;
    EXPECT_FALSE(UIF::wrapText("make run-embroidery", m_font, maxWidth, height, lines, UIF::WrapWords::whole));
    EXPECT_TRUE(lines.empty());
}

TEST_F(UifWrapText, aBoxNarrowerThanOneCharacterStillEnds)
{
    // Nothing fits; a hyphen ends the line it follows, and a slash at the start of what is left
    // stays with the line it begins.
    std::vector<std::string> lines;
    std::int16_t maxWidth = 1;
    std::int16_t height = 0;
    EXPECT_TRUE(UIF::wrapText("x-/y", m_font, maxWidth, height, lines));
    EXPECT_EQ(lines, (std::vector<std::string>{"x-", "/y"}));
    EXPECT_EQ(height, 2 * 16);
}

TEST(UifWrapTextAlone, linesAreAppendedToWhatTheCallerHas)
{
    gktest::KitSession kit;
    std::vector<std::string> lines = {"kept"};
    std::int16_t maxWidth = kit.Screen().TextWidth("aa", GkBuiltInFont13(), -1);
    std::int16_t height = 0;
    EXPECT_TRUE(UIF::wrapText("aa bb", GkBuiltInFont13(), maxWidth, height, lines));
    EXPECT_EQ(lines, (std::vector<std::string>{"kept", "aa", "bb"}));
    EXPECT_EQ(height, 2 * 13);
}
