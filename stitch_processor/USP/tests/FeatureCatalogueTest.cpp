// The property description table and the feature catalogue it is filled with: the 58 texts, the
// layout of the standard block and of every block form that differs from it, the fallback text
// and the replacement of a text.
#include "stitch_processor/USP/elements/CDefaultPropertyDescriptionTable.h"

#include "parameters/PARI/CParamInfo.h"
#include "stitch_processor/USP/elements/CElementDefaultFactory.h"
#include "stitch_processor/USP/elements/FeatureCatalogue.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using USP::catalogue::FeatureBlock;

// Opens each block of a text. The helpers below use it both to find headings and to cut a text
// into blocks, so its length of 50 must match the catalogue's exactly.
const std::string kCatalogueRule(50, '=');

// The lines of a text, without their CR LF ends; a line without CR LF fails the test.
std::vector<std::string> catalogueLinesOf(const std::string& text)
{
    // Empty lines are kept as empty strings, because the layout tests compare them too:
    // "a\r\n\r\nb\r\n" gives "a", "" and "b".
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        EXPECT_NE(end, std::string::npos) << "unterminated line at " << start;
        if (end == std::string::npos) {
            // An unterminated rest is reported and then dropped. Without the break, start would be
            // computed from npos and the loop would go wrong.
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// The block headings of a text, in order.
std::vector<std::string> catalogueHeadingsOf(const std::string& text)
{
    std::vector<std::string> headings;
    const std::vector<std::string> lines = catalogueLinesOf(text);
    // A heading is the line right after a rule. Testing index + 1 keeps that access in range and
    // also copes with an empty list, where size() - 1 would wrap around.
    for (std::size_t index = 0; index + 1 < lines.size(); ++index) {
        if (lines[index] == kCatalogueRule) {
            headings.push_back(lines[index + 1]);
        }
    }
    return headings;
}

// Gives each test a newly created default factory: GoogleTest builds one fixture object per test,
// the member initialiser fetches the singleton, and the destructor destroys it again.
class FeatureCatalogueTest : public ::testing::Test {
protected:
    ~FeatureCatalogueTest() override { USP::CElementDefaultFactory::destroyInstance(); }

    // Goes through the dictionary id, the same way a caller of the factory would ask, so these
    // tests cover the registration of the texts and not just their building.
    const std::string& textOf(const char* property)
    {
        return factory->getPropertyDescription(PARI::CParamInfo::getId(property));
    }
    // Cuts out the block with the given zero-based index, from its rule up to the next rule. The
    // index must be that of an existing block.
    std::string blockOf(const char* property, std::size_t index)
    {
        const std::string& text = textOf(property);
        std::size_t start = 0;
        for (std::size_t skipped = 0; skipped <= index; ++skipped) {
            // Searching on from start + 1 cannot hit the same rule again, because one character
            // further only 49 equals signs are left before the line end. For index 1 the first
            // pass finds position 0 and the second the next rule.
            start = text.find(kCatalogueRule, skipped == 0 ? 0 : start + 1);
        }
        const std::size_t end = text.find(kCatalogueRule, start + 1);
        // The last block has no rule after it and runs to the end of the text. The blank line that
        // closes a block stays part of it.
        return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    }

    USP::CElementDefaultFactory* factory = USP::CElementDefaultFactory::getInstance();
};

TEST_F(FeatureCatalogueTest, HoldsFiftyEightTextsOfDictionaryPropertiesEachMadeOfWholeBlocks)
{
    // Builds the texts directly, apart from the factory, so that the two can be compared below.
    const auto texts = USP::catalogue::buildFeatureTexts();
    EXPECT_EQ(texts.size(), 58u);
    std::set<std::string> properties;
    for (const auto& [property, text] : texts) {
        SCOPED_TRACE(property);
        // A property listed twice would otherwise go unnoticed, since registering a second text
        // for an id replaces the first.
        EXPECT_TRUE(properties.insert(property).second);
        EXPECT_GE(PARI::CParamInfo::getId(property.c_str()), 0);
        EXPECT_EQ(textOf(property.c_str()), text);
        // rfind with position 0 can match at the very start only, so this is a "starts with" test:
        // no text may have anything before its first rule.
        EXPECT_EQ(text.rfind(kCatalogueRule + "\r\n", 0), 0u);
        EXPECT_EQ(text.substr(text.size() - 4), "\r\n\r\n");
        // The split removes complete CR LF pairs, so a CR or LF still found in a line stands
        // alone.
        for (const std::string& line : catalogueLinesOf(text)) {
            EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos);
        }
    }
    // Every property a block names is in the dictionary.
    for (const FeatureBlock& block : USP::catalogue::kFeatureBlocks) {
        for (const std::string& line : catalogueLinesOf(USP::catalogue::buildFeatureBlock(block))) {
            // Property lines are indented by four spaces and section titles by two, so the indent
            // tells them apart; "(none)" marks an empty section and is no property.
            if (line.rfind("    ", 0) == 0 && line != "    (none)") {
                // Takes the word after the indent. In "    SEW_MAX_SPEED on level Action" the next
                // space is at 17, which gives 17 - 4 = 13 characters.
                const std::string name = line.substr(4, line.find(' ', 4) - 4);
                EXPECT_GE(PARI::CParamInfo::getId(name.c_str()), 0) << name;
            }
        }
    }
}

TEST_F(FeatureCatalogueTest, TheStandardBlockAndTheOrderOfBlocks)
{
    // The order is not that of the numbers: the action's block 0230 comes before 0200, 0210 and
    // 0220.
    EXPECT_EQ(catalogueHeadingsOf(textOf("SEW_BREAK_AT_END")),
              (std::vector<std::string>{"FAB-0230: automatic fade and break for an action (on level Action)",
                                        "FAB-0200: automatic fade and break for the combination (on level Combination)",
                                        "FAB-0210: automatic fade and break for a pattern (on level Pattern)",
                                        "FAB-0220: automatic fade and break for a segment (on level Segment)"}));
    // Written out byte by byte, line ends and closing blank line included, as the reference for
    // the layout. The next test lists the forms that depart from it.
    const std::string standardBlock = kCatalogueRule +
                                      "\r\n"
                                      "FAB-0230: automatic fade and break for an action (on level Action)\r\n"
                                      "\r\n"
                                      "  Activation:\r\n"
                                      "\r\n"
                                      "    SEW_BREAK_AT_END (required) on level Action\r\n"
                                      "\r\n"
                                      "  Control links:\r\n"
                                      "\r\n"
                                      "    SEW_BREAK_AT_END on level Action\r\n"
                                      "\r\n"
                                      "  State outputs:\r\n"
                                      "\r\n"
                                      "    (none)\r\n"
                                      "\r\n";
    EXPECT_EQ(blockOf("SEW_BREAK_AT_END", 0), standardBlock);
    const std::vector<std::string> speed = catalogueHeadingsOf(textOf("SEW_MAX_SPEED"));
    // Fatal, because front() and back() below need a filled list.
    ASSERT_EQ(speed.size(), 4u);
    EXPECT_EQ(speed.front().substr(0, 8), "OFI-0110");
    // Here the action's block comes last, while for SEW_BREAK_AT_END it comes first, so the place
    // of a level's block depends on the property.
    EXPECT_EQ(speed.back(), "OFI-0140: limitation of speed for an action (on level Action)");
}

TEST_F(FeatureCatalogueTest, TheBlocksThatDifferFromTheStandardOne)
{
    // Each body ends with an empty string for the blank line that closes the block. The rows
    // cover, among others, a second activating property, a control link to another property than
    // the activating one, filled state outputs, and blocks with whole sections left out.
    struct Case {
        const char* property;
        std::size_t block;
        std::vector<std::string> body;
    };
    // The lines after the heading.
    const Case cases[] = {
        {"SEW_PATTERN_REPEAT_COUNT",
         0,
         {"", "  Activation:", "", "    SEW_PATTERN_REPEAT_COUNT (required) on level Pattern", "",
          "  Control links:", "", "    SEW_PATTERN_REPEAT_COUNT on level Pattern", "", "  State outputs:", "",
          "    SEW_PATTERN_REPEAT_REMAINDER on level Pattern", ""}},
        {"SEW_SEGMENT_CHANGE",
         1,
         {"", "  Activation:", "", "    SEW_LMS_CURRENT_LENGTH (required) on level Segment",
          "    SEW_SEGMENT_CHANGE (required) on level Segment", "", "  Control links:", "",
          "    SEW_LMS_CURRENT_LENGTH on level Segment", "    SEW_SEGMENT_CHANGE on level Segment", "",
          "  State outputs:", "", "    (none)", ""}},
        {"SEW_SEGMENT_SCALE_Y",
         0,
         {"", "  Activation:", "", "    SEW_SEGMENT_SCALE_Y (required) on level Segment", "", "  Control links:", "",
          "    SEW_SCALE_Y on level Segment", "", "  State outputs:", "", "    SEW_SEGMENT_SCALE_Y on level Segment",
          ""}},
        {"SEW_SCALE_X_RESTRICTION",
         1,
         {"", "  Activation:", "", "    SEW_SCALE_X_RESTRICTION (optional) on level Segment", "", "  Control links:",
          "", "    (none)", "", "  State outputs:", "", "    SEW_SCALE_X_RESTRICTION on level Segment", ""}},
        {"SEW_SKIP_STITCHES_COUNT",
         0,
         {"", "  Activation:", "", "    SEW_SKIP_STITCHES_COUNT (optional) on level Segment", "", "  Control links:",
          "", "    SEW_SKIP_STITCHES_COUNT on level Segment", "", "  State outputs:", "", "    (none)", ""}},
        {"SEW_ELONGATION_STYLE",
         0,
         {"", "  Activation:", "", "    SEW_ELONGATION_STYLE (required) on level Combination", "", "  Control links:",
          "", "    (none)", "", "  State outputs:", "", "    SEW_ELONGATION_STYLE on level Combination", ""}},
        {"KVD_NEEDLE_ACCESSORIES",
         0,
         {"", "  Activation:", "", "    KVD_NEEDLE_RECOMMENDATION (optional) on level Combination",
          "    KVD_NEEDLE_ALTERNATIVES (optional) on level Combination",
          "    KVD_NEEDLE_ACCESSORIES (optional) on level Combination", "", "  Control links:", "", "    (none)", "",
          "  State outputs:", "", "    KVD_NEEDLE_RECOMMENDATION on level Combination",
          "    KVD_NEEDLE_ALTERNATIVES on level Combination", "    KVD_NEEDLE_ACCESSORIES on level Combination", ""}},
        {"SEW_SNAPSHOT_SEGMENT_LENGTH",
         0,
         {"", "  Activation:", "", "    SEW_SNAPSHOT_SEGMENT_LENGTH (optional) on level Pattern", "",
          "  Control links:", "", "    SEW_SNAPSHOT_SEGMENT_LENGTH on level Pattern", "", "  State outputs:", "",
          "    (none)", ""}},
        {"SEW_THREAD_TENSION_STRATEGY",
         1,
         {"", "  Activation:", "", "    SEW_THREAD_TENSION_STRATEGY (optional) on level Combination", "",
          "  State outputs:", "", "    (none)", ""}},
        {"SEW_THREAD_TENSION_STRATEGY",
         2,
         {"", "  Activation:", "", "    SEW_THREAD_TENSION_STRATEGY (optional) on level Combination", "    (none)",
          ""}},
        {"SEW_THREAD_TENSION_STRATEGY",
         3,
         {"", "  Activation:", "", "    SEW_THREAD_TENSION_STRATEGY (optional) on level Combination", "    (none)",
          ""}},
    };
    // The heading is skipped in the comparison, so a wrong heading does not show here.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.property) + " block " + std::to_string(c.block));
        std::vector<std::string> lines = catalogueLinesOf(blockOf(c.property, c.block));
        // Fatal, because lines.begin() + 2 below would otherwise pass the end of the list.
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(lines[0], kCatalogueRule);
        EXPECT_EQ(std::vector<std::string>(lines.begin() + 2, lines.end()), c.body);
    }
    EXPECT_EQ(catalogueHeadingsOf(textOf("SEW_THREAD_TENSION_STRATEGY")).back(),
              "OFI-0540: set thread-tension for an action (on level Action)");
    // One text for each property of a group.
    EXPECT_EQ(textOf("KVD_NEEDLE_RECOMMENDATION"), textOf("KVD_NEEDLE_ALTERNATIVES"));
    // Together with the line before, this makes the three needle properties share one text. The
    // presser foot is a group of its own and must differ.
    EXPECT_EQ(textOf("KVD_NEEDLE_RECOMMENDATION"), textOf("KVD_NEEDLE_ACCESSORIES"));
    EXPECT_NE(textOf("KVD_NEEDLE_RECOMMENDATION"), textOf("KVD_PRESSER_FOOT_RECOMMENDATION"));
}

// Uses a bare table without the factory, so no catalogue text is registered and id 98 starts out
// empty.
TEST(CDefaultPropertyDescriptionTable, AnswersTheFallbackForAnUnknownIdAndTheLastTextRegistered)
{
    USP::CDefaultPropertyDescriptionTable table;
    EXPECT_EQ(table.getPropertyDescription(98), "(no description available for this property)");
    EXPECT_EQ(table.getPropertyDescription(-1), "(no description available for this property)");
    table.addPropertyDescription(98, "first");
    // Registering again for the same id replaces the text; it is neither appended nor refused.
    table.addPropertyDescription(98, "second");
    EXPECT_EQ(table.getPropertyDescription(98), "second");
    // The neighbouring id still gets the fallback, so a registration touches its own id alone.
    EXPECT_EQ(table.getPropertyDescription(99), "(no description available for this property)");
}

} // namespace
