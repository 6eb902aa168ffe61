// Walking designs, stop layers and stitches; rewriting the coordinates in place (long moves split
// into jumps and back, automatic trims, transformations); the colour order; the combined design's
// own lookups and the simple stitch iterator.
#include "machine/UEPExp/CDesign.h"
#include "machine/UEPExp/CDesignIterator.h"
#include "machine/UEPExp/CStitchCoord.h"
#include "machine/UEPExp/CStitchIterator.h"
#include "machine/UEPExp/CStopLayer.h"
#include "machine/UEPExp/CStopLayerIterator.h"
#include "machine/UEPExp/tests/UepExpTestDesigns.h"
#include "machine/UEPI/CSimpleStitchIterator.h"
#include "machine/UEPI/CTransformation.h"
#include "machine/UEPI/ICombinedDesign.h"
#include "machine/UEPI/IDesignIterator.h"
#include "machine/UEPI/IStopLayerIterator.h"
#include "machine/UEPI/StitchFunction.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace {

using UEPExp::CDesign;
using UEPExp::CStitchIterator;
using UEPExp::CStopLayer;
using ueptest::describe;
using ueptest::makeDesign;
using StitchHandle = UEPI::CIteratorAccess<UEPI::IStitchIterator*>;
using Move = std::tuple<int, int, int>;

// Every remaining move of the iterator, the end record included.
std::vector<Move> moves(UEPI::IStitchIterator& iterator)
{
    std::vector<Move> result;
    signed char dx = 0;
    signed char dy = 0;
    int function = 0;
    // getNextMove still answers true for the end record and turns false only on the call after it,
    // so the list closes with a zero move of eFunction_EndOfData. The iterator is used up
    // afterwards.
    while (iterator.getNextMove(dx, dy, function)) {
        result.emplace_back(dx, dy, function);
    }
    return result;
}

// Three layers of 2, 1 and 3 coordinates.
std::unique_ptr<CDesign> threeLayers()
{
    // makeDesign hands over a raw pointer, and the unique_ptr takes ownership at once. The third
    // layer holds a jump (function 1) and a position with fractions, so that one design covers
    // stops, jumps and rounding.
    return std::unique_ptr<CDesign>(
        makeDesign({{{0, 0}, {10, 5}}, {{20, 5}}, {{20, 25}, {-100, 25, 1}, {-100.9F, 26.9F}}}));
}

TEST(StitchIterator, WalksAcrossLayersAndReportsMovesWithStopsAndTheEnd)
{
    std::unique_ptr<CDesign> design = threeLayers();
    CStitchIterator walk(design.get());
    EXPECT_EQ(walk.getCount(), 6);
    int count = 0;
    while (UEPI::IStitchCoord* coordinate = walk.next()) {
        ++count;
        EXPECT_EQ(walk.getCount(), 6) << "counting does not move the cursor";
        // The second coordinate closes the first layer, so isLast refers to the end of its layer,
        // not of the design: four more coordinates follow it.
        if (count == 2) {
            EXPECT_TRUE(coordinate->isLast());
        }
    }
    EXPECT_EQ(count, 6);
    EXPECT_EQ(walk.current(), nullptr);

    // The loop above ran the cursor to its end. Without the reset the moves below would start
    // there and the list could not match.
    walk.reset();
    // Reaches the jump at (-100, 25), the second coordinate of the third layer. Although it is
    // made inactive, its move (-120, 0) has to stay in the list, since the move after it is
    // measured from there.
    design->firstLayer->next->next->first->next->setActive(false);
    // Six coordinates give five moves, because the first one is only the starting point. A move
    // into a new layer carries the stop: (10, 5) to (20, 5) gives (10, 0) with eFunction_Stop. The
    // end record comes on top of the five.
    const std::vector<Move> expected = {
        {10, 5, UEPI::eFunction_Design},   {10, 0, UEPI::eFunction_Stop},  {0, 20, UEPI::eFunction_Stop},
        {-120, 0, UEPI::eFunction_Jump},   {0, 1, UEPI::eFunction_Design}, // -100.9 and 26.9 count as -100 and 26
        {0, 0, UEPI::eFunction_EndOfData},
    };
    EXPECT_EQ(moves(walk), expected);
    signed char dx = 9;
    signed char dy = 9;
    int function = 9;
    EXPECT_FALSE(walk.getNextMove(dx, dy, function));
    // The three variables start at 9, so the sum stays 27 if the refused call leaves them alone.
    EXPECT_EQ(dx + dy + function, 27) << "past the end nothing is written";
}

