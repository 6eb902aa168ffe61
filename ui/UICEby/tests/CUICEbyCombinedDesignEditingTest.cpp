// The editing operations of the combined design on the real design services and hoops: loading
// centres the new designs in the hoop and a combination that outgrows its hoop takes a larger
// one; the basting outline; copies placed beside the designs; deleting after the question;
// lettering files asking for their text; thread changes; removal by name.
#include "machine/UEPI/CSimpleStitchIterator.h"
#include "machine/UEPI/ILetteringData.h"
#include "machine/UEPI/IStitchCoord.h"
#include "machine/UEPI/IStitchIterator.h"
#include "ui/UICEby/CUICEbyCombinedDesignModels.h"
#include "ui/UICEby/CUICEbyDesignEntry.h"
#include "ui/UICEby/tests/EbyEditTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

using ebyedittest::expRectangles;
using CD = UICEby::CUICEbyCombinedDesign;
using EditPoint = std::pair<std::int32_t, std::int32_t>;

// Fixture for the editing tests, with helpers that turn designs and hoops into integer pairs a
// test can compare. Lengths are in tenths of a millimetre, so 60 is 6 mm. The selected index is 0
// or more for one design, -1 for the whole combination and -2 when there is nothing to select. The
// tests do their design work inside onUi(), and designs are addressed by their place in the
// combination, where a basting outline takes place 0 and moves the others up by one.
class EbyEditing : public ebyedittest::EditFixture {
protected:
    void TearDown() override
    {
        // The flag is static and outlives the fixture. The deleting test switches it on, and
        // without this reset the tests that run after it in the same process would start with
        // editing enabled.
        CD::s_designEditing = false;
        ebyedittest::EditFixture::TearDown();
    }
    // Walks the stitch iterator until it returns null and keeps every position in sewing order,
    // repeated ones included, so that tests can count tie-in and double stitches. The cast drops
    // the fraction towards zero: 59.9 becomes 59 and -19.5 becomes -19.
    std::vector<EditPoint> pointsOf(UEPI::IDesign* d)
    {
        std::vector<EditPoint> points;
        UEPI::CIteratorAccess<UEPI::IStitchIterator*> stitches;
        d->getStitchIterator(stitches);
        while (UEPI::IStitchCoord* stitch = stitches.get()->next()) {
            float x = 0;
            float y = 0;
            stitch->getPosition(x, y);
            points.emplace_back(static_cast<std::int32_t>(x), static_cast<std::int32_t>(y));
        }
        return points;
    }
    // A basting outline is recognised by its name alone. The null test has to come first, because
    // strcmp must not be given a null pointer and a design may come without a name.
    static bool isBasting(UEPI::IDesign* d)
    {
        return d->getName() != nullptr && std::strcmp(d->getName(), CD::kBastingStitchesName) == 0;
    }
    EditPoint hoopCentre()
    {
        EditPoint centre;
        hoop->getHoopCentre(centre.first, centre.second);
        return centre;
    }
    EditPoint hoopSize()
    {
        EditPoint size;
        hoop->getHoopSize(size.first, size.second);
        return size;
    }
    EditPoint centreOf(const UEPI::CDesignRect& r) { return {r.getCenterX(), r.getCenterY()}; }
    // After a new combination of one design that design is selected.
    bool selectionBuilt() { return designCount() == 1 && design->getSelectedDesignIndex() == 0; }
};

// A fatal assertion returns only from the function it stands in. Inside an onUi() lambda it would
// leave just the lambda and the test would go on, so the flag is set there and checked with this
// macro in the test body. The flag starts as false, so a load that fails before setting it stops
// the test as well.
#define EBY_NEEDS_SELECTION(built) ASSERT_TRUE(built) << "a new combination of one design selects it"

