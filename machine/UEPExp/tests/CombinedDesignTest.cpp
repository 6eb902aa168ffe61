// The designs of one hoop: inserting, copying, merging and removing designs, their extents and
// transformations, the colour order over several designs, loading with colour information, and
// the recalculation of scaled designs through the recalculation service's client.
#include "machine/UEPExp/CCombinedDesign.h"
#include "machine/UEPExp/CDesign.h"
#include "machine/UEPExp/CExpWriter.h"
#include "machine/UEPExp/CStitchCoord.h"
#include "machine/UEPExp/CStitchIterator.h"
#include "machine/UEPExp/CStopLayer.h"
#include "machine/UEPExp/CUepExpMGR.h"
#include "machine/UEPExp/CUepRecalculateStitchData.h"
#include "machine/UEPExp/tests/UepExpTestDesigns.h"
#include "framework/MMU/CRcPtr.h"
#include "framework/statecharts/FwThread.h"
#include "framework/testsupport/TraceCapture.h"
#include "machine/UEPI/CSimpleStitchIterator.h"
#include "machine/UEPI/CTransformation.h"
#include "machine/UEPI/IUepProgressCB.h"
#include "messaging/MSBI/CEbyStitchData.h"
#include "messaging/MSBI/CMsgEbyRecalculateStitchData.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CReadParamSet.h"
#include "serialisation/SERI/CBinaryBufferReader.h"
#include "serialisation/SERI/CBinaryBufferWriter.h"
#include "serialisation/SERI/CByteStream2Obj.h"
#include "serialisation/SERI/CObj2ByteStream.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;
using UEPExp::CCombinedDesign;
using UEPExp::CDesign;
using UEPExp::CStopLayer;
using ueptest::Layer;

// "| " between layers, "|| " between designs.
std::string layersOf(CDesign* first, bool following = true)
{
    // A separator is written only once the text has content, so a design without layers leaves no
    // mark. With following false the walk ends after the given design, although others may be
    // chained behind it.
    std::string text;
    for (CDesign* design = first; design != nullptr; design = following ? design->next : nullptr) {
        for (CStopLayer* layer = design->firstLayer; layer != nullptr; layer = layer->next) {
            if (!text.empty()) {
                text += layer == design->firstLayer ? " || " : " | ";
            }
            text += ueptest::describe(*layer);
        }
    }
    return text;
}

// A design without a name appears as "-", so a chain of A, B and an unnamed design reads "AB-".
std::string namesOf(const CCombinedDesign& combined)
{
    std::string text;
    for (CDesign* design = combined.getFirstDesign(); design != nullptr; design = design->next) {
        const char* name = design->getName();
        text += name != nullptr ? name : "-";
    }
    return text;
}

// Callers pass the raw pointer on to a combination and never delete it themselves. Without layers
// given, the design is one short line from 0,0 to 10,0.
CDesign* named(const char* name, const std::vector<Layer>& layers = {{{0, 0}, {10, 0}}})
{
    CDesign* design = ueptest::makeDesign(layers);
    design->setName(name);
    return design;
}

UEPI::CTransformation scaling(double sx, double sy)
{
    UEPI::CTransformation t;
    t.scale(sx, sy);
    return t;
}

UEPI::CTransformation moving(double dx, double dy)
{
    UEPI::CTransformation t;
    t.translate(dx, dy);
    return t;
}

// What a progress callback heard.
struct HeardProgress : UEPI::IUepProgressCB {
    // Reports are kept in the order they came, so a test can compare the whole sequence and also
    // see that nothing was reported.
    void onProgress(int percent) override { percents.push_back(percent); }
    void onFinished(bool success) override { finished.push_back(success); }
    std::vector<int> percents;
    std::vector<bool> finished;
};

// Each record is x step, y step and attribute, and all three must be there. Steps are narrowed to
// a signed byte, so they must lie within -128 to 127. In the results below, attribute 0 is a
// stitch, 1 a jump, 2 ends a layer and 3 ends the data.
MMU::CRcPtr<MSBI::CEbyStitchData> steps(const std::vector<std::vector<int>>& records)
{
    MMU::CRcPtr<MSBI::CEbyStitchData> data(new MSBI::CEbyStitchData(static_cast<std::int32_t>(records.size())));
    for (std::size_t i = 0; i < records.size(); ++i) {
        const auto index = static_cast<std::int32_t>(i);
        data->setXStep(index, static_cast<std::int8_t>(records[i][0]));
        data->setYStep(index, static_cast<std::int8_t>(records[i][1]));
        data->setAttribute(index, static_cast<std::uint8_t>(records[i][2]));
    }
    return data;
}