TEST(StitchIterator, StartsOnADesignALayerOrACoordinate)
{
    std::unique_ptr<CDesign> first = threeLayers();
    std::unique_ptr<CDesign> second(makeDesign({{{1, 1}, {2, 2}}}));
    // A plain link that passes no ownership: both designs keep their own unique_ptr, which is why
    // the link is cut again at the end of the test.
    first->next = second.get();
    CStopLayer* middle = first->firstLayer->next;
    struct Case {
        const char* name;
        std::unique_ptr<CStitchIterator> walk;
        int count;
    };
    // The constructor's argument decides how far the walk goes. The design gives 6 + 2 = 8 with
    // the chained one, the middle layer 1 + 3 = 4 without it, and the second coordinate of the
    // third layer leaves 2.
    Case cases[] = {
        {"design and the designs after it", std::make_unique<CStitchIterator>(first.get()), 8},
        {"layer and the later layers of its design", std::make_unique<CStitchIterator>(middle), 4},
        {"one list from a coordinate", std::make_unique<CStitchIterator>(middle->next->first->next), 2},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.walk->getCount(), c.count);
        int walked = 0;
        while (c.walk->next() != nullptr) {
            ++walked;
        }
        EXPECT_EQ(walked, c.count);
    }
    // Here the last stitch is (2, 2) of the chained design, so the search for it crosses design
    // boundaries just as the walk does.
    EXPECT_EQ(CStitchIterator(first.get()).getLastStitch(), second->firstLayer->first->next);

    // The element interfaces: a layer walks its own list, a design its own layers.
    StitchHandle handle;
    middle->getStitchIterator(handle);
    EXPECT_EQ(handle.get()->getCount(), 1);
    first->getStitchIterator(handle);
    EXPECT_EQ(handle.get()->getCount(), 6) << "not the designs chained after it";
    CStopLayer empty;
    empty.getStitchIterator(handle);
    EXPECT_EQ(handle.get()->next(), nullptr);
    // Unlinks the chain while both designs are alive, because second is destroyed before first and
    // first would otherwise still point to it.
    first->next = nullptr;
}

TEST(StitchIterator, HandsOutPointsInBlocksAsNextDoes)
{
    // An empty layer in the middle ends next's walk there (null), and the walk goes on after it.
    std::unique_ptr<CDesign> design(makeDesign({{{0, 0}, {10, 5, 1}, {11, 6}}, {}, {{20, 25}, {-100.5F, 2, 1}}}));
    // Makes (11, 6) inactive. It is still handed out as a point, but without the stitch mark, in
    // next's walk as in the blocks.
    design->firstLayer->first->next->next->setActive(false);
    using Point = UEPI::IStitchIterator::SPoint;
    // Each call's points, "-" for an empty answer: from next, then from nextPoints in blocks.
    auto byNext = [&design] {
        std::vector<std::string> calls;
        CStitchIterator walk(design.get());
        // Nine calls cover the whole design and go beyond it: three points, a null for the empty
        // layer, two points, then three nulls, which show that the end keeps answering null.
        for (int i = 0; i < 9; ++i) {
            UEPI::IStitchCoord* c = walk.next();
            if (c == nullptr) {
                calls.emplace_back("-");
                continue;
            }
            float x = 0;
            float y = 0;
            c->getPosition(x, y);
            calls.push_back(std::to_string(x) + "," + std::to_string(y) + (c->isStitch() ? "s" : ""));
        }
        return calls;
    };
    auto byBlocks = [&design](int size, bool viaBase) {
        std::vector<std::string> calls;
        CStitchIterator walk(design.get());
        UEPI::IStitchIterator& iterator = walk;
        while (calls.size() < 9) {
            // Room for the largest block asked for below; a size above 4 would write past the
            // array.
            Point points[4];
            // The qualified call bypasses virtual dispatch and runs the interface's own nextPoints
            // on the same object, so the general version and the one reached through dispatch are
            // held to the same answers.
            const int count =
                viaBase ? iterator.UEPI::IStitchIterator::nextPoints(points, size) : iterator.nextPoints(points, size);
            // A block cut short by a null must be followed by an empty answer, or the "-" would be
            // lost. With size 4 the answers are 3, 0, 2, 0, 0 and 0 points, which make 3 + 1 + 2 +
            // 1 + 1 + 1 = 9 entries.
            if (count == 0) {
                calls.emplace_back("-");
            }
            for (int i = 0; i < count; ++i) {
                calls.push_back(std::to_string(points[i].x) + "," + std::to_string(points[i].y) +
                                (points[i].stitch ? "s" : ""));
            }
        }
        // The last block may carry the list past nine entries, so it is cut to the length that
        // byNext delivers.
        calls.resize(9);
        return calls;
    };
    const std::vector<std::string> expected = byNext();
    EXPECT_EQ(expected[3], "-") << "the empty layer";
    EXPECT_EQ(expected[2], std::to_string(11.0F) + "," + std::to_string(6.0F)) << "inactive: no needle point";
    EXPECT_EQ(expected[6], "-") << "the end";
    EXPECT_EQ(byBlocks(1, false), expected);
    EXPECT_EQ(byBlocks(1, true), expected);
    // Larger blocks answer fewer times but the same points: they end where next answers null.
    for (const int size : {2, 4}) {
        SCOPED_TRACE(size);
        for (const bool viaBase : {false, true}) {
            EXPECT_EQ(byBlocks(size, viaBase), expected);
        }
    }
}

