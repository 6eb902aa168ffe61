// Drawing designs as SVG: the whole document of an empty and of a small combination, the view box
// against negative positions and a wider outline, polylines across jumps and trims, the trim
// marks, and writers that are missing, not in order or failing.
#include "machine/UEPExp/CDesignSvg.h"

#include "machine/UEPExp/CDesign.h"
#include "machine/UEPExp/CStopLayer.h"
#include "machine/UEPExp/IExpByteSource.h"
#include "machine/UEPExp/tests/UepExpTestDesigns.h"
#include "machine/UEPI/CDesignRect.h"
#include "machine/UEPI/CSimpleStitchIterator.h"
#include "machine/UEPI/StitchFunction.h"
#include "persistence/FSAI/IWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

using UEPExp::CDesign;
using UEPExp::CStopLayer;
using OutlineHandle = UEPI::CIteratorAccess<UEPI::IStitchIterator*>;

// Keeps what is written to it. A failing writer takes nothing, answers 0 and is no longer in
// order, as a full disk would leave it.
class CSvgTestWriter : public FSAI::IWriter {
public:
    std::int32_t tell() override { return static_cast<std::int32_t>(text.size()); }
    bool isOk() const override { return ok; }
    void seek(std::int32_t, std::int32_t) override {}
    std::uint32_t write(const void* data, std::uint32_t length) override
    {
        const std::string piece(static_cast<const char*>(data), length);
        attempted += piece;
        ++writes;
        largestWrite = std::max<std::size_t>(largestWrite, length);
        if (failing) {
            ok = false;
            return 0;
        }
        text += piece;
        return length;
    }

    bool ok = true;
    bool failing = false;
    std::string text;
    std::string attempted;
    int writes = 0;
    std::size_t largestWrite = 0;
};

OutlineHandle outlineOf(const std::vector<std::pair<float, float>>& points)
{
    auto* outline = new UEPI::CSimpleStitchIterator;
    for (const auto& p : points) {
        outline->append(p.first, p.second, UEPI::eFunction_Design);
    }
    OutlineHandle handle;
    handle.setIterator(outline);
    return handle;
}

// Owns first and the designs chained after it.
struct SvgDesigns {
    explicit SvgDesigns(CDesign* design) : first(design) {}
    SvgDesigns(const SvgDesigns&) = delete;
    SvgDesigns& operator=(const SvgDesigns&) = delete;
    ~SvgDesigns()
    {
        while (first != nullptr) {
            CDesign* following = first->next;
            delete first;
            first = following;
        }
    }
    UEPI::CDesignRect extent() const
    {
        UEPI::CDesignRect all;
        for (CDesign* d = first; d != nullptr; d = d->next) {
            all = d == first ? d->getExtent(false) : all.unite(d->getExtent(false));
        }
        return all;
    }
    // The document as a working writer receives it.
    std::string draw(OutlineHandle outline = OutlineHandle()) const
    {
        CSvgTestWriter writer;
        UEPExp::writeDesignSvg(first, extent(), &writer, outline);
        return writer.text;
    }

    CDesign* first;
};

void paint(CStopLayer* layer, std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    layer->red = red;
    layer->green = green;
    layer->blue = blue;
}

const std::string kSvgHead = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\r\n"
                             "<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\" "
                             "\"http://www.w3.org/Graphics/SVG/1.1/DTD/svg11-flat-20030114.dtd\">\r\n";
const std::string kSvgTail = "</g>\r\n</svg>";

// The text between the group's opening and closing tags.
std::string groupOf(const std::string& document)
{
    const std::size_t open = document.find("<g>\r\n");
    const std::size_t close = document.rfind(kSvgTail);
    if (open == std::string::npos || close == std::string::npos || close < open) {
        return "(no group) " + document;
    }
    return document.substr(open + 5, close - open - 5);
}

std::string svgElementOf(const std::string& document)
{
    const std::size_t open = document.find("<svg ");
    return open == std::string::npos ? "(none)" : document.substr(open, document.find("\r\n", open) - open);
}