TEST(CombinedDesign, InsertsChainsInFrontAtTheEndOrBehindADesign)
{
    struct Case {
        const char* where;
        int position; // 1000 + n: the id of the n-th design
        const char* names;
    };
    // Ids are known only once the designs exist, so 1001 to 1003 stand for the first to third
    // design and are exchanged for the real id in the loop.
    const Case cases[] = {
        {"0 appends", 0, "ABCXY"},
        {"a negative position prepends", -1, "XYABC"},
        {"the id of the second design", 1002, "ABXYC"},
        {"the id of the last design", 1003, "ABCXY"},
        {"an id no design has", 999999, "ABCXY"},
    };
    for (const Case& c : cases) {
        CCombinedDesign combined;
        std::vector<CDesign*> designs = {named("A"), named("B"), named("C")};
        for (CDesign* design : designs) {
            combined.insertDesign(design, 0);
        }
        CDesign* x = named("X");
        // X and Y go in as a chain with a single call, so the expected names also show that the
        // chain stays together and in order at each place.
        x->next = named("Y");
        // Position 1002 gives index 1, the id of B, and the chain lands behind it: ABXYC. Other
        // values, such as 0, -1 and 999999, pass through unchanged.
        const int position = c.position > 1000 && c.position < 1004 ? designs[c.position - 1001]->getId() : c.position;
        combined.insertDesign(x, position);
        EXPECT_EQ(namesOf(combined), c.names) << c.where;
        EXPECT_EQ(x->owner, &combined) << c.where;
    }

    CCombinedDesign empty;
    empty.insertDesign(named("A"), 5);
    EXPECT_EQ(namesOf(empty), "A") << "the first design goes in front whatever the position";
}

TEST(CombinedDesign, LoadsEveryDesignOfAStreamWithItsColours)
{
    // Two designs, the second behind a design separator, and two blocks in the first.
    const Bytes stream = {0x0A, 0x00, 0x80, 0x01, 0x00, 0x05, 0x05, 0x00, 0x80, 0x01,
                          0x00, 0x00, 0x80, 0x80, 0x07, 0x00, 0x05, 0x05, 0x80, 0x81};
    CCombinedDesign source;
    // Three layers give three colour records: two for the blocks of the stream's first design and
    // one for its second design.
    source.insertDesign(named("S", {{{0, 0}}, {{0, 0}}, {{0, 0}}}), 0);
    int layerNumber = 0;
    for (CStopLayer* layer = source.getFirstDesign()->firstLayer; layer != nullptr; layer = layer->next) {
        // The counter is raised here and used again for the red value, so the first layer gets
        // "Brand 1" and red 1.
        layer->setBrand(("Brand " + std::to_string(++layerNumber)).c_str());
        layer->setRed(static_cast<std::uint8_t>(layerNumber));
    }
    MMU::CRcPtr<PARI::CParameter> colours;
    source.getColorInformation(colours);
    PARI::CReadParamSet parameters;
    parameters.addParameter(colours);

    CCombinedDesign combined;
    combined.insertDesign(named("A"), 0);
    SERI::CBinaryBufferReader bytes(stream.data(), static_cast<std::int32_t>(stream.size()));
    SERI::CByteStream2Obj streamer(&bytes, nullptr);
    // Position -1 puts the loaded chain in front, so the combination then holds the two loaded
    // designs followed by A. That is why the expected text ends with A's own 0,0 10,0.
    UEPI::IDesign* loaded = combined.loadAndAddDesign(&streamer, &parameters, -1);
    ASSERT_EQ(loaded, combined.getFirstDesign());
    CDesign* second = combined.getFirstDesign()->next;
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->owner, &combined) << "every design of the stream belongs to the combination";
    EXPECT_STREQ(second->getName(), nullptr);
    EXPECT_EQ(layersOf(combined.getFirstDesign()), "0,0 10,0 | 10,0f1* 10,5f1 15,5 || 15,5 20,10 || 0,0 10,0")
        << "the second block is bridged from where the first ended";
    EXPECT_EQ(combined.getFirstDesign()->firstLayer->brand, "Brand 1");
    EXPECT_EQ(combined.getFirstDesign()->firstLayer->next->brand, "Brand 2");
    EXPECT_EQ(second->firstLayer->brand, "Brand 3") << "colour records run on into the chained designs";

    // Without colour information the design keeps the reader's colours, and the trace says why.
    kvdtest::TraceCapture traces(kvdtest::TraceController::console);
    // The first reader has already been consumed, so the second load needs a new one over the same
    // bytes.
    SERI::CBinaryBufferReader again(stream.data(), static_cast<std::int32_t>(stream.size()));
    SERI::CByteStream2Obj plain(&again, nullptr);
    // This load appends and gets no parameter set at all, which has to leave a usable design and a
    // trace message, not a failure.
    auto* bare = static_cast<CDesign*>(combined.loadAndAddDesign(&plain, nullptr, 0));
    EXPECT_EQ(bare->firstLayer->red, 255);
    EXPECT_EQ(bare->firstLayer->brand, "Default");
    EXPECT_NE(traces.text().find("property EBY_DESIGN_COLOR_INFORMATION is not available!"), std::string::npos)
        << traces.text();
}