TEST_F(EbyEditing, LoadingCentresInTheHoopAndAWiderSecondDesignTakesALargerHoop)
{
    ASSERT_TRUE(onUi([&] {
        ASSERT_NE(load(true, expRectangles(400, 200)), nullptr);
        EXPECT_EQ(hoopSize(), EditPoint(720, 500)) << "the smallest hoop that holds it";
        EXPECT_EQ(centreOf(design->getExtent(nullptr)), hoopCentre());

        // The second design is wider than the hoop taken for the first, 800 against 720, so it
        // cannot be added without a change of hoop.
        ASSERT_NE(load(false, expRectangles(800, 200)), nullptr);
        EXPECT_EQ(designCount(), 2);
        EXPECT_EQ(hoopSize(), EditPoint(1000, 1300));
        EXPECT_EQ(centreOf(design->getExtent(nullptr)), hoopCentre());
        // The first design was placed while the smaller hoop was set. Equal centres after the
        // second load therefore cover the old design too, not just the one that came in last.
        EXPECT_EQ(centreOf(extentOf(0)), centreOf(extentOf(1))) << "each new design lands in the middle";
        EXPECT_NE(design->findDesignEntry(design->getDesignAt(1)), nullptr);
        EXPECT_NE(design->findDesignEntry(combined), nullptr);
    }));
}

// Checks the outline stitch by stitch. The design is 599 a side and the outline 720, which is
// exactly twelve steps of 60, so no side needs a shorter step at its end.
TEST_F(EbyEditing, BastingOutlineRunsInWholeStepsRoundTheDesigns)
{
    ASSERT_TRUE(onUi([&] {
        ASSERT_NE(load(true, expRectangles(599, 599)), nullptr);
        const UEPI::CDesignRect e = design->getExtent(nullptr);
        design->addBastingStitches(false);
        ASSERT_EQ(designCount(), 2);
        UEPI::IDesign* basting = design->getDesignAt(0);
        ASSERT_TRUE(isBasting(basting));
        EXPECT_EQ(design->findDesignEntry(basting), nullptr) << "the basting has no placement entry";

        // 3 mm round the extent, widened to twelve steps of 6 mm on each side: from 60 below the
        // extent's corner to 660 above it.
        const std::vector<EditPoint> points = pointsOf(basting);
        // Expected positions are taken relative to the extent measured before the basting was
        // added. Measured afterwards, the extent of the combination could include the outline
        // itself.
        const std::int32_t left = e.left - 60;
        const std::int32_t bottom = e.bottom - 60;
        // The count is 5 stitches of tie-in, then 4 sides of 12 steps, which is 48, then 1
        // repeated stitch at the end: 5 + 48 + 1 = 54. A change to the tie-in or to the step
        // length shows up here first.
        ASSERT_EQ(points.size(), 54U);
        const std::vector<EditPoint> start = {
            {left, bottom}, {left, bottom}, {left, bottom + 10}, {left, bottom + 20}, {left, bottom + 10}};
        EXPECT_EQ(std::vector<EditPoint>(points.begin(), points.begin() + 5), start) << "the tie-in";
        // The first whole step, counted from the corner and not from the last tie-in stitch at
        // bottom + 10. The outline thus starts up the left side.
        EXPECT_EQ(points[5], EditPoint(left, bottom + 60));
        EXPECT_EQ(points.back(), points[points.size() - 2]) << "a double stitch to end";
        const UEPI::CDesignRect outline = basting->getExtent(false);
        EXPECT_EQ(outline.left, left);
        EXPECT_EQ(outline.right, left + 720);
        EXPECT_EQ(outline.bottom, bottom);
        EXPECT_EQ(outline.top, bottom + 720);
    }));
}