TEST(StitchIterator, SplitsLongMovesRecursivelyAndRemovesTheInsertedJumps)
{
    struct Case {
        float endX;
        float endY;
        const char* split;
    };
    // In the expected text, f1 is function 1 (a jump) and the star stands on inserted points. A
    // move over 127 on either axis is halved until each part fits, with midpoints cut to whole
    // numbers. For (-255, 10) the middle -127.5 becomes -127, which leaves 128 to go, so that half
    // is split once more at (-127 - 255) / 2 = -191.
    const std::vector<Case> cases = {
        {127, -127, "0,0 127,-127"},
        {128, 0, "0,0 64,0f1* 128,0"},
        {300, 0, "0,0 75,0f1* 150,0f1* 225,0f1* 300,0"},
        {-255, 10, "0,0 -127,5f1* -191,7f1* -255,10"},
        {0.5F, 300.9F, "0,0 0,75f1* 0,150f1* 0,225f1* 0.5,300.9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.endX << "," << c.endY);
        std::unique_ptr<CDesign> design(makeDesign({{{0, 0}, {c.endX, c.endY}}}));
        const std::string before = describe(*design->firstLayer);
        CStitchIterator iterator(design.get());
        iterator.splitLongStitches(127, true);
        EXPECT_EQ(describe(*design->firstLayer), c.split);
        // Checks the moves as well as the text, because they are computed from truncated positions
        // and must fit a signed char.
        for (const Move& move : moves(iterator)) {
            EXPECT_LE(std::abs(std::get<0>(move)), 127);
            EXPECT_LE(std::abs(std::get<1>(move)), 127);
        }
        // Only inserted points may go, and the original ones must come back unchanged, including
        // fractions such as 300.9 that the midpoints dropped.
        iterator.removeInsertedStitches();
        EXPECT_EQ(describe(*design->firstLayer), before);
    }
}

TEST(StitchIterator, BridgesStopLayersBeforeSplitting)
{
    // The gaps between the layers are 200, 0 and 180 on x: two are over the limit, and one layer
    // starts exactly where the layer before it ended.
    std::unique_ptr<CDesign> design(
        makeDesign({{{0, 0}, {10, 0}}, {{210, 0}, {220, 0}}, {{220, 0}, {230, 0}}, {{50, 0, 1}}}));
    CStitchIterator iterator(design.get());
    iterator.splitLongStitches(127, true);
    CStopLayer* second = design->firstLayer->next;
    EXPECT_EQ(describe(*design->firstLayer), "0,0 10,0");
    // Bridging first copies the end of the earlier layer, (10, 0), into this layer as an inserted
    // jump and then splits the 200 from there at 110. The long way so belongs to the later layer,
    // and the earlier one stays as it was.
    EXPECT_EQ(describe(*second), "10,0f1* 110,0f1* 210,0 220,0");
    EXPECT_EQ(describe(*second->next), "220,0 230,0") << "a layer that starts where the last ended is kept";
    // The layer's own jump at (50, 0) has no star and therefore survives the removal below, unlike
    // the two points put before it.
    EXPECT_EQ(describe(*second->next->next), "230,0f1* 140,0f1* 50,0f1");
    iterator.removeInsertedStitches();
    EXPECT_EQ(describe(*second), "210,0 220,0");
    EXPECT_EQ(describe(*second->next->next), "50,0f1");

    // Runs on the design as restored by the removal, so the difference in the result comes from
    // the flag alone.
    iterator.splitLongStitches(127, false);
    EXPECT_EQ(describe(*design->firstLayer), "0,0 10,0 110,0f1*")
        << "without bridging, a jump between layers is split into the earlier layer";
    iterator.removeInsertedStitches();
    EXPECT_EQ(describe(*design->firstLayer), "0,0 10,0");
}

TEST(StitchIterator, TransformsByTranslationOrTheFullMapping)
{
    std::unique_ptr<CDesign> design(makeDesign({{{10, 20}, {300, 20}}}));
    CStitchIterator iterator(design.get());
    // The move of 290 is split on purpose, so that inserted jumps exist when the transformation
    // starts.
    iterator.splitLongStitches(127, true);

    UEPI::CTransformation shift;
    shift.translate(5, -2.5);
    iterator.transform(shift);
    EXPECT_EQ(describe(*design->firstLayer), "15,17.5 305,17.5") << "inserted jumps are removed first";

    // Continues from the shifted points: (15, 17.5) becomes (31, 53.5) by scaling and moving, then
    // (-53.5, 31) by the quarter turn. Another order of the three calls would give other
    // positions.
    UEPI::CTransformation full;
    full.scale(2, 3);
    full.translate(1, 1);
    full.rotate(0, 0, 90);
    iterator.transform(full);
    // (x, y) → scaled and moved (2x + 1, 3y + 1) → rotated (−(3y + 1), 2x + 1)
    EXPECT_EQ(describe(*design->firstLayer), "-53.5,31 -53.5,611");
}

TEST(StitchIterator, MarksAutomaticTrimsBeforeLongRunsOfJumps)
{
    struct Case {
        const char* name;
        ueptest::Layer points;
        const char* marked;
    };
    // The first case alone gets a trim: function 5 goes on the last stitch before the jumps, with
    // three stitches before the run, 98 from 2 to 100, and three stitches after it. The others
    // have a shorter way, a lone stitch between two jumps, or only two stitches before.
    const std::vector<Case> cases = {
        {"resumes 98 away",
         {{0, 0}, {1, 0}, {2, 0}, {50, 0, 1}, {100, 0, 1}, {100, 0}, {101, 0}, {102, 0}},
         "0,0 1,0 2,0f5 50,0f1 100,0f1 100,0 101,0 102,0"},
        {"resumes 59 away",
         {{0, 0}, {1, 0}, {2, 0}, {30, 0, 1}, {61, 0}, {62, 0}, {63, 0}},
         "0,0 1,0 2,0 30,0f1 61,0 62,0 63,0"},
        {"a single stitch between jumps",
         {{0, 0}, {1, 0}, {2, 0}, {50, 0, 1}, {100, 0}, {150, 0, 1}, {200, 0}, {201, 0}, {202, 0}},
         "0,0 1,0 2,0 50,0f1 100,0 150,0f1 200,0 201,0 202,0"},
        {"two stitches before the jumps",
         {{1, 0}, {2, 0}, {50, 0, 1}, {100, 0}, {101, 0}, {102, 0}},
         "1,0 2,0 50,0f1 100,0 101,0 102,0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CDesign> design(makeDesign({c.points}));
        CStitchIterator iterator(design.get());
        iterator.markAutomaticTrims(true);
        EXPECT_EQ(describe(*design->firstLayer), c.marked);
        // Switching the marks off has to take back those set just before, so the same design is
        // used again without being rebuilt.
        iterator.markAutomaticTrims(false);
        EXPECT_EQ(describe(*design->firstLayer).find("f5"), std::string::npos);
    }
}

TEST(StitchIteratorDeathTest, StopsOnImpossibleMoves)
{
    std::unique_ptr<CDesign> endThenMore(makeDesign({{{0, 0, UEPI::eFunction_EndOfData}, {1, 1}}}));
    // The expected text names the place in the iterator's source that stops the program, so moving
    // code there means adapting it here. EXPECT_DEATH runs the statement in a child process, which
    // leaves this process and its designs intact.
    EXPECT_DEATH(moves(*std::make_unique<CStitchIterator>(endThenMore.get())), "CStitchIterator.cpp:229");

    std::unique_ptr<CDesign> endLast(makeDesign({{{0, 0}, {1, 1, UEPI::eFunction_EndOfData}}}));
    CStitchIterator walk(endLast.get());
    // Function 3 is eFunction_EndOfData. The end coordinate first yields its own move (1, 1), and
    // the usual end record follows.
    EXPECT_EQ(moves(walk), (std::vector<Move>{{1, 1, 3}, {0, 0, 3}})) << "a final end coordinate ends normally";

    // -128 would still fit a signed char, but the limit is 127 in both directions. The design is
    // walked without splitLongStitches, which would have divided this move.
    std::unique_ptr<CDesign> tooLong(makeDesign({{{0, 0}, {0, -128}}}));
    EXPECT_DEATH(moves(*std::make_unique<CStitchIterator>(tooLong.get())), "CStitchIterator.cpp:235");

    UEPI::CTransformation flat;
    flat.scaleY = 0;
    EXPECT_DEATH(CStitchIterator(tooLong.get()).transform(flat), "CStitchIterator.cpp:596");
    // scaleY is still 0 here, so the different position expected shows that scaleX is checked
    // first.
    flat.scaleX = 0;
    EXPECT_DEATH(CStitchIterator(tooLong.get()).transform(flat), "CStitchIterator.cpp:595");
}

// A layer of four stitches around (x, y) in a thread.
ueptest::Layer patch(float x, float y)
{
    return {{x, y}, {x + 10, y}, {x + 10, y + 10}, {x, y + 10}};
}

void setThread(CStopLayer* layer, int red, int blue, const char* number)
{
    // The casts keep only the low eight bits, so callers have to pass values from 0 to 255.
    layer->setRed(static_cast<std::uint8_t>(red));
    layer->setBlue(static_cast<std::uint8_t>(blue));
    layer->setNumber(number);
}

TEST(StopLayerIterator, GroupsThreadsUnlessAnOverlappingLayerLiesBetween)
{
    // Red A, blue B, red C: B lies on C, away from it, or within its extent but off its stitches.
    ueptest::Layer diagonal;
    // The 21 points run from (0, 0) to (200, 200). Their extent covers C's square at 150 to 160 by
    // 10 to 20, yet no point comes near it, so a test of extents alone would wrongly block the
    // grouping.
    for (int i = 0; i <= 20; ++i) {
        diagonal.push_back({10.0F * i, 10.0F * i});
    }
    struct Case {
        const char* name;
        ueptest::Layer b;
        const char* numberOfC;
        std::vector<int> order;
        bool changed;
    };
    // An order lists layer indices in the sequence to be sewn: {0, 2, 1} brings C forward to A,
    // ahead of B. In "B on C" the squares share 155 to 160 by 15 to 20, and bringing C forward
    // would change which of them lies on top.
    const std::vector<Case> cases = {
        {"B away from C", patch(500, 500), "20", {0, 2, 1}, true},
        {"B on C", patch(155, 15), "20", {0, 1, 2}, false},
        {"B around C but off its stitches", diagonal, "20", {0, 2, 1}, true},
        {"same colour, other thread number", patch(500, 500), "21", {0, 1, 2}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CDesign> design(makeDesign({patch(0, 0), c.b, patch(150, 10)}));
        setThread(design->firstLayer, 200, 0, "20");
        setThread(design->firstLayer->next, 0, 200, "20");
        setThread(design->firstLayer->next->next, 200, 0, c.numberOfC);
        // A different description must not keep A and C apart: colour and thread number decide, as
        // the first and last cases show.
        design->firstLayer->next->next->setDescription("described otherwise");
        UEPI::CIteratorAccess<UEPI::IStopLayerIterator*> layers;
        design->getStopLayerIterator(layers);
        // The leftover 7 shows that the list is replaced and not extended, even when the answer is
        // false and the order stays 0, 1, 2.
        std::vector<int> order = {7};
        EXPECT_EQ(layers.get()->computeColorOrder(order), c.changed);
        EXPECT_EQ(order, c.order);
        EXPECT_EQ(layers.get()->current(), design->firstLayer) << "the iterator goes back to its start";
        EXPECT_EQ(layers.get()->getCount(), 3);
    }
}

TEST(StopLayerIterator, WalksIntoFollowingDesignsOnlyFromADesign)
{
    std::unique_ptr<CDesign> first(makeDesign({patch(0, 0), patch(1, 1)}));
    std::unique_ptr<CDesign> empty(makeDesign({}));
    std::unique_ptr<CDesign> last(makeDesign({patch(2, 2)}));
    // Puts a design without layers in the middle, so the walk has to step over it to reach the
    // last layer: 2 + 0 + 1 = 3.
    first->next = empty.get();
    empty->next = last.get();
    EXPECT_EQ(UEPExp::CStopLayerIterator(first.get()).getCount(), 3);
    EXPECT_EQ(UEPExp::CStopLayerIterator(first->firstLayer->next).getCount(), 1);
    UEPExp::CStopLayerIterator fromEmpty(empty.get());
    // The iterator already stands on a layer after construction, having passed the empty design it
    // was given.
    EXPECT_EQ(fromEmpty.current(), last->firstLayer);

    UEPExp::CDesignIterator designs(first.get());
    EXPECT_EQ(designs.getCount(), 3);
    // next returns the design under the cursor and then moves on, so current names the following
    // one right after.
    EXPECT_EQ(designs.next(), first.get());
    EXPECT_EQ(designs.current(), empty.get());
    designs.next();
    designs.next();
    EXPECT_EQ(designs.next(), nullptr);
    EXPECT_EQ(UEPExp::CDesignIterator().next(), nullptr);
    first->next = nullptr;
    empty->next = nullptr;
}

// A combined design reduced to a chain of designs, for the interface's own lookups.
class ChainOfDesigns : public UEPI::ICombinedDesign {
public:
    ~ChainOfDesigns() override
    {
        // The chain belongs to this class, so designs returned by append must not be deleted by
        // the caller. The link is read before the delete because it is gone afterwards.
        while (m_first != nullptr) {
            UEPExp::CDesign* following = m_first->next;
            delete m_first;
            m_first = following;
        }
    }
    // Each number in layers makes one stop layer with that many coordinates. The new design goes
    // to the end of the chain, so designs are numbered in the order of the calls.
    UEPExp::CDesign* append(std::vector<int> layers)
    {
        auto* design = new UEPExp::CDesign;
        for (int coordinates : layers) {
            auto* layer = new UEPExp::CStopLayer;
            UEPExp::CStitchCoord* last = nullptr;
            for (int i = 0; i < coordinates; ++i) {
                // The returned coordinate is passed back in as the end of the list for the next
                // call; a null stands for a list still empty.
                last = layer->append(last, UEPExp::CStitchCoord::create());
            }
            design->appendLayer(layer);
        }
        // Walks over the links rather than the designs, so that an empty chain needs no case of
        // its own: end then still points to m_first.
        UEPExp::CDesign** end = &m_first;
        while (*end != nullptr) {
            end = &(*end)->next;
        }
        *end = design;
        return design;
    }
    void getDesignIterator(UEPI::CIteratorAccess<UEPI::IDesignIterator*>& out) override
    {
        out.setIterator(new UEPExp::CDesignIterator(m_first));
    }
    void getStopLayerIterator(UEPI::CIteratorAccess<UEPI::IStopLayerIterator*>& out) override
    {
        out.setIterator(new UEPExp::CStopLayerIterator(m_first));
    }

    // The stubs from here on only make the class complete. They yield no designs or layers, so
    // whatever the lookups find comes through the two iterators above.
    void clear() override {}
    UEPI::CDesignRect getExtent(bool) override { return {}; }
    void getStitchIterator(StitchHandle&) override {}
    void setRecalculationSettings(const UEPI::CRecalculationSettings&) override {}
    int getId() override { return 0; }
    const char* getName() override { return nullptr; }
    int getFirstStitchIndex() override { return 0; }
    UEPI::ILetteringData* getLetteringData() override { return nullptr; }
    bool isRecalculationNeeded() override { return true; }
    UEPI::IUepStopWorkCB* startRecalculation(UEPI::IUepProgressCB*) override { return nullptr; }
    bool optimizeColorSequence() override { return false; }
    void setName(const char*) override {}
    void transform(const UEPI::CTransformation&) override {}
    UEPI::IDesign* addDesign(StitchHandle, int) override { return nullptr; }
    UEPI::IDesign* addCopy(int, int) override { return nullptr; }
    void removeDesign(int) override {}
    void getColorInformation(MMU::CRcPtr<PARI::CParameter>&) override {}
    UEPI::IDesign* loadAndAddDesign(SERI::IInputStreamer*, PARI::IParameterSet*, int) override { return nullptr; }
    UEPI::IDesign* loadAndAddDesign(SDDI::CDeviceCatalogReader*, const MMU::CRcPtr<PCC::CCatalogNode>&, int) override
    {
        return nullptr;
    }
    void writeSVG(FSAI::IWriter*, StitchHandle) override {}
    void writeTo(SERI::IOutputStreamer*) override {}
    void store(SDDI::CDeviceCatalogWriter*) override {}

private:
    UEPExp::CDesign* m_first = nullptr;
};

TEST(CombinedDesignLookups, FindDesignsAndLayersAcrossDesigns)
{
    ChainOfDesigns combined;
    // m_first is still null here, so both iterators are built on a null design and the lookups
    // must cope with that.
    EXPECT_EQ(combined.getDesignAt(0), nullptr) << "an empty combined design has no design 0";
    EXPECT_EQ(combined.getStopLayerAt(0), nullptr);

    UEPExp::CDesign* first = combined.append({1, 2});
    UEPExp::CDesign* second = combined.append({3});
    EXPECT_EQ(combined.getDesignAt(0), first);
    EXPECT_EQ(combined.getDesignAt(1), second);
    EXPECT_EQ(combined.getDesignAt(2), nullptr);
    EXPECT_EQ(combined.getDesign(second->getId()), second);
    EXPECT_EQ(combined.getDesign(second->getId() + 1000), nullptr);
    EXPECT_EQ(combined.getStopLayerAt(1), first->firstLayer->next);
    // Layers 0 and 1 belong to the first design, so index 2 is the first layer of the second and
    // index 3 lies past the end.
    EXPECT_EQ(combined.getStopLayerAt(2), second->firstLayer) << "layers count across design boundaries";
    EXPECT_EQ(combined.getStopLayerAt(3), nullptr);
    // getDesign searches by id, so two designs with the same id could not be told apart.
    EXPECT_NE(first->getId(), second->getId());
    EXPECT_FALSE(combined.mergeDesigns(first->getId(), second->getId()));
}

TEST(SimpleStitchIterator, WalksItsOwnCoordinates)
{
    UEPI::CIteratorAccess<UEPI::IStitchIterator*> handle;
    // The plain pointer is kept because append is called on the concrete class, while the handle
    // knows only the interface.
    auto* simple = new UEPI::CSimpleStitchIterator;
    handle.setIterator(simple);
    EXPECT_EQ(simple->current(), nullptr);
    EXPECT_EQ(simple->next(), nullptr);
    EXPECT_EQ(simple->getCount(), 0);

    simple->append(1, 2, UEPI::eFunction_Design);
    simple->append(3, 4, UEPI::eFunction_Stop);
    EXPECT_EQ(simple->next()->getFunction(), UEPI::eFunction_Design);
    // Appended in the middle of a walk on purpose: one coordinate has already been taken, and the
    // cursor must still return to the first.
    simple->append(5, 6, UEPI::eFunction_Trim);
    EXPECT_EQ(simple->getCount(), 3);
    UEPI::IStitchCoord* first = simple->current();
    ASSERT_NE(first, nullptr);
    float x = 0;
    float y = 0;
    first->getPosition(x, y);
    EXPECT_EQ(x, 1.0F) << "appending puts the cursor back on the first coordinate";
    EXPECT_TRUE(first->isLast()) << "a simple coordinate is last unless it is a stop";
    simple->next();
    UEPI::IStitchCoord* stop = simple->next();
    EXPECT_FALSE(stop->isLast());
    // A stop is a needle point as well, although isLast is false for it.
    EXPECT_TRUE(stop->isStitch());
    UEPI::IStitchCoord* trim = simple->next();
    EXPECT_TRUE(trim->isTrim());
    EXPECT_EQ(simple->next(), nullptr);
    simple->reset();
    EXPECT_EQ(simple->current(), first);
}

TEST(SimpleStitchIteratorDeathTest, HasNoMoves)
{
    UEPI::CSimpleStitchIterator simple;
    signed char dx = 0;
    signed char dy = 0;
    int function = 0;
    // This iterator only hands out positions; asking it for moves ends the program instead of
    // answering false.
    EXPECT_DEATH(simple.getNextMove(dx, dy, function), "CSimpleStitchIterator.cpp:85");
}

} // namespace