TEST(CombinedDesign, WritesAllDesignsAsOneStreamThatReadsBackEqual)
{
    CCombinedDesign combined;
    // Two moves here are too long for one record. From 100,100 to 300,120 one jump is inserted
    // halfway, at 200,110. From the end of A at 300,120 to -50,40 the x distance of 350 is halved
    // twice to 87.5, which gives three jumps on the way, at rounded positions such as 213,100.
    combined.insertDesign(named("A", {{{0, 0}, {100, 0}, {100, 100}}, {{100, 100, 1}, {300, 120}}}), 0);
    combined.insertDesign(named("B", {{{-50, 40, 1}, {-40, 40}}}), 0);
    std::string written;
    {
        // Streamer and writer end with this block, before the string is read, so whatever they
        // might hold back until their destruction is in it.
        SERI::CBinaryBufferWriter writer(written);
        SERI::CObj2ByteStream out(&writer, nullptr);
        combined.writeTo(&out);
    }
    CCombinedDesign reread;
    SERI::CBinaryBufferReader bytes(reinterpret_cast<const std::uint8_t*>(written.data()),
                                    static_cast<std::int32_t>(written.size()));
    SERI::CByteStream2Obj in(&bytes, nullptr);
    reread.loadAndAddDesign(&in, nullptr, 0);
    // The jumps inserted for long moves and between designs are real jumps once read back.
    EXPECT_EQ(
        layersOf(reread.getFirstDesign()),
        "0,0 100,0 100,100 | 100,100f1 200,110f1 300,120 || 300,120f1 213,100f1 125,80f1 38,60f1 -50,40f1 -40,40");
    // Writing the reread design must give the same bytes. The jumps are now ordinary ones and
    // already short enough, so a second pass may neither split them again nor lose any.
    std::string again;
    {
        SERI::CBinaryBufferWriter writer(again);
        SERI::CObj2ByteStream out(&writer, nullptr);
        reread.writeTo(&out);
    }
    EXPECT_EQ(again, written);
    EXPECT_STREQ(static_cast<SERI::ISerializable&>(combined).getName(), "CDesign");
}

TEST(CombinedDesign, AddsDesignsFromStitchesAndCopies)
{
    CCombinedDesign combined;
    EXPECT_EQ(combined.addCopy(0, 0), nullptr) << "nothing to copy";

    auto* stitches = new UEPI::CSimpleStitchIterator;
    // The third argument is the flag of the coordinate: 1 makes this a jump, 0 a plain stitch.
    stitches->append(0, 0, 1);
    stitches->append(300, 0, 0);
    stitches->append(310, 0, 0);
    UEPI::CIteratorAccess<UEPI::IStitchIterator*> handle;
    handle.setIterator(stitches);
    // The move from 0 to 300 is halved to 150 and again to 75, so jumps appear at 75, 150 and 225.
    // The target at 300 keeps its own flags and stays a stitch.
    auto* added = static_cast<CDesign*>(combined.addDesign(handle, 0));
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(layersOf(added), "0,0f1 75,0f1* 150,0f1* 225,0f1* 300,0 310,0")
        << "the long move is halved by inserted jumps until each step fits";
    EXPECT_EQ(added->firstLayer->brand, "Default");
    EXPECT_EQ(added->firstLayer->red, 0);

    added->setName("A");
    combined.insertDesign(named("B", {{{400, 0}, {410, 0}}, {{410, 0, 1}, {420, 0}}}), 0);
    // The copy is looked up by id and put in front. It keeps the name but gets an id of its own,
    // so later calls by id can tell the two apart.
    auto* copy = static_cast<CDesign*>(combined.addCopy(added->getId(), -1));
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy->getId(), added->getId());
    EXPECT_STREQ(copy->getName(), "A");
    EXPECT_EQ(namesOf(combined), "AAB");
    EXPECT_EQ(combined.addCopy(987654, 0), nullptr) << "no design has that id";

    // Id 0 means all designs. A and its copy have one layer each and B has two, hence four. The
    // joined design is appended and has no name, which shows as "-".
    auto* joined = static_cast<CDesign*>(combined.addCopy(0, 0));
    ASSERT_NE(joined, nullptr);
    int layers = 0;
    for (CStopLayer* layer = joined->firstLayer; layer != nullptr; layer = layer->next) {
        ++layers;
    }
    EXPECT_EQ(layers, 4) << "the layers of every design, joined into one";
    EXPECT_EQ(namesOf(combined), "AAB-");
}