TEST(DesignSvg, EmptyCombinationGivesTheHeadAnEmptyBoxAndAnEmptyGroup)
{
    const std::string expected = kSvgHead +
                                 "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"0mm\" height=\"0mm\" "
                                 "viewBox=\"0 0 0 0\" preserveAspectRatio=\"none\">\r\n"
                                 "<g>\r\n" +
                                 kSvgTail;
    SvgDesigns none(nullptr);
    EXPECT_EQ(none.draw(), expected) << "no outline iterator";
    EXPECT_EQ(none.draw(outlineOf({})), expected) << "an outline without points";
    SvgDesigns empty(new CDesign);
    empty.first->appendLayer(new CStopLayer);
    EXPECT_EQ(empty.draw(outlineOf({})), expected) << "a design with an empty stop layer";
}

TEST(DesignSvg, DrawsTwoColourBlocksWithTheOutlineBehindThem)
{
    // Stitches to (10, 0) and (15, 10); colour change; a jump by (20, 0); stitches by (0, -10)
    // and (-10, 0); end.
    const std::vector<std::uint8_t> stream = {0x0A, 0x00, 0x05, 0x0A, 0x80, 0x01, 0x00, 0x00, 0x80,
                                              0x02, 0x14, 0x00, 0x00, 0xF6, 0xF6, 0x00, 0x80, 0x81};
    SvgDesigns read(new CDesign);
    UEPExp::CExpByteBuffer source(stream);
    read.first->readExp(source);
    ASSERT_NE(read.first->firstLayer, nullptr);
    ASSERT_NE(read.first->firstLayer->next, nullptr);
    paint(read.first->firstLayer, 200, 10, 0);
    paint(read.first->firstLayer->next, 0, 0, 255);

    const std::string expected = kSvgHead +
                                 "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"3mm\" height=\"1mm\" "
                                 "viewBox=\"0 0 35 10\" preserveAspectRatio=\"none\">\r\n"
                                 "<g>\r\n"
                                 "<polygon points=\"\r\n"
                                 "0,10 35,10 35,0 0,0 "
                                 "\" style=\"fill:rgb(250,250,250);stroke:black;stroke-width:2\"/>\r\n"
                                 "<polyline points=\"\r\n"
                                 "0,10 10,10 15,0 "
                                 "\" style=\"fill:none;stroke: rgb(200,10,0);stroke-width:2\"/>\r\n"
                                 "<polyline points=\"\r\n"
                                 "35,10 25,10 "
                                 "\" style=\"fill:none;stroke: rgb(0,0,255);stroke-width:2\"/>\r\n" +
                                 kSvgTail;
    EXPECT_EQ(read.draw(outlineOf({{0, 0}, {35, 0}, {35, 10}, {0, 10}})), expected)
        << ueptest::describe(*read.first->firstLayer) << " | " << ueptest::describe(*read.first->firstLayer->next);
}

