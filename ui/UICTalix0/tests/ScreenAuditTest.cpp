// The screen data audit on a fixture of its own (tests/screenfiles/Audited/): each kind of defect
// it finds gives its one line, and the forms beside them that are right give none; and the rows
// of its known defects that name parameters are still true.
#include "ui/UICTalix0/tests/ScreenAudit.h"

#include "framework/testsupport/TraceCapture.h"
#include "platform/testsupport/BuildPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

TEST(ScreenAudit, FindsEachDefectOfItsFixtureOnceAndNothingElse)
{
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    UICTalix0::CScreenLibrary library(
        (std::filesystem::path(kvdtest::checkoutDir()) / "ui/UICTalix0/tests/screenfiles").string());
    const UICTalix0::CScreenLibrary::CWindow* screens = library.load("Audited", UICTalix0::CScreenNames());
    ASSERT_NE(screens, nullptr) << capture.text();
    const std::string at = "Audited | Audited/Audited.scr row ";
    const std::vector<std::string> expected = {
        // A page that the help archive lacks (w0326 it has).
        at + "0.4 | help page w9999.htm is not in the help archive",
        // Two buttons that overlap partly; the dark panel over the third says `overlay`.
        at + "0.4 | overlaps its sibling row 0.3 (40,90,60,40 over 10,70,60,40)",
        // The knob on red without its red transparent (the second knob's header line has it).
        at + "0.1 | picture KNOBSTITCHWIDTH is drawn on its key colour 255,0,0 (not shown transparent)",
        // White on light grey; black on the same grey reads.
        at + "0.7 | text 255,255,255 on fill 223,223,223 is hard to read (contrast 1.3:1)",
        // Past the screen's right and bottom edges; the panel left of the screen says `beyondEdge`,
        // and the one that says so inside the screen is told.
        at + "0.9 | runs past its parent's edge (450,240,60,40 in 480x272)",
        // A strip taller than its frame that nothing scrolls (the scrolled one beside it passes).
        at + "0.16.1 | runs past its parent's edge (0,0,40,600 in 40x60)",
        at + "0.19 | says beyondEdge but lies inside its parent",
        // A frame picture wider than its panel; the panel that shows a part of it on purpose says
        // `cropped`, and the one that says so and shows its knob whole is told.
        at + "0.10 | picture EBYFUNCTIONFRAME is cut off by its widget (164x64 painted at 0,-22 in 20x20)",
        at + "0.21 | says cropped but cuts off none of its pictures",
        // A fixed text wider than its panel in its font, its one word a line not fitting its height.
        at + "0.11 | text \"A text far too long for it\" in font f4 runs past its widget (177x16 in 4 lines in 60x30)",
        // White on the light face of a button picture; on the dark face it reads.
        at + "0.13 | text 255,255,255 on fill 226,231,238 is hard to read (contrast 1.2:1)",
        // In every offered language beside English: the page that no archive has, the texts that
        // the text table lacks, and the translation that runs past the panel the English fits.
        at + "0.4 | help page w9999.htm is not in the German help archive",
        at + "0.7 | text \"pale\" has no German text",
        at + "0.8 | text \"dark\" has no German text",
        at + "0.11 | text \"A text far too long for it\" has no German text",
        at + "0.12 | text \"A text that fits\" has no German text",
        at + "0.22 | text \"Kalibrieren\" in font f4 runs past its widget (80x16 in 1 line in 70x30)",
    };
    std::vector<std::string> sortedExpected = expected;
    std::sort(sortedExpected.begin(), sortedExpected.end());
    EXPECT_EQ(screenaudit::auditWindow("Audited", *screens), sortedExpected);
    // Found lines that the known table does not hold fail the window, one line each.
    const ::testing::AssertionResult judged =
        screenaudit::clean("Audited", screenaudit::auditWindow("Audited", *screens));
    ASSERT_FALSE(judged);
    for (const std::string& line : expected) {
        EXPECT_NE(std::string(judged.message()).find("\n  " + line), std::string::npos) << line;
    }
}

TEST(ScreenAudit, KnownParameterRowsStillLackAValueAndAnOwner)
{
    EXPECT_EQ(screenaudit::staleKnownParameterRows(), std::vector<std::string>());
}

// Every language that the factory data offers has its pages, its text table and the advice's labels;
// the audit sees more than English, or it would check nothing.
TEST(ScreenAudit, EveryOfferedLanguageHasEveryPageTextAndLabel)
{
    EXPECT_GE(screenaudit::offeredLanguages().size(), 2U);
    EXPECT_TRUE(screenaudit::clean(screenaudit::kLanguages, screenaudit::auditLanguages()));
}