TEST(CombinedDesign, RemovesAndMergesOnlyDesignsThatExist)
{
    CCombinedDesign combined;
    CDesign* a = named("A", {{{0, 0}, {10, 0}}});
    CDesign* b = named("B", {{{20, 0}, {30, 0}}});
    combined.insertDesign(a, 0);
    combined.insertDesign(b, 0);
    // The text covers the whole chain, so a change to either design would show, bridging jumps
    // included.
    const std::string before = layersOf(combined.getFirstDesign());

    combined.removeDesign(424242);
    EXPECT_EQ(layersOf(combined.getFirstDesign()), before) << "an unknown id changes nothing";
    // Merging a design with itself is refused just like an unknown partner, and a refused merge
    // leaves both designs in place.
    EXPECT_FALSE(combined.mergeDesigns(a->getId(), a->getId()));
    EXPECT_FALSE(combined.mergeDesigns(a->getId(), 424242));
    EXPECT_EQ(namesOf(combined), "AB");

    // Asking for the extent before the merge matters: it puts a value in the cache that the merge
    // then has to discard. Without this call the later check for 30 could pass by accident.
    EXPECT_EQ(a->getExtent(false).right, 10);
    // The first id names the design that stays. B's layer is moved behind A's and starts with an
    // inserted jump at 10,0, where A ended.
    EXPECT_TRUE(combined.mergeDesigns(a->getId(), b->getId()));
    EXPECT_EQ(namesOf(combined), "A");
    EXPECT_EQ(layersOf(a), "0,0 10,0 | 10,0f1* 20,0 30,0");
    EXPECT_EQ(a->getExtent(false).right, 30) << "the merged design's extent is computed anew";

    // A ends at 30,0 and C begins at 500,0, so C is reached by bridging jumps while A is in front
    // of it. Once A is removed, C must begin with its own first coordinate again.
    combined.insertDesign(named("C", {{{500, 0}, {510, 0}}}), 0);
    combined.removeDesign(a->getId());
    EXPECT_EQ(namesOf(combined), "C");
    EXPECT_EQ(layersOf(combined.getFirstDesign()), "500,0 510,0") << "the bridging jumps of A went with it";
}

TEST(CombinedDesign, ExtentsLeaveOutLayersWithoutSuchCoordinates)
{
    CCombinedDesign combined;
    // The second layer has no design stitch: its empty stitch extent does not reach the origin.
    combined.insertDesign(named("A", {{{100, 100}, {200, 150}}, {{300, 300, 1}}, {{250, 120}, {260, 130}}}), 0);
    // True counts stitches only, so the jump at 300,300 is left out. Right comes from the third
    // layer (260) and top from the first (150). An empty layer joined as a zero rectangle would
    // pull left and bottom down to 0.
    const UEPI::CDesignRect stitches = combined.getExtent(true);
    EXPECT_EQ(stitches.left, 100);
    EXPECT_EQ(stitches.bottom, 100);
    EXPECT_EQ(stitches.right, 260);
    EXPECT_EQ(stitches.top, 150);
    // False counts the jumps too, so the lone jump of the second layer now sets right and top.
    const UEPI::CDesignRect all = combined.getExtent(false);
    EXPECT_EQ(all.right, 300);
    EXPECT_EQ(all.top, 300);

    combined.insertDesign(named("B", {{{-40, 500}, {-30, 510}}}), 0);
    // The second design widens the box to the left and upwards: its stitches begin at x -40 and
    // reach y 510.
    const UEPI::CDesignRect both = combined.getExtent(true);
    EXPECT_EQ(both.left, -40);
    EXPECT_EQ(both.top, 510);
    EXPECT_EQ(combined.getFirstStitchIndex(), 0);
    // A combination without designs answers 0 as well, so this index alone does not say that a
    // stitch exists.
    EXPECT_EQ(CCombinedDesign().getFirstStitchIndex(), 0);
}

TEST(CombinedDesign, TranslatesStitchesExtentsAndSourceLayers)
{
    CCombinedDesign combined;
    CDesign* design = named("A", {{{0, 0}, {10, 20}}});
    combined.insertDesign(design, 0);
    // Fills the extent cache before the move, so that the checks below see a cached rectangle
    // being shifted and not one computed from the moved stitches.
    EXPECT_EQ(design->getExtent(false).top, 20);
    UEPI::CRecalculationSettings settings;
    settings.valueEnabled = true;
    design->setRecalculationSettings(settings);
    ASSERT_NE(design->getSourceLayers(), nullptr) << "settings that need a recalculation keep the stitches";

    // Stitches move by the exact 5.7 and -3.2, the cached extent by 5 and -3. Its top therefore
    // becomes 20 - 3 = 17 although the highest stitch is at 16.8. The kept source layers must move
    // along, or a later recalculation would start from the old place.
    combined.transform(moving(5.7, -3.2));
    EXPECT_EQ(layersOf(design), "5.7,-3.2 15.7,16.8");
    const UEPI::CDesignRect moved = design->getExtent(false);
    EXPECT_EQ(moved.left, 5);
    EXPECT_EQ(moved.bottom, -3);
    EXPECT_EQ(moved.right, 15);
    EXPECT_EQ(moved.top, 17) << "the cached extent moved by the truncated offset";
    EXPECT_EQ(ueptest::describe(*design->getSourceLayers()), "5.7,-3.2 15.7,16.8");

    UEPI::CTransformation turn;
    turn.rotate(0, 0, 90);
    // A quarter turn takes x,y to -y,x, so 15.7,16.8 becomes -16.8,15.7, which is cut to -16 and
    // 15. The extent is computed from the stitches here: turning the cached top of 17 would have
    // given -17.
    combined.transform(turn);
    const UEPI::CDesignRect turned = design->getExtent(false);
    EXPECT_EQ(turned.left, -16);
    EXPECT_EQ(turned.top, 15);
    EXPECT_EQ(design->getScaleX(), 1.0) << "a rotation is no scaling";
}