TEST(DesignSvg, ViewBoxStartsAtTheOriginAndGrowsOnlyRightAndUpWithTheOutline)
{
    struct Case {
        const char* name;
        std::vector<ueptest::Layer> design;
        std::vector<std::pair<float, float>> outline;
        const char* svgElement;
        const char* group;
    };
    const std::vector<Case> cases = {
        {"a design partly at negative positions lies partly outside the box",
         {{{-50, -30}, {100.9F, 60.9F}}},
         {{-200, -200}},
         "width=\"10mm\" height=\"6mm\" viewBox=\"0 0 100 60\"",
         "<polygon points=\"\r\n-200,260 \" style=\"fill:rgb(250,250,250);stroke:black;stroke-width:2\"/>\r\n"
         "<polyline points=\"\r\n-50,90 100,0 \" style=\"fill:none;stroke: rgb(0,0,0);stroke-width:2\"/>\r\n"},
        {"an outline beyond the design widens the box with a margin",
         {{{0, 0}, {500, 400}}},
         {{0, 0}, {1000, 800}},
         "width=\"100mm\" height=\"80mm\" viewBox=\"0 0 1002 802\"",
         "<polygon points=\"\r\n0,802 1000,2 \" style=\"fill:rgb(250,250,250);stroke:black;stroke-width:2\"/>\r\n"
         "<polyline points=\"\r\n0,802 500,402 \" style=\"fill:none;stroke: rgb(0,0,0);stroke-width:2\"/>\r\n"},
        {"outline positions are truncated toward zero before they are compared",
         {{{0, 0}, {500, 400}}},
         {{500.9F, -3.7F}, {-1.5F, 400.9F}, {12.5F, 401.2F}},
         "width=\"50mm\" height=\"40mm\" viewBox=\"0 0 500 403\"",
         "<polygon points=\"\r\n500,406 -1,3 12,2 \" style=\"fill:rgb(250,250,250);stroke:black;stroke-width:2\"/>\r\n"
         "<polyline points=\"\r\n0,403 500,3 \" style=\"fill:none;stroke: rgb(0,0,0);stroke-width:2\"/>\r\n"},
        {"each outline point is compared with the box as grown by the ones before",
         {{{0, 0}, {10, 10}}},
         {{100, 0}, {101, 0}, {103, 0}, {0, 50}, {0, 52}},
         "width=\"10mm\" height=\"5mm\" viewBox=\"0 0 105 52\"",
         "<polygon points=\"\r\n100,52 101,52 103,52 0,2 0,0 \" "
         "style=\"fill:rgb(250,250,250);stroke:black;stroke-width:2\"/>\r\n"
         "<polyline points=\"\r\n0,52 10,42 \" style=\"fill:none;stroke: rgb(0,0,0);stroke-width:2\"/>\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SvgDesigns designs(ueptest::makeDesign(c.design));
        const OutlineHandle outline = outlineOf(c.outline);
        const std::string document = designs.draw(outline);
        EXPECT_EQ(svgElementOf(document), std::string("<svg xmlns=\"http://www.w3.org/2000/svg\" ") + c.svgElement +
                                              " preserveAspectRatio=\"none\">");
        EXPECT_EQ(groupOf(document), c.group);
        EXPECT_EQ(designs.draw(outline), document) << "the same outline drawn again walks it from its start";
    }
}

TEST(DesignSvg, PolylinesRunAcrossJumpsAndEndAtTrims)
{
    constexpr int kJump = UEPI::eFunction_Jump;
    constexpr int kTrim = UEPI::eFunction_Trim;
    constexpr int kAutomaticTrim = UEPI::eFunction_AutomaticTrim;
    const std::string style = "\" style=\"fill:none;stroke: rgb(0,0,0);stroke-width:2\"/>\r\n";
    const std::string circle = "\" r=\"5\" stroke=\"black\" stroke-width=\"1.5\" fill=\"rgb(0,0,0)\"/>\r\n";
    struct Case {
        const char* name;
        ueptest::Layer layer;
        std::string group;
    };
    // The design reaches up to y = 100 in every case: positions below are written as 100 - y.
    const std::vector<Case> cases = {
        {"a layer of jumps only draws nothing", {{0, 0, kJump}, {50, 100, kJump}}, ""},
        {"jumps inside a layer are passed over",
         {{0, 0}, {10, 0, kJump}, {20, 0, kJump}, {30, 100}},
         "<polyline points=\"\r\n0,100 30,0 " + style},
        {"a trim point mid-layer ends the line and gets a mark",
         {{0, 0}, {10, 0}, {10, 0, kTrim}, {40, 100}, {50, 100}},
         "<polyline points=\"\r\n0,100 10,100 10,100 " + style + "<polyline points=\"\r\n40,0 50,0 " + style +
             "<circle cx=\"10\" cy=\"100" + circle},
        {"an automatic trim ends the line after its own stitch",
         {{0, 0}, {10, 0, kAutomaticTrim}, {60, 100, kJump}, {70, 100}},
         "<polyline points=\"\r\n0,100 10,100 " + style + "<polyline points=\"\r\n70,0 " + style +
             "<circle cx=\"10\" cy=\"100" + circle},
        {"a trim point as the first stitch is a line of its own",
         {{0, 0, kJump}, {5, 5, kTrim}, {0, 100, kJump}},
         "<polyline points=\"\r\n5,95 " + style + "<circle cx=\"5\" cy=\"95" + circle},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SvgDesigns designs(ueptest::makeDesign({c.layer}));
        EXPECT_EQ(groupOf(designs.draw()), c.group);
    }
}

TEST(DesignSvg, InactivePointsNeitherDrawNorBreakTheLine)
{
    SvgDesigns designs(ueptest::makeDesign({{{0, 0}, {10, 10}, {20, 20}}}));
    designs.first->firstLayer->first->next->setActive(false);
    EXPECT_EQ(groupOf(designs.draw()),
              "<polyline points=\"\r\n0,20 20,0 \" style=\"fill:none;stroke: rgb(0,0,0);stroke-width:2\"/>\r\n");
}

TEST(DesignSvg, ChainedDesignsDrawAllLinesBeforeAllTrimMarks)
{
    constexpr int kTrim = UEPI::eFunction_Trim;
    SvgDesigns designs(ueptest::makeDesign({{{0, 0}, {0, 0, kTrim}}, {{10, 0}}}));
    designs.first->next = ueptest::makeDesign({{{20, 0}, {20, 0, kTrim}, {30, 0}}});
    paint(designs.first->firstLayer, 1, 2, 3);
    paint(designs.first->firstLayer->next, 4, 5, 6);
    paint(designs.first->next->firstLayer, 7, 8, 9);
    EXPECT_EQ(groupOf(designs.draw()),
              "<polyline points=\"\r\n0,0 0,0 \" style=\"fill:none;stroke: rgb(1,2,3);stroke-width:2\"/>\r\n"
              "<polyline points=\"\r\n10,0 \" style=\"fill:none;stroke: rgb(4,5,6);stroke-width:2\"/>\r\n"
              "<polyline points=\"\r\n20,0 20,0 \" style=\"fill:none;stroke: rgb(7,8,9);stroke-width:2\"/>\r\n"
              "<polyline points=\"\r\n30,0 \" style=\"fill:none;stroke: rgb(7,8,9);stroke-width:2\"/>\r\n"
              "<circle cx=\"0\" cy=\"0\" r=\"5\" stroke=\"black\" stroke-width=\"1.5\" fill=\"rgb(1,2,3)\"/>\r\n"
              "<circle cx=\"20\" cy=\"0\" r=\"5\" stroke=\"black\" stroke-width=\"1.5\" fill=\"rgb(7,8,9)\"/>\r\n");
}

// Rows of 1000 stitches one unit apart; the points' text as written, the top row first.
ueptest::Layer rowsOfStitches(int count, std::string& points)
{
    ueptest::Layer layer;
    for (int i = 0; i < count; ++i) {
        const int x = i % 1000;
        const int y = i / 1000;
        layer.push_back({static_cast<float>(x), static_cast<float>(y)});
        points += std::to_string(x) + "," + std::to_string((count - 1) / 1000 - y) + " ";
    }
    return layer;
}

TEST(DesignSvg, WritersThatAreMissingClosedOrFailing)
{
    // Large enough to reach the writer in several pieces.
    std::string points;
    ueptest::Layer layer = rowsOfStitches(30000, points);
    layer.push_back({10, 10, UEPI::eFunction_Trim});
    SvgDesigns designs(ueptest::makeDesign({layer}));
    const std::string document = designs.draw(outlineOf({{0, 0}, {30, 30}}));

    OutlineHandle outline = outlineOf({{0, 0}, {30, 30}});
    UEPExp::writeDesignSvg(designs.first, designs.extent(), nullptr, outline);
    EXPECT_EQ(outline.get()->getRefCount(), 1) << "the outline is let go without a writer too";

    CSvgTestWriter closed;
    closed.ok = false;
    UEPExp::writeDesignSvg(designs.first, designs.extent(), &closed, outline);
    EXPECT_EQ(closed.writes, 0);
    EXPECT_EQ(outline.get()->getRefCount(), 1);

    CSvgTestWriter failing;
    failing.failing = true;
    UEPExp::writeDesignSvg(designs.first, designs.extent(), &failing, outline);
    EXPECT_GT(failing.writes, 1);
    EXPECT_EQ(failing.attempted, document) << "a failing write does not stop the document";
    EXPECT_EQ(failing.text, "");
}

TEST(DesignSvg, LargeDesignReachesTheWriterWholeInBoundedPieces)
{
    std::string points;
    SvgDesigns designs(ueptest::makeDesign({rowsOfStitches(30000, points)}));
    CSvgTestWriter writer;
    UEPExp::writeDesignSvg(designs.first, designs.extent(), &writer, OutlineHandle());
    EXPECT_EQ(groupOf(writer.text),
              "<polyline points=\"\r\n" + points + "\" style=\"fill:none;stroke: rgb(0,0,0);stroke-width:2\"/>\r\n");
    EXPECT_GT(writer.writes, 1);
    EXPECT_LE(writer.largestWrite, 128U * 1024U) << "the document is not held whole in memory";
}

} // namespace
