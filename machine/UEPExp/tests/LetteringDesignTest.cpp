// Lettering: texts read into character codes, the font read from an EXP stream and prepared (long
// moves split or the glyph dropped, a space derived from the glyph of 0, vertical fonts found),
// straight layouts with their traces, spacing and pruned fonts, arc layouts, and transformations
// carried from one layout into the next.
#include "framework/testsupport/TraceCapture.h"
#include "machine/UEPExp/CCombinedDesign.h"
#include "machine/UEPExp/CLetteringDesign.h"
#include "machine/UEPExp/CStitchCoord.h"
#include "machine/UEPExp/CStitchIterator.h"
#include "machine/UEPExp/CStopLayer.h"
#include "machine/UEPExp/UepExpTrace.h"
#include "machine/UEPExp/tests/UepExpTestDesigns.h"
#include "machine/UEPI/CTransformation.h"
#include "messaging/TCSI/TraceLevels.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CReadParamSet.h"
#include "parameters/PARI/CVariant.h"
#include "serialisation/SERI/CBinaryBufferReader.h"
#include "serialisation/SERI/CByteStream2Obj.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

namespace {

using UEPExp::CCombinedDesign;
using UEPExp::CLetteringDesign;
using UEPExp::CStitchCoord;
using UEPExp::CStopLayer;

// One move of a glyph: 's' stitch, 'j' jump, 'l' long jump (one record of up to 32639 units).
struct GlyphMove {
    char kind;
    int dx;
    int dy;
};
using GlyphMoves = std::vector<GlyphMove>;

std::uint8_t letterByte(int value)
{
    return static_cast<std::uint8_t>(value & 0xFF);
}

// The EXP stream of a font: one stop layer per glyph; every glyph after the first begins with a
// jump, which the colour change before it carries.
std::vector<std::uint8_t> letterExpFont(const std::vector<GlyphMoves>& glyphs)
{
    std::vector<std::uint8_t> out;
    for (std::size_t g = 0; g < glyphs.size(); ++g) {
        for (std::size_t i = 0; i < glyphs[g].size(); ++i) {
            const GlyphMove& m = glyphs[g][i];
            if (g > 0 && i == 0) {
                out.insert(out.end(), {0x80, 0x01, letterByte(m.dx), letterByte(m.dy)});
            } else if (m.kind == 's') {
                out.insert(out.end(), {letterByte(m.dx), letterByte(m.dy)});
            } else if (m.kind == 'j') {
                out.insert(out.end(), {0x80, 0x02, letterByte(m.dx), letterByte(m.dy)});
            } else {
                const int highX = (m.dx + 128) >> 8;
                const int highY = (m.dy + 128) >> 8;
                out.insert(out.end(), {0x80, 0x82, letterByte(highX), letterByte(m.dx - highX * 256), letterByte(highY),
                                       letterByte(m.dy - highY * 256)});
            }
        }
    }
    out.insert(out.end(), {0x80, 0x81});
    return out;
}

// Glyphs of the tests' font. Each starts at its pen position and ends where the next begins.
const GlyphMoves kGlyphA = {{'j', 10, 0}, {'s', 0, 20}, {'s', 10, 0}, {'j', 10, -20}};
const GlyphMoves kGlyphB = {{'j', 5, 0}, {'s', 0, 20}, {'j', 15, -20}};
const GlyphMoves kGlyphC = {{'j', 5, 0}, {'s', 10, 10}, {'j', 5, -10}};
// Its design stitches span x 10 to 110 and y 0 to 200: getWidth 101, getHeight 201.
const GlyphMoves kGlyphZero = {{'j', 10, 0},   {'s', 0, 100},  {'s', 0, 100},  {'s', 100, 0},
                               {'s', 0, -100}, {'s', 0, -100}, {'s', -100, 0}, {'j', 110, 0}};
// A 1 that writes downwards: it ends 60 units below where it began.
const GlyphMoves kGlyphDownOne = {{'j', 5, 0}, {'s', 0, -50}, {'j', -5, -10}};

// The lettering of a combined design, read from the font with the character set.
CLetteringDesign* letterLoadFont(CCombinedDesign& combined, const std::vector<GlyphMoves>& glyphs,
                                 const char* characters)
{
    const std::vector<std::uint8_t> stream = letterExpFont(glyphs);
    PARI::CReadParamSet parameters;
    parameters.addParameter(
        PARI::ParameterPtr(new PARI::CParameter(145, PARI::VariantPtr(new PARI::CVariant(characters)))));
    SERI::CBinaryBufferReader bytes(stream.data(), static_cast<std::int32_t>(stream.size()));
    SERI::CByteStream2Obj streamer(&bytes, nullptr);
    auto* design = static_cast<CLetteringDesign*>(combined.loadAndAddLetteringDesign(&streamer, &parameters, 0));
    EXPECT_EQ(design->getLetteringData(), static_cast<UEPI::ILetteringData*>(design));
    return design;
}

std::string letterCharacters(const CLetteringDesign& design)
{
    std::string text;
    for (std::int32_t code : design.getCharacterSet()) {
        text += static_cast<char>(code);
    }
    return text;
}

int letterGlyphCount(const CLetteringDesign& design)
{
    int count = 0;
    for (CStopLayer* glyph = design.getFont(); glyph != nullptr; glyph = glyph->next) {
        ++count;
    }
    return count;
}

// The moves of the design's stop layers as the recalculation and the writers walk them.
std::vector<std::vector<int>> letterMovesOf(CLetteringDesign& design)
{
    std::vector<std::vector<int>> moves;
    UEPExp::CStitchIterator walk(design.firstLayer);
    signed char dx = 0;
    signed char dy = 0;
    int function = 0;
    while (walk.getNextMove(dx, dy, function)) {
        moves.push_back({dx, dy, function});
    }
    return moves;
}

class LetteringTraces {
public:
    LetteringTraces() : m_level(UEPExp::g_trace.getLevel()) { UEPExp::g_trace.setLevel(TCSI::kTraceInfo); }
    ~LetteringTraces() { UEPExp::g_trace.setLevel(m_level); }
    kvdtest::TraceCapture capture{kvdtest::TraceController::console};

private:
    std::int32_t m_level;
};

int letterCountOf(const std::string& text, const std::string& part)
{
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

TEST(LetteringText, ReadsBytesCharacterReferencesAndTheEuroSign)
{
    struct Case {
        const char* text;
        std::vector<std::int32_t> codes;
    };
    const Case cases[] = {
        {"&#65;B", {65, 66}},
        {"&#x41;", {'&', '#', 'x', '4', '1', ';'}},
        {"&#0123456789;", {'&', '#', '0', '1', '2', '3', '4', '5', '6', '7', '8', '9', ';'}}, // ten digits
        {"&#123456789;", {123456789}},
        {"&#;", {'&', '#', ';'}},
        {"a&#6", {'a', '&', '#', '6'}},
        {"\x80", {8364}},
        {"&#8364;", {8364}},
        {"\xC4\xFF", {-60, -1}},
        {"", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CLetteringDesign::parseText(c.text), c.codes) << c.text;
    }
}

TEST(LetteringFont, DerivesASpaceFromTheGlyphOfZeroAndFindsVerticalFonts)
{
    struct Case {
        const char* what;
        std::vector<GlyphMoves> glyphs;
        const char* characters;
        bool vertical;
        float spaceX;
        float spaceY;
    };
    const Case cases[] = {
        {"to the right", {kGlyphA, kGlyphZero}, "A0", false, 60.6F, 0.0F},
        {"downwards", {kGlyphDownOne, kGlyphZero}, "10", true, 0.0F, -140.7F},
    };
    for (const Case& c : cases) {
        CCombinedDesign combined;
        CLetteringDesign* design = letterLoadFont(combined, c.glyphs, c.characters);
        EXPECT_EQ(design->isVerticalFont(), c.vertical) << c.what;
        EXPECT_EQ(letterCharacters(*design), std::string(" ") + c.characters) << c.what;
        EXPECT_EQ(design->firstLayer, nullptr) << "the stop layers became the font";
        CStopLayer* space = design->getGlyph(32);
        ASSERT_EQ(space, design->getFont()) << c.what;
        ASSERT_NE(space->first, nullptr);
        // Two jumps, the move between them split where it exceeds one record.
        const CStitchCoord* last = space->first;
        for (const CStitchCoord* p = space->first; p != nullptr; p = p->next) {
            EXPECT_EQ(p->getFunction(), 1);
            last = p;
        }
        EXPECT_FLOAT_EQ(space->first->x, 0.0F);
        EXPECT_FLOAT_EQ(last->x, c.spaceX) << c.what;
        EXPECT_FLOAT_EQ(last->y, c.spaceY) << c.what;
    }

    // A font with its own space keeps it.
    CCombinedDesign combined;
    CLetteringDesign* design = letterLoadFont(combined, {{{'j', 40, 0}}, kGlyphZero}, " 0");
    EXPECT_EQ(letterGlyphCount(*design), 2);
    EXPECT_EQ(letterCharacters(*design), " 0");
}

TEST(LetteringFont, SplitsLongMovesOfAGlyphAndDropsOneThatCannotBeSplit)
{
    const GlyphMoves longB = {{'j', 5, 0}, {'s', 10, 0}, {'l', 300, 0}, {'s', 10, 0}};
    {
        CCombinedDesign combined;
        CLetteringDesign* design = letterLoadFont(combined, {kGlyphA, longB}, "AB");
        design->setText("BAB");
        for (const std::vector<int>& move : letterMovesOf(*design)) {
            EXPECT_LE(std::abs(move[0]), 127);
            EXPECT_LE(std::abs(move[1]), 127);
        }
        EXPECT_EQ(design->firstLayer->next, nullptr) << "one stop layer";
        EXPECT_EQ(design->getExtent(false).right, 5 + 10 + 300 + 10 + 30 + 5 + 10 + 300 + 10);
    }

    // The coordinate pool gives out right after the reader made the font's nine coordinates:
    // the long move of B can be split neither by the reader nor afterwards.
    CStitchCoord::resetMemoryState();
    CStitchCoord::setLowMemoryQuery([] { return true; });
    for (std::uint32_t i = 0; i < CStitchCoord::kCreationsPerMemoryCheck - 9; ++i) {
        delete CStitchCoord::create();
    }
    LetteringTraces traces;
    {
        CCombinedDesign combined;
        CLetteringDesign* design = letterLoadFont(combined, {kGlyphA, longB}, "AB");
        EXPECT_TRUE(CStitchCoord::isOutOfMemory());
        EXPECT_EQ(letterGlyphCount(*design), 1);
        EXPECT_EQ(letterCharacters(*design), "A") << "B went with its glyph";
        EXPECT_NE(traces.capture.text().find("UEPExp/Error/Default> CLetteringDesign: the glyph 2 has a move beyond "
                                             "one record that cannot be split; dropped"),
                  std::string::npos)
            << traces.capture.text();
    }
    CStitchCoord::setLowMemoryQuery(nullptr);
    CStitchCoord::resetMemoryState();
}

TEST(LetteringLayout, LaysTheTextOutStraightFromTheGlyphsMoves)
{
    CCombinedDesign combined;
    CLetteringDesign* design = letterLoadFont(combined, {kGlyphA, kGlyphB, kGlyphC}, "ABC");
    design->getFont()->setBrand("Font brand");
    design->getFont()->setRed(7);
    LetteringTraces traces;
    design->setText("AB");
    EXPECT_STREQ(design->getText(), "AB");
    ASSERT_NE(design->firstLayer, nullptr);
    EXPECT_EQ(design->firstLayer->next, nullptr) << "one stop layer";
    EXPECT_EQ(ueptest::describe(*design->firstLayer), "0,0f1 0,0f1 10,0f1 10,20 20,20 30,0f1 35,0f1 35,20 50,0f1");
    EXPECT_EQ(design->firstLayer->brand, "Font brand");
    EXPECT_EQ(design->firstLayer->red, 7);
    const std::string text = traces.capture.text();
    EXPECT_NE(text.find("UEPExp/Info/Default> StitchFunction: eFunction_Jump 10, 0\n"), std::string::npos) << text;
    EXPECT_NE(text.find("UEPExp/Info/Default> StitchFunction: eFunction_Design 0, 20\n"), std::string::npos);
    EXPECT_EQ(letterCountOf(text, "StitchFunction: eFunction_EndOfData 0, 0"), 2) << "one end record per glyph";
    EXPECT_EQ(letterCharacters(*design), "AB") << "the glyph of C was pruned";

    // The same text again changes nothing: no trace, no rebuild.
    traces.capture.take();
    CStopLayer* before = design->firstLayer;
    design->setText("AB");
    EXPECT_EQ(design->firstLayer, before);
    EXPECT_EQ(traces.capture.text().find("StitchFunction"), std::string::npos);

    // The thread of the design's layer goes with the font into the next layout.
    design->firstLayer->setBrand("Chosen");
    design->setText("BA");
    EXPECT_EQ(design->firstLayer->brand, "Chosen");
}

TEST(LetteringLayout, DrawsCharactersPrunedByAnEarlierTextWithTheSpace)
{
    CCombinedDesign combined;
    CLetteringDesign* design = letterLoadFont(combined, {kGlyphA, kGlyphB, kGlyphC, kGlyphZero}, "ABC0");
    design->setText("AB");
    EXPECT_EQ(letterCharacters(*design), " AB");
    design->setText("AC");
    // The space of the glyph of 0: a jump of 60.6, which the pen takes as 60.
    EXPECT_EQ(ueptest::describe(*design->firstLayer), "0,0f1 0,0f1 10,0f1 10,20 20,20 30,0f1 90,0f1");
    EXPECT_EQ(letterCharacters(*design), " A");

    // Without a space glyph a character without glyph is skipped.
    CCombinedDesign other;
    CLetteringDesign* plain = letterLoadFont(other, {kGlyphA, kGlyphB}, "AB");
    plain->setText("AxB");
    EXPECT_EQ(ueptest::describe(*plain->firstLayer), "0,0f1 0,0f1 10,0f1 10,20 20,20 30,0f1 35,0f1 35,20 50,0f1");
}

TEST(LetteringLayout, SpacingMovesTheGlyphsApartAndSplitsWhatGetsTooLong)
{
    struct Case {
        int spacing;
        int inserted;
        int lastX;
    };
    const Case cases[] = {{0, 0, 50}, {20, 0, 70}, {200, 1, 250}};
    for (const Case& c : cases) {
        CCombinedDesign combined;
        CLetteringDesign* design = letterLoadFont(combined, {kGlyphA, kGlyphB}, "AB");
        design->setText("AB");
        design->setSpacing(c.spacing);
        int inserted = 0;
        float lastX = 0;
        for (CStitchCoord* p = design->firstLayer->first; p != nullptr; p = p->next) {
            inserted += p->isActive() ? 0 : 1;
            lastX = p->x;
        }
        EXPECT_EQ(inserted, c.inserted) << c.spacing;
        EXPECT_EQ(lastX, c.lastX) << c.spacing;
        for (const std::vector<int>& move : letterMovesOf(*design)) {
            EXPECT_LE(std::abs(move[0]), 127) << c.spacing;
        }
    }
}

// The directions in degrees of the stitched strokes: from the jump before each run of stitches
// to the last stitch of the run.
std::vector<double> letterStrokeDirections(const CStopLayer& layer)
{
    std::vector<double> directions;
    const CStitchCoord* start = nullptr;
    const CStitchCoord* previous = nullptr;
    for (const CStitchCoord* c = layer.first; c != nullptr; c = c->next) {
        const bool stitch = c->getFunction() == 0 || c->getFunction() == 5;
        if (stitch && start == nullptr) {
            start = previous;
        }
        if (!stitch && start != nullptr) {
            directions.push_back(std::atan2(previous->y - start->y, previous->x - start->x) * 180.0 / std::numbers::pi);
            start = nullptr;
        }
        previous = c;
    }
    return directions;
}

// Where each stitched stroke begins: the coordinate before each run of stitches.
std::vector<std::pair<float, float>> letterStrokeStarts(const CStopLayer& layer)
{
    std::vector<std::pair<float, float>> starts;
    const CStitchCoord* previous = nullptr;
    bool inRun = false;
    for (const CStitchCoord* c = layer.first; c != nullptr; c = c->next) {
        const bool stitch = c->getFunction() == 0 || c->getFunction() == 5;
        if (stitch && !inRun && previous != nullptr) {
            starts.emplace_back(previous->x, previous->y);
        }
        inRun = stitch;
        previous = c;
    }
    return starts;
}

TEST(LetteringLayout, BendsTheTextAlongAnArcOfTheCurvaturesRadius)
{
    // Stitches over 200 units: the glyph's half is 100, so the second glyph turns by
    // 200 * 360 / (2 pi R) degrees with R = 350 / (1 + 0.04), and the whole text back by half that.
    const GlyphMoves wide = {{'j', 10, 0}, {'s', 100, 0}, {'s', 100, 0}, {'s', 100, 0}, {'j', 10, 0}};
    const double turn = 200.0 * 360.0 / (2.0 * (350.0 / 1.04) * std::numbers::pi) / 2.0;
    struct Case {
        float curvature;
        double first;
        double second;
    };
    const Case cases[] = {{1.0F, turn, -turn}, {-1.0F, -turn, turn}};
    for (const Case& c : cases) {
        CCombinedDesign combined;
        CLetteringDesign* design = letterLoadFont(combined, {wide}, "W");
        design->setText("WW");
        design->setLayout(CLetteringDesign::kArc, c.curvature);
        EXPECT_EQ(design->getLayoutMode(), CLetteringDesign::kArc);
        ASSERT_NE(design->firstLayer, nullptr);
        EXPECT_EQ(design->firstLayer->next, nullptr);
        const std::vector<double> directions = letterStrokeDirections(*design->firstLayer);
        ASSERT_EQ(directions.size(), 2u) << c.curvature;
        EXPECT_NEAR(directions[0], c.first, 0.4) << c.curvature;
        EXPECT_NEAR(directions[1], c.second, 0.4) << c.curvature;

        // Curvature 0 lays the text out straight again, in the mode given.
        design->setLayout(CLetteringDesign::kArc, 0.0F);
        EXPECT_EQ(letterStrokeDirections(*design->firstLayer), (std::vector<double>{0.0, 0.0}));
        EXPECT_EQ(design->getLayoutMode(), CLetteringDesign::kArc);
    }

    // A glyph after the font's first begins with the move from where the one before it ended (the
    // reader's bridge): the arc's copies of it keep that move, as the straight layout does.
    {
        CCombinedDesign combined;
        CLetteringDesign* design = letterLoadFont(combined, {kGlyphA, wide}, "AW");
        design->setText("WW");
        const std::vector<std::pair<float, float>> straight = letterStrokeStarts(*design->firstLayer);
        ASSERT_EQ(straight.size(), 2u);
        EXPECT_EQ(straight[1].first - straight[0].first, 320.0F);
        design->setLayout(CLetteringDesign::kArc, 0.01F);
        const std::vector<std::pair<float, float>> bent = letterStrokeStarts(*design->firstLayer);
        ASSERT_EQ(bent.size(), 2u);
        EXPECT_NEAR(std::hypot(bent[1].first - bent[0].first, bent[1].second - bent[0].second), 320.0, 2.0);
    }

    // An empty text with a curvature lays nothing out.
    CCombinedDesign combined;
    CLetteringDesign* design = letterLoadFont(combined, {wide}, "W");
    design->setLayout(CLetteringDesign::kArc, 1.0F);
    EXPECT_EQ(design->firstLayer, nullptr);
}

TEST(LetteringLayout, CarriesItsTransformationIntoTheNextLayout)
{
    CCombinedDesign combined;
    CLetteringDesign* design = letterLoadFont(combined, {kGlyphA, kGlyphB}, "AB");
    design->setText("AB");
    UEPI::CTransformation move;
    move.translate(100, 50);
    combined.transform(move);
    EXPECT_EQ(design->getStoredTransformation().tx, 100);
    EXPECT_EQ(design->getStoredTransformation().ty, 50);
    EXPECT_EQ(ueptest::describe(*design->firstLayer).substr(0, 14), "100,50f1 100,5");

    // The new text starts where the lettering lies: laid out, then moved as the old one was.
    design->setText("BA");
    EXPECT_EQ(ueptest::describe(*design->firstLayer),
              "100,50f1 100,50f1 105,50f1 105,70 120,50f1 130,50f1 130,70 140,70 150,50f1");
    design->setText("AB");
    EXPECT_EQ(design->firstLayer->first->x, 100) << "no drift from one text to the next";

    // A scaling is applied again after every layout: the lettering stays scaled, and its stitches
    // wait for their recalculation.
    UEPI::CTransformation doubling;
    doubling.scale(2.0, 2.0);
    combined.transform(doubling);
    design->setText("BA");
    EXPECT_EQ(design->getScaleX(), 2.0);
    EXPECT_TRUE(design->isRecalculationNeeded());
    EXPECT_EQ(design->firstLayer->first->x, 200);
    EXPECT_EQ(design->getExtent(false).right - design->getExtent(false).left, 100);
}

} // namespace