TEST(CombinedDesign, ScalingBeyondTheWindowNeedsARecalculation)
{
    struct Case {
        std::vector<double> factors;
        bool needed;
    };
    // Factors multiply over successive transformations: 1.1 alone stays within the window, but 1.1
    // twice makes 1.21 and leaves it. The limits 0.9 and 1.2 themselves still count as inside.
    const Case cases[] = {
        {{1.2}, false}, {{0.9}, false}, {{1.25}, true}, {{1.1, 1.1}, true}, {{0.89}, true}, {{1.0}, false},
    };
    for (const Case& c : cases) {
        CCombinedDesign combined;
        CDesign* design = named("A", {{{0, 0}, {100, 0}}});
        combined.insertDesign(design, 0);
        std::string factors;
        for (double factor : c.factors) {
            combined.transform(scaling(factor, factor));
            factors += std::to_string(factor) + " ";
        }
        EXPECT_EQ(design->isRecalculationNeeded(), c.needed) << factors;
        // Source layers are kept from the first real scaling on, even while no recalculation is
        // needed, because a later scaling may leave the window. A factor of 1.0 keeps none.
        EXPECT_EQ(design->getSourceLayers() != nullptr, c.factors[0] != 1.0) << factors;
    }

    CCombinedDesign combined;
    CDesign* design = named("A", {{{0, 0}, {100, 0}}, {{300, 0, 1}, {310, 0}}});
    combined.insertDesign(design, 0);
    // Puts inserted jumps into the long move from 100 to 300 before the scaling, so the test can
    // show that they end up neither in the source layers nor in the scaled ones.
    combined.splitLongStitches();
    combined.transform(scaling(2.0, 2.0));
    EXPECT_EQ(ueptest::describe(*design->getSourceLayers()), "0,0 100,0") << "kept without inserted jumps";
    EXPECT_EQ(layersOf(design), "0,0 200,0 | 600,0f1 620,0");
    EXPECT_EQ(design->getScaleX(), 2.0);
}

TEST(CombinedDesign, NothingToRecalculateFinishesAtOnce)
{
    CCombinedDesign combined;
    combined.insertDesign(named("A"), 0);
    // 1.1 lies inside the window, so there is no request to send. The caller still gets its one
    // final report, at once and as a success, and no batch stays open.
    combined.transform(scaling(1.1, 1.1));
    HeardProgress heard;
    EXPECT_EQ(combined.startRecalculation(&heard), nullptr);
    EXPECT_EQ(heard.finished, std::vector<bool>{true});
    EXPECT_EQ(UEPExp::CUepRecalculateStitchData::getBatchMessage(), nullptr);
}

TEST(CombinedDesign, SumsTheProgressOfSeveralRecalculations)
{
    HeardProgress heard;
    // The object must come from new because it deletes itself. Each of the two recalculations
    // weighs half: 50 percent of the first makes 25, and once the first is finished it counts 50,
    // so 50 percent of the second makes 75.
    auto* progress = new CCombinedDesign::CRecalculateStitchDataProgressCB(2, &heard);
    progress->onProgress(50);
    progress->onFinished(true);
    progress->onProgress(50);
    EXPECT_EQ(heard.percents, (std::vector<int>{25, 75}));
    EXPECT_TRUE(heard.finished.empty());
    progress->onFinished(false); // the last report deletes the progress object
    EXPECT_EQ(heard.finished, std::vector<bool>{false}) << "one failure fails the whole";
}