// The design fits the hoop, but the outline round it does not. Its height would run from -19 to
// 521, which is 540 or nine steps of 60, in a hoop of 500.
TEST_F(EbyEditing, BastingPointsOutsideTheHoopAreLeftOutOrMovedInwards)
{
    ASSERT_TRUE(onUi([&] {
        ASSERT_NE(load(true, expRectangles(640, 420)), nullptr);
        ASSERT_EQ(hoopSize(), EditPoint(720, 500));
        design->addBastingStitches(false);
        const std::vector<EditPoint> points = pointsOf(design->getDesignAt(0));
        ASSERT_FALSE(points.empty());
        int movedDown = 0;
        int movedUp = 0;
        for (const EditPoint& p : points) {
            EXPECT_TRUE(hoop->isInsideHoop(p.first, p.second)) << p.first << "," << p.second;
            // From 521 two steps of 20 lead over 501 to 481, while the bottom side needs a single
            // one, from -19 to 1. The two counters show that these sides were moved inwards; the
            // check that points lie in the hoop would also pass if they had been left out.
            movedDown += p.second == 481 ? 1 : 0; // the top side, 521, moved in 2 mm steps
            movedUp += p.second == 1 ? 1 : 0;     // the bottom side, -19
        }
        EXPECT_GT(movedDown, 0);
        EXPECT_GT(movedUp, 0);
        EXPECT_EQ(points.front().first, 1) << "the left side is clamped into the hoop";
    }));
}

// A second call must replace the outline, not put another in front of it. The loaded design
// therefore stays at place 1 and is the one left after the removal.
TEST_F(EbyEditing, BastingTwiceLeavesOneBastingDesignInFront)
{
    ASSERT_TRUE(onUi([&] {
        ASSERT_NE(load(true, expRectangles(300, 300)), nullptr);
        design->addBastingStitches(false);
        design->addBastingStitches(false);
        ASSERT_EQ(designCount(), 2);
        EXPECT_TRUE(isBasting(design->getDesignAt(0)));
        EXPECT_FALSE(isBasting(design->getDesignAt(1)));
        design->removeBastingStitches();
        ASSERT_EQ(designCount(), 1);
        EXPECT_FALSE(isBasting(design->getDesignAt(0)));
    }));
}

// With the value 2 a move of the whole combination passes over the basting; with 1 the basting
// goes along. Each case loads a new combination, so the first one's move does not reach the
// second.
TEST_F(EbyEditing, TransformOfTheWholeCombinationKeepsTheBastingWhenItIsInsertedSeparately)
{
    struct Case {
        std::int32_t insertBasting;
        bool bastingMoves;
    };
    for (const Case c : {Case{2, false}, Case{1, true}}) {
        SCOPED_TRACE(c.insertBasting);
        ASSERT_TRUE(onUi([&] {
            ASSERT_NE(load(true, expRectangles(300, 300)), nullptr);
            design->addBastingStitches(false);
            announce(366, c.insertBasting); // EBY_INSERT_BASTING_STITCHES
        }));
        // The announced parameter gets its own settle() between the two blocks, so that it has
        // been dealt with before the move that depends on it.
        ASSERT_TRUE(settle());
        ASSERT_TRUE(onUi([&] {
            // Index -1 makes the following transform act on the whole combination instead of a
            // single design.
            design->selectDesign(-1);
            const UEPI::CDesignRect basting = extentOf(0);
            const UEPI::CDesignRect other = extentOf(1);
            // Operation 1 is a move by x and y, here 100 units or 10 mm to the right.
            design->transformDesign(1, 100.0F, 0.0F);
            EXPECT_EQ(extentOf(1).left, other.left + 100) << c.insertBasting;
            EXPECT_EQ(extentOf(0).left, basting.left + (c.bastingMoves ? 100 : 0)) << c.insertBasting;
            EXPECT_TRUE(isBasting(design->getDesignAt(0)));
        }));
    }
}

// Three designs with the last selected. Taking out the middle one shifts the last from 2 to 1, so
// the index has to follow; left at 2 it would point past the end.
TEST_F(EbyEditing, RemovingADesignSelectsTheOneBefore)
{
    bool built = false;
    ASSERT_TRUE(onUi([&] {
        ASSERT_NE(load(true, expRectangles(100, 100)), nullptr);
        built = selectionBuilt();
    }));
    EBY_NEEDS_SELECTION(built);
    ASSERT_TRUE(onUi([&] {
        ASSERT_NE(load(false, expRectangles(100, 100)), nullptr);
        ASSERT_NE(load(false, expRectangles(100, 100)), nullptr);
        design->selectDesign(2);
        // The pointer is kept for the lookup after the removal. There it serves as a key for
        // findDesignEntry(), which must no longer know it.
        UEPI::IDesign* middle = design->getDesignAt(1);
        design->removeDesign(middle);
        EXPECT_EQ(designCount(), 2);
        EXPECT_EQ(design->getSelectedDesignIndex(), 1);
        EXPECT_EQ(design->findDesignEntry(middle), nullptr);
    }));
}

// The answer 1 leaves the design in place and 0 deletes it. Deleting the last design also takes
// the selection to -2, not to -1, which would mean a whole combination.
TEST_F(EbyEditing, DeleteAsksFirstAndOnlyAConfirmationDeletes)
{
    struct Case {
        std::int32_t answer;
        std::int32_t designsLeft;
    };
    for (const Case c : {Case{1, 1}, Case{0, 0}}) {
        SCOPED_TRACE(c.answer);
        ASSERT_TRUE(onUi([&] {
            CD::s_designEditing = true;
            ASSERT_NE(load(true, expRectangles(300, 300)), nullptr);
            boxes->types.clear();
            // The answer is laid ready before the action runs, because the box is answered while
            // execute() is still working. The list of types is emptied first, so that it holds
            // just the boxes of this action.
            boxes->results = {c.answer};
            design->getActionDeleteSelectedDesign()->execute(0.0F);
            EXPECT_EQ(boxes->types, std::vector<std::int32_t>{7});
            EXPECT_EQ(designCount(), c.designsLeft);
            if (c.designsLeft == 0) {
                EXPECT_EQ(design->getSelectedDesignIndex(), -2) << "an empty combination is cleared";
            }
        }));
    }
}