TEST(CombinedDesign, AppliesRecalculatedStitchesWhereTheOldOnesBegan)
{
    // Declared before the combination, so it is destroyed after it and outlives the requests that
    // use it.
    FwThread thread;
    CCombinedDesign combined;
    CDesign* design = named("A", {{{100, 50, 1}, {110, 50}, {110, 60}}, {{110, 60, 1}, {120, 60}}});
    design->firstLayer->next->setBrand("Second");
    CDesign* plain = named("B", {{{0, 0}, {10, 0}}});
    combined.insertDesign(design, 0);
    combined.insertDesign(plain, 0);
    combined.setRecalculationThread(&thread);
    // Doubling leaves the window for both designs, so two requests are needed. It also moves the
    // start of A from 100,50 to 200,100, where the new stitches have to begin.
    combined.transform(scaling(2.0, 2.0));
    ASSERT_TRUE(design->isRecalculationNeeded());
    ASSERT_TRUE(plain->isRecalculationNeeded());

    HeardProgress heard;
    EXPECT_EQ(combined.startRecalculation(&heard), &combined);
    EXPECT_EQ(UEPExp::CUepRecalculateStitchData::getBatchMessage(), nullptr) << "the batch went out";
    ASSERT_NE(design->getRecalculation(), nullptr);
    ASSERT_NE(plain->getRecalculation(), nullptr);
    const std::int32_t request = design->getRecalculation()->getRequestId();
    // Request ids count upwards in the order of the designs. That makes request + 1 a valid id
    // that belongs to the other design, the hardest case for the check below.
    EXPECT_EQ(plain->getRecalculation()->getRequestId(), request + 1);

    design->getRecalculation()->onProgress(request + 1, 10); // another request's: dropped
    // Half of one of two requests is a quarter of the whole, so 25 is heard. Had the foreign
    // report above been taken, another value would stand before it.
    design->getRecalculation()->onProgress(request, 50);
    // The steps are added up from the old start: 200,100, then 220,100 and 220,120. The record
    // with attribute 2 closes the first layer, the jump leads to 225,120 and the last stitch to
    // 255,120.
    design->getRecalculation()->onResult(request,
                                         steps({{20, 0, 0}, {0, 20, 0}, {0, 0, 2}, {5, 0, 1}, {30, 0, 0}, {0, 0, 3}}));
    EXPECT_EQ(heard.percents, std::vector<int>{25});
    EXPECT_TRUE(heard.finished.empty()) << "one of two finished";
    EXPECT_EQ(layersOf(design, false), "200,100f1 220,100 220,120 | 220,120f1 225,120f1 255,120");
    EXPECT_EQ(design->firstLayer->next->brand, "Second") << "each new layer takes the old layer's thread";
    EXPECT_FALSE(design->isRecalculationNeeded());
    EXPECT_EQ(design->getSourceLayers(), nullptr);
    EXPECT_EQ(design->getExtent(false).right, 255);

    // Stopping the combination abandons the other request: the caller hears of failure.
    combined.stopWork();
    // The first design succeeded, but the single final report covers both requests, so the
    // abandoned one makes it a failure.
    EXPECT_EQ(heard.finished, std::vector<bool>{false});
    EXPECT_EQ(plain->getRecalculation()->getRequestId(), 0);
    EXPECT_TRUE(plain->isRecalculationNeeded()) << "its stitches stay as they were";
}