// Places are tried in order: below, then on the right, then a fixed shift. With the design in the
// middle of 720 x 500, one of 200 x 100 has 200 free below and fits. One of 300 x 200 has 150
// below and 210 on the right, too little for either. One of 200 x 220 has 140 below but 260 on the
// right.
TEST_F(EbyEditing, CopyOfTheOnlyDesignGoesBelowItElseBesideOrTenMillimetresAway)
{
    struct Case {
        std::int32_t w;
        std::int32_t h;
        EditPoint offset;
    };
    // In the hoop of 720 x 500: room below; no room below nor on the right; room on the right.
    const Case cases[] = {{200, 100, {0, -101}}, {300, 200, {100, -100}}, {200, 220, {200, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        bool built = false;
        ASSERT_TRUE(onUi([&] {
            ASSERT_NE(load(true, expRectangles(c.w, c.h)), nullptr);
            built = selectionBuilt();
        }));
        EBY_NEEDS_SELECTION(built);
        ASSERT_TRUE(onUi([&] {
            const UEPI::CDesignRect original = extentOf(0);
            design->getActionCloneSelectedDesign()->execute(0.0F);
            ASSERT_EQ(designCount(), 2);
            EXPECT_EQ(design->getSelectedDesignIndex(), 1) << "the copy is selected";
            const UEPI::CDesignRect copy = extentOf(1);
            // The copy below is shifted by the height plus one, 101 for a height of 100, whereas
            // the copy on the right is shifted by the width itself, 200 for 200. Both edges of an
            // extent count as part of it.
            EXPECT_EQ(EditPoint(copy.left - original.left, copy.top - original.top), c.offset);
            EXPECT_NE(design->findDesignEntry(design->getDesignAt(1)), nullptr);
        }));
    }
}

// The copy continues a row: it is set off from the selected design by the same distance as that
// one from its predecessor.
TEST_F(EbyEditing, CopyRepeatsTheStepFromThePreviousDesign)
{
    bool built = false;
    ASSERT_TRUE(onUi([&] {
        ASSERT_NE(load(true, expRectangles(100, 100)), nullptr);
        built = selectionBuilt();
    }));
    EBY_NEEDS_SELECTION(built);
    ASSERT_TRUE(onUi([&] {
        ASSERT_TRUE(hoop->selectHoop(4, true));
        // The first design was loaded into another hoop. Centring it again lets all three start
        // from the same spot, so the moves below give exact distances.
        design->centerDesignInHoop(nullptr);
        ASSERT_NE(load(false, expRectangles(100, 100)), nullptr);
        ASSERT_NE(load(false, expRectangles(100, 100)), nullptr);
        design->selectDesign(0);
        // After the two moves the designs stand at -300, 0 and 300 from the middle. The step from
        // the second to the third is 300, so the copy is expected at 600.
        design->transformDesign(1, -300.0F, 0.0F);
        design->selectDesign(2);
        design->transformDesign(1, 300.0F, 0.0F);
        const UEPI::CDesignRect third = extentOf(2);
        design->cloneSelectedDesign();
        ASSERT_EQ(designCount(), 4);
        EXPECT_EQ(extentOf(3).left, third.left + 300);
        EXPECT_EQ(extentOf(3).top, third.top);
    }));
}

// With the whole combination selected the copy is one new design, not one for each original. The
// stitch total of both originals must come back in it, with none added or lost at the join.
TEST_F(EbyEditing, CopyOfTheWholeCombinationJoinsAllDesignsTenMillimetresAway)
{
    ASSERT_TRUE(onUi([&] {
        ASSERT_NE(load(true, expRectangles(100, 100)), nullptr);
        ASSERT_NE(load(false, expRectangles(200, 100)), nullptr);
        design->selectDesign(-1);
        const UEPI::CDesignRect all = design->getExtent(nullptr);
        const std::size_t stitches = pointsOf(design->getDesignAt(0)).size() + pointsOf(design->getDesignAt(1)).size();
        design->cloneSelectedDesign();
        ASSERT_EQ(designCount(), 3);
        const UEPI::CDesignRect copy = extentOf(2);
        EXPECT_EQ(EditPoint(copy.left - all.left, copy.top - all.top), EditPoint(100, -100));
        EXPECT_EQ(pointsOf(design->getDesignAt(2)).size(), stitches);
    }));
}

// Each kind of value is tried against a combination that already holds a design, so that a refused
// lettering can be seen to leave it untouched.
TEST_F(EbyEditing, LetteringFilesAskForTheirTextInTheBoxOfTheirKind)
{
    // The property is a boolean of the dictionary: any number above 0 arrives as true.
    struct Case {
        PARI::VariantPtr fontFile;
        std::int32_t box; // -1: no box, the file loads as a design
    };
    const Case cases[] = {
        {PARI::VariantPtr(new PARI::CVariant(true)), 5},
        {PARI::VariantPtr(new PARI::CVariant(std::int32_t{1})), 5},
        {PARI::VariantPtr(new PARI::CVariant(std::int32_t{0})), -1},
        {PARI::VariantPtr(new PARI::CVariant(false)), -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        ASSERT_TRUE(onUi([&] {
            ASSERT_NE(load(true, expRectangles(100, 100)), nullptr);
            boxes->types.clear();
            boxes->results = {UICUtil::IUIWinMsgBox::kResultCancelled};
            // The load asks for a new combination, which would normally replace the old one. The
            // question has to come before anything is cleared, or cancelling would lose the user's
            // design.
            UEPI::IDesign* loaded = load(true, expRectangles(200, 200), c.fontFile);
            if (c.box < 0) {
                EXPECT_NE(loaded, nullptr);
                EXPECT_TRUE(boxes->types.empty());
                // Leaves the lambda for this case only; the loop goes on with the next one.
                return;
            }
            EXPECT_EQ(loaded, nullptr);
            EXPECT_EQ(boxes->types, std::vector<std::int32_t>{c.box});
            EXPECT_EQ(designCount(), 1) << "a cancelled lettering leaves the combination alone";
            // Tells the old design from the one refused, since the count would be 1 for both. A
            // design of 100 has the width 101, as both edges count; the new one would give 201.
            EXPECT_EQ(extentOf(0).getWidth(), 101);

            // Confirmed without a text, nothing is loaded either.
            boxes->results = {UICUtil::IUIWinMsgBox::kResultConfirmed};
            boxes->texts = {""};
            EXPECT_EQ(load(true, expRectangles(200, 200), c.fontFile), nullptr);
            EXPECT_EQ(designCount(), 1);
        }));
    }
}

// A letter the alphabet lacks is named in a box, and the keyboard comes again with the text as
// typed; a text of the alphabet's own letters (and blanks) loads at once.
TEST_F(EbyEditing, ALetteringTextWithLettersTheAlphabetLacksIsRefusedAndAskedForAgain)
{
    const PARI::VariantPtr font(new PARI::CVariant(true));
    ASSERT_TRUE(onUi([&] {
        // One text is used up by each keyboard, none by the message between them. The first holds
        // an A umlaut, two bytes in UTF-8, that the alphabet does not offer.
        boxes->texts = {"HUT\xC3\x84", "HUT"};
        UEPI::IDesign* loaded = load(true, expRectangles(200, 200), font, " HTU0");
        ASSERT_NE(loaded, nullptr);
        ASSERT_NE(loaded->getLetteringData(), nullptr);
        EXPECT_STREQ(loaded->getLetteringData()->getText(), "HUT");
        // Keyboard, refusal, keyboard: type 5 asks for the text and type 0 names the missing
        // letter. The indexes 1 and 2 below count boxes in this order.
        EXPECT_EQ(boxes->types, (std::vector<std::int32_t>{5, 0, 5}));
        EXPECT_EQ(boxes->shownTexts[1], "This alphabet has no \xC3\x84. Please change the text.");
        EXPECT_EQ(boxes->givenTexts[2], "HUT\xC3\x84") << "the keyboard again with the text as typed";

        // Cancelled after the refusal, nothing is loaded.
        boxes->types.clear();
        boxes->texts = {"hut"};
        // Unlike the texts, the results are used up by every box, so the refusal in the middle
        // needs its own. Lower-case letters are not taken for the capitals, which is why "hut" is
        // refused.
        boxes->results = {UICUtil::IUIWinMsgBox::kResultConfirmed, UICUtil::IUIWinMsgBox::kResultConfirmed,
                          UICUtil::IUIWinMsgBox::kResultCancelled};
        EXPECT_EQ(load(true, expRectangles(200, 200), font, " HTU0"), nullptr);
        EXPECT_EQ(boxes->types, (std::vector<std::int32_t>{5, 0, 5}));
        // The design still there is the lettering loaded in the first half of the test.
        EXPECT_EQ(designCount(), 1);
    }));
}

// Checks the comparison on its own, without a fixture, as the function is static. Missing
// characters come back separated by blanks, each once: "hUtt" gives "h t", since U is known and
// the second t is a repeat.
TEST(EbyLetteringCharacters, TheMissingOnesAreNamedOnceInTheirOrder)
{
    struct Case {
        const char* text;
        const char* characters;
        const char* missing;
    };
    const Case cases[] = {
        {"HUT", " HTU", ""},
        {"H UT", "HTU", ""}, // the blank is always there
        {"HUT\xC3\x84", " HTU", "\xC3\x84"},
        {"hUtt", " HTU", "h t"},
        {"A&#8364;B&#8364;", " AB", "&#8364;"},
        {"A&#8364;B", " AB&#8364;", ""},
        {"\xC3\x84\xC3\x96", " \xC3\x84", "\xC3\x96"},
        {"&#x41;", "&#x41;", ""}, // no reference: its bytes one by one
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(UICEby::CUICEbyCombinedDesign::missingLetters(c.text, c.characters), c.missing);
    }
}

// Layer 1 takes over the thread of layer 0 apart from the description, so "Blue sky" stays
// although the colour is now a red.
TEST_F(EbyEditing, ThreadChangeTakesColourBrandAndCodeButKeepsTheName)
{
    ASSERT_TRUE(onUi([&] {
        ASSERT_NE(load(true, expRectangles(100, 100, 2)), nullptr);
        setThread(1, "Old", "1", "Blue sky", 0, 0, 255);
        UEPI::IStopLayer* layer = design->getStopLayerAt(1);
        UEPI::IStopLayer* source = design->getStopLayerAt(0);
        source->getThreadData()->setBrand("Isacord 40");
        source->getThreadData()->setNumber("1234");
        source->getThreadData()->setRed(200);
        source->getThreadData()->setGreen(10);
        source->getThreadData()->setBlue(20);
        // Registered after the threads have been prepared, so the single change expected below
        // comes from setStopLayerThread().
        design->addDesignCB(&follower);
        design->setStopLayerThread(layer, source->getThreadData());
        UEPI::IThreadData* thread = layer->getThreadData();
        EXPECT_STREQ(thread->getBrand(), "Isacord 40");
        EXPECT_STREQ(thread->getNumber(), "1234");
        EXPECT_STREQ(thread->getDescription(), "Blue sky");
        EXPECT_EQ(thread->getRed(), 200);
        EXPECT_EQ(thread->getGreen(), 10);
        EXPECT_EQ(thread->getBlue(), 20);
        ASSERT_EQ(follower.changes.size(), 1U);
        EXPECT_EQ(follower.changes[0], std::make_pair(false, CD::kReasonThreadsChanged));
    }));
}

// Stop layers are numbered through the whole combination: 0 is the first design, 1 and 2 the
// second, 3 the third. The first goes for the brand of its only layer and the third for its name.
// The second has the brand on one of two layers, which is not enough.
TEST_F(EbyEditing, RemovalByNameTakesDesignsOfThatNameOrOfOneLayerOfThatBrand)
{
    ASSERT_TRUE(onUi([&] {
        ASSERT_NE(load(true, expRectangles(100, 100, 1)), nullptr);
        ASSERT_NE(load(false, expRectangles(100, 100, 2)), nullptr);
        ASSERT_NE(load(false, expRectangles(100, 100, 1)), nullptr);
        design->getStopLayerAt(0)->getThreadData()->setBrand("Marker");
        design->getStopLayerAt(1)->getThreadData()->setBrand("Marker");
        design->getDesignAt(2)->setName("Marker");
        design->removeDesignsByName("Marker");
        ASSERT_EQ(designCount(), 1) << "only the design of two layers stays";
        EXPECT_EQ(design->getStopLayerCount(), 2);
    }));
}

// The threads start as 10, 20, 10, 20 across two designs. No neighbours match, so the layers can
// be joined only if they are really reordered; the result follows the first appearance of each
// thread.
TEST_F(EbyEditing, ResequencingGroupsTheThreadsAndGivesEveryDesignAFreshEntry)
{
    // Three layers side by side, apart; the first and the third have the same thread.
    ebyedittest::Bytes exp = {100, 0, 0, 100, 156, 0, 0, 156};
    for (int layer = 1; layer < 3; ++layer) {
        exp.insert(exp.end(), {0x80, 0x01, 127, 0, 100, 0});
        exp.insert(exp.end(), {100, 0, 0, 100, 156, 0, 0, 156});
    }
    exp.insert(exp.end(), {0x80, 0x81});
    ASSERT_TRUE(onUi([&] {
        ASSERT_NE(load(true, exp), nullptr);
        ASSERT_NE(load(false, expRectangles(100, 100)), nullptr);
        ASSERT_EQ(design->getStopLayerCount(), 4);
        setThread(0, "Isacord", "10", "Red", 200, 0, 0);
        setThread(1, "Isacord", "20", "Blue", 0, 0, 200);
        setThread(2, "Isacord", "10", "Red", 200, 0, 0);
        setThread(3, "Isacord", "20", "Blue", 0, 0, 200);
        if (!design->canResequenceColorLayers()) {
            GTEST_FAIL() << "the layers cannot be resequenced";
        }
        ASSERT_TRUE(design->resequenceColorLayers());
        std::string order;
        for (std::int32_t i = 0; i < design->getStopLayerCount(); ++i) {
            order += std::string(design->getStopLayerAt(i)->getThreadData()->getNumber()) + " ";
        }
        EXPECT_EQ(order, "10 20 ") << "layers of one thread come together";
        EXPECT_EQ(designCount(), 1) << "the design services join the layers into one design";
        // The old selection cannot be kept, because its design has been merged into a new one.
        // Both indexes go back to -1.
        EXPECT_EQ(design->getSelectedDesignIndex(), -1);
        EXPECT_EQ(design->getCurrentStopLayerIndex(), -1);
        EXPECT_NE(design->findDesignEntry(combined), nullptr);
        EXPECT_NE(design->findDesignEntry(design->getDesignAt(0)), nullptr);
        // The entries are the new designs': a move reaches the design.
        const UEPI::CDesignRect before = design->getExtent(nullptr);
        design->transformDesign(1, 30.0F, 0.0F);
        EXPECT_EQ(design->getExtent(nullptr).left, before.left + 30);
    }));
}

// Both ways of adding must make the placement entry themselves, since no notification goes out
// that could prompt anyone else to do it.
TEST_F(EbyEditing, EndlessEmbroideryAdditionsGetEntriesWithoutANotification)
{
    ASSERT_TRUE(onUi([&] {
        ASSERT_NE(load(true, expRectangles(100, 100)), nullptr);
        // The follower joins after the load, so what it notes can come only from the two
        // additions.
        design->addDesignCB(&follower);
        UEPI::IDesign* copy = design->addDesignCopy(design->getDesignAt(0));
        ASSERT_NE(copy, nullptr);
        EXPECT_NE(design->findDesignEntry(copy), nullptr);
        auto* path = new UEPI::CSimpleStitchIterator;
        UEPI::CIteratorAccess<UEPI::IStitchIterator*> stitches;
        // The access object is given the iterator before it is filled. The plain pointer is used
        // just for append(), which the interface type held by the access object does not have to
        // offer.
        stitches.setIterator(path);
        path->append(10.0F, 10.0F, 0);
        path->append(60.0F, 10.0F, 0);
        UEPI::IDesign* made = design->addDesignFromStitches(stitches, 0);
        ASSERT_NE(made, nullptr);
        EXPECT_NE(design->findDesignEntry(made), nullptr);
        EXPECT_EQ(designCount(), 3);
        EXPECT_TRUE(follower.changes.empty());
    }));
}

// A layer with this thread brand blocks the turn but not the move, so a refusal has to depend on
// the operation and must not lock the design altogether.
TEST_F(EbyEditing, TransformationsRefusedForASpecialLayerLeaveTheDesignAlone)
{
    ASSERT_TRUE(onUi([&] {
        ASSERT_NE(load(true, expRectangles(400, 200, 2)), nullptr);
        setThread(1, "Cut 1", "1", "Cutter");
        const UEPI::CDesignRect before = design->getExtent(nullptr);
        // Operation 6 is a turn in degrees. The design is 400 x 200 on purpose: a quarter turn
        // would swap the sides and change the width, while a square would look the same after it.
        design->transformDesign(6, 90.0F, 0.0F);
        EXPECT_EQ(design->getExtent(nullptr).getWidth(), before.getWidth()) << "no turn";
        design->transformDesign(1, 50.0F, 0.0F);
        EXPECT_EQ(design->getExtent(nullptr).left, before.left + 50) << "moves stay allowed";
    }));
}

} // namespace