TEST(RecalculationClient, SendsTheWalkWithItsSettingsAndDropsAnswersToOtherRequests)
{
    FwThread thread;
    auto* batch = new MSBI::CMsgEbyRecalculateStitchData;
    // The test holds its own reference, released at its end, so that it can still look into the
    // batch after the client has let go of it.
    batch->addRef();
    // While a batch is set, start adds its request to it, so both requests below end up in one
    // message.
    UEPExp::CUepRecalculateStitchData::setBatchMessage(batch);
    std::unique_ptr<CDesign> design(ueptest::makeDesign({{{0, 0}, {10, 0}, {10, 10}, {0, 10}}}));
    UEPExp::CStitchIterator walk(design->firstLayer);
    UEPI::CRecalculationSettings settings;
    // The value is set but not enabled, so the first request carries 0. The second has it enabled
    // and carries 3, the fraction cut off.
    settings.value = 3.7F;
    settings.factor = 1.5F;
    HeardProgress heard;
    auto* client = new UEPExp::CUepRecalculateStitchData(&thread);
    EXPECT_EQ(client->start(walk, 2.0F, 3.0F, settings, &heard), client);
    settings.valueEnabled = true;
    // The first start has walked the iterator to its end. Without the reset the second request
    // would find no coordinates.
    walk.reset();
    auto* other = new UEPExp::CUepRecalculateStitchData(&thread);
    other->start(walk, 1.0F, 1.0F, settings, nullptr);
    UEPExp::CUepRecalculateStitchData::setBatchMessage(nullptr);

    ASSERT_EQ(batch->getRequests().size(), 2u) << "both requests in the open batch";
    const MSBI::CEbyRecalculateItem& first = *batch->getRequests()[0];
    EXPECT_EQ(first.getRequestNumber(), client->getRequestId());
    EXPECT_EQ(batch->getRequests()[1]->getRequestNumber(), client->getRequestId() + 1);
    EXPECT_EQ(first.getParameterPair().value, 0) << "the value travels only while enabled";
    EXPECT_EQ(batch->getRequests()[1]->getParameterPair().value, 3);
    EXPECT_EQ(first.getParameterPair().factor, 1.5F);
    EXPECT_EQ(first.getFloatPair().first, 2.0F);
    EXPECT_EQ(first.getFloatPair().second, 3.0F);
    const MMU::CRcPtr<MSBI::CEbyStitchData> records = first.getStitchData();
    // Records hold moves, not positions. Four coordinates make the steps 10,0 then 0,10 then
    // -10,0, and a closing record without movement carries the end attribute 3.
    ASSERT_EQ(records->getCount(), 4) << "four coordinates, three moves and the end";
    EXPECT_EQ(records->getXStep(0), 10);
    EXPECT_EQ(records->getYStep(1), 10);
    EXPECT_EQ(records->getXStep(2), -10);
    EXPECT_TRUE(records->hasAttribute(3, 3));
    EXPECT_EQ(records->getXStep(3), 0);

    // A stopped request is over: its caller heard failure, and its late result finds nobody.
    const std::int32_t request = client->getRequestId();
    // Stopping reports failure to the callback and sets the request id to 0. The second stop below
    // must stay silent, so a caller never hears two final reports for one request.
    client->stopWork();
    EXPECT_EQ(heard.finished, std::vector<bool>{false});
    EXPECT_EQ(client->getRequestId(), 0);
    client->stopWork();
    client->onResult(request, steps({{1, 1, 0}, {0, 0, 3}}));
    EXPECT_EQ(heard.finished, std::vector<bool>{false}) << "nothing more after the stop";
    MMU::CRcPtr<MSBI::CEbyStitchData> taken;
    // The pointer stays null because the late result was dropped, not stored for a later fetch.
    client->takeResult(taken);
    EXPECT_EQ(taken.get(), nullptr);
    // The clients were made with new, yet the test gives them up through terminate and does not
    // delete them.
    client->terminate();
    other->terminate();
    batch->release();
}

TEST(CombinedDesign, GroupsEqualThreadsIntoTheFirstDesign)
{
    CCombinedDesign combined;
    // Red, blue in the first design, red again in the second, apart from the blue stitches.
    CDesign* a = named("A", {{{0, 0}, {10, 0}}, {{10, 0, 1}, {10, 100}}});
    // B's stitches lie between x 50 and 60, clear of the blue line at x 10. Only because nothing
    // overlaps may the second red layer be sewn before the blue one.
    CDesign* b = named("B", {{{50, 50}, {60, 50}}});
    a->firstLayer->setRed(200);
    a->firstLayer->next->setBlue(200);
    b->firstLayer->setRed(200);
    combined.insertDesign(a, 0);
    combined.insertDesign(b, 0);
    EXPECT_TRUE(combined.optimizeColorSequence());
    EXPECT_EQ(namesOf(combined), "A") << "the other designs go, their layers stay";
    // The flags 5 at 10,0 are the jump and the trim on the seam of the two red layers. The blue
    // layer now follows 60,50, so it starts with a newly inserted bridging jump from there.
    EXPECT_EQ(layersOf(combined.getFirstDesign()), "0,0 10,0f5 50,50 60,50 | 60,50f1* 10,0f1 10,100")
        << "the red layers became one, their seam an automatic trim";
    EXPECT_FALSE(combined.optimizeColorSequence()) << "nothing left to group";
}

TEST(Design, GroupsItsOwnLayersAndTrimsItsEnds)
{
    CCombinedDesign combined;
    CDesign* design = named("A", {{{0, 0, 1}, {5, 0, 1}, {10, 0}, {20, 0}},
                                  {{20, 0, 1}, {20, 50}},
                                  {{20, 50, 1}, {300, 300}, {310, 300}, {320, 300, 1}}});
    // The same number on the first and third layer makes them the same thread, while the layer
    // between keeps a different one.
    design->firstLayer->setNumber("1001");
    design->firstLayer->next->next->setNumber("1001");
    combined.insertDesign(design, 0);
    // The first two coordinates are jumps, so the first stitch has index 2.
    EXPECT_EQ(design->getFirstStitchIndex(), 2);
    EXPECT_TRUE(design->optimizeColorSequence());
    EXPECT_EQ(layersOf(design), "0,0f1 5,0f1 10,0 20,0 | 20,50f1 300,300 310,300 320,300f1 | 20,0f1 20,50")
        << "the far layer of the same thread moves up: it overlaps nothing in between";
    // Only the ends of the whole design are trimmed: the two leading jumps go, but the jump at
    // 320,300 stays, because another layer follows it.
    design->trimJumps();
    EXPECT_EQ(layersOf(design), "10,0 20,0 | 20,50f1 300,300 310,300 320,300f1 | 20,0f1 20,50");
    design->normalizeFirstStitch();
    EXPECT_EQ(design->getFirstStitchIndex(), 0);

    // A layer between that overlaps keeps the order.
    CDesign* blocked = named("B", {{{0, 0}, {10, 0}}, {{0, 0, 1}, {10, 0}}, {{0, 0, 1}, {10, 0}}});
    blocked->firstLayer->next->setNumber("2");
    combined.insertDesign(blocked, 0);
    const std::string before = layersOf(blocked, false);
    // True comes back although the order stays the same, so the answer does not tell whether a
    // layer was moved. All three layers lie on the same line, and moving the third forward would
    // change what covers what.
    EXPECT_TRUE(blocked->optimizeColorSequence());
    EXPECT_EQ(layersOf(blocked, false), before);
}

TEST(Design, ClonesEverythingButItsIdentity)
{
    CCombinedDesign combined;
    CDesign* design = named("A", {{{0, 0}, {10, 0}}});
    combined.insertDesign(design, 0);
    combined.transform(scaling(1.5, 1.5));
    // The clone belongs to no combination, so the test owns it and must delete it.
    std::unique_ptr<CDesign> copy(design->clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy->getId(), design->getId());
    EXPECT_STREQ(copy->getName(), "A");
    EXPECT_EQ(copy->getScaleX(), 1.5);
    EXPECT_TRUE(copy->isRecalculationNeeded());
    EXPECT_EQ(layersOf(copy.get()), layersOf(design));
    ASSERT_NE(copy->getSourceLayers(), nullptr);
    // The clone needs source layers of its own: clearing the original, as below, must not take
    // them away from it.
    EXPECT_NE(copy->getSourceLayers(), design->getSourceLayers());

    // Clearing drops the stitches and the source layers and sets the scale back to 1, so new
    // content does not inherit the old scaling.
    design->clear();
    EXPECT_EQ(design->firstLayer, nullptr);
    EXPECT_EQ(design->getSourceLayers(), nullptr);
    EXPECT_EQ(design->getScaleX(), 1.0);
    EXPECT_STREQ(design->getName(), "A") << "the name stays";
}

TEST(DesignManager, KeepsItsOwnCombinationAndMakesOthers)
{
    FwThread thread;
    UEPExp::CUepExpMGR manager;
    UEPI::ICombinedDesign* own = manager.getCombinedDesign();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(manager.getCombinedDesign(), own);
    // A created combination belongs to the caller, unlike the manager's own, which is handed out
    // again on each call.
    std::unique_ptr<UEPI::ICombinedDesign> other(manager.createCombinedDesign());
    EXPECT_NE(other.get(), own);
    // The thread is set after the manager's combination was already handed out, and a design added
    // later still has to get it.
    manager.setRecalculationThread(&thread);
    UEPI::IDesign* added = own->addDesign({}, 0);
    EXPECT_EQ(static_cast<CDesign*>(added)->getRecalculationThread(), &thread);
}

TEST(CombinedDesignDeathTest, StopsOnProgrammingErrors)
{
    struct Case {
        const char* what;
        void (*run)();
        const char* where;
    };
    // Each case names the source position of the check that has to stop the program. Code added or
    // removed above such a check shifts it, and the text here must follow.
    const Case cases[] = {
        {"a null design inserted", [] { CCombinedDesign().insertDesign(nullptr, 0); }, "CCombinedDesign.cpp:73"},
        {"a combination read through its serialisable side",
         [] {
             CCombinedDesign combined;
             const Bytes none;
             SERI::CBinaryBufferReader bytes(none.data(), 0);
             SERI::CByteStream2Obj streamer(&bytes, nullptr);
             static_cast<SERI::ISerializable&>(combined).readFrom(streamer);
         },
         "CCombinedDesign.cpp:413"},
        {"a design without owner transformed", [] { CDesign().transform(moving(1, 1)); }, "CDesign.cpp:1340"},
        {"a scale factor of 0",
         [] {
             // The factor is set directly in the field. The design has no owner either, so the
             // expected position also shows that the factor is checked before the owner.
             UEPI::CTransformation t;
             t.scaleX = 0.0;
             CDesign().transform(t);
         },
         "CDesign.cpp:1332"},
        {"no progress of one recalculation",
         [] { CCombinedDesign::CRecalculateStitchDataProgressCB progress(0, nullptr); }, "CCombinedDesign.cpp:1418"},
    };
    for (const Case& c : cases) {
        // The call runs in a child process, so one stopped case does not end the loop. The
        // position is matched as a pattern against what the child wrote to its error output.
        EXPECT_DEATH(c.run(), c.where) << c.what;
    }
}

} // namespace
