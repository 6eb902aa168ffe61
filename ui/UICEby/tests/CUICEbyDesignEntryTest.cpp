// The placement entries and the transformation models on the real design services: scaling keeps
// the design's centre, rotation stays within a turn and steps to the next quarter, density reaches
// the design as a ratio to the factor before, deferred values wait for the apply action, and a
// reset of a moved design centres it with one notification.
#include "ui/UICEby/CUICEbyDesignEntry.h"

#include "machine/UEPI/CDesignRect.h"
#include "machine/UEPI/ILetteringData.h"
#include "ui/UICEby/tests/EbyEditTestSupport.h"
#include "ui/UIF/models/IUIFTextProvider.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using ebyedittest::expRectangles;
using CD = UICEby::CUICEbyCombinedDesign;

// Each test loads a generated rectangle design inside an onUi call, changes it by kind number and
// reads the result back from the placement entry, a model's text or the extent. Changes go in
// through transformDesign, through a transformation model, which may hold its value back, or
// straight through an entry. The fixture's design, hoop, follower and boxes are shared by the
// steps of a test, so a follower is added or cleared just before the changes it has to count.
// Models and actions are held with addRef as soon as they are created and given back with release
// at the end of their use.
class EbyEntries : public ebyedittest::EditFixture {
protected:
    // The entry of the selected design (the whole combination while none is selected).
    CD::CDesignEntry* selectedEntry() { return design->findDesignEntry(design->getSelectedDesign()); }
    UEPI::CDesignRect extent() { return design->getExtent(nullptr); }
    static std::string textOf(UIF::CUIFModel* model) { return model->getTextProvider()->getText(); }
};

TEST_F(EbyEntries, WidthScaleKeepsTheCentreAndOnlyBothAxesAtHundredRestoreTheScale)
{
    // The assertions run inside the lambda, so an ASSERT there ends only the lambda; the outer
    // ASSERT_TRUE checks the result of onUi itself.
    ASSERT_TRUE(onUi([&] {
        ASSERT_NE(load(true, expRectangles(400, 200)), nullptr);
        const UEPI::CDesignRect before = extent();
        // Kind 10 sets the width scale in percent and leaves the height alone. 150 turns the width
        // of 400 into 600, half of the growth on each side, which is why the centre has to stay.
        design->transformDesign(10, 150.0F, 0.0F);
        const UEPI::CDesignRect after = extent();
        // getWidth counts both border units, so a design 400 wide reports 401. Taking 1 off gives
        // the plain distance to compare with 400 * 1.5 = 600.
        EXPECT_NEAR(after.getWidth() - 1, 600, 1);
        EXPECT_EQ(after.getHeight(), before.getHeight());
        EXPECT_NEAR(after.getCenterX(), before.getCenterX(), 1);
        EXPECT_NEAR(after.getCenterY(), before.getCenterY(), 1);
        CD::CDesignEntry* entry = selectedEntry();
        ASSERT_NE(entry, nullptr);
        EXPECT_FLOAT_EQ(entry->getScaleX(), 150.0F);
        // The axis scale and the proportional scale are separate values: widening one axis to 150
        // must not show up as a proportional scale.
        EXPECT_FLOAT_EQ(entry->getScale(), 100.0F);

        // A proportional 110 % scales both axes; one axis back to 100 % leaves it, both restore it.
        design->transformDesign(10, 100.0F, 0.0F);
        // Kind 8 sets the proportional scale and carries both axis scales along with it, so X and
        // Y read 110 although neither was set by itself.
        design->transformDesign(8, 110.0F, 0.0F);
        EXPECT_FLOAT_EQ(entry->getScaleX(), 110.0F);
        EXPECT_FLOAT_EQ(entry->getScaleY(), 110.0F);
        // X is back at 100 while Y is still at 110, so the proportional value has to stay at 110.
        // Once kind 12 brings Y to 100 as well, it falls back to 100.
        design->transformDesign(10, 100.0F, 0.0F);
        EXPECT_FLOAT_EQ(entry->getScale(), 110.0F);
        design->transformDesign(12, 100.0F, 0.0F);
        EXPECT_FLOAT_EQ(entry->getScale(), 100.0F);
    }));
}

TEST_F(EbyEntries, ProportionalScaleRefusesAResultNotAboveOnePercent)
{
    ASSERT_TRUE(onUi([&] {
        ASSERT_NE(load(true, expRectangles(400, 200)), nullptr);
        const UEPI::CDesignRect before = extent();
        // Kind 9 adds to the current scale. 100 - 99 gives exactly 1, which is not above the
        // limit, so the step is refused as a whole: neither the extent nor the stored scale may
        // change.
        design->transformDesign(9, -99.0F, 0.0F);
        EXPECT_EQ(extent().getWidth(), before.getWidth());
        EXPECT_FLOAT_EQ(selectedEntry()->getScale(), 100.0F);
        // The refused step left 100 behind, so this one gives 100 - 98.5 = 1.5, just above the
        // limit. The width becomes 400 * 0.015 = 6.
        design->transformDesign(9, -98.5F, 0.0F);
        EXPECT_FLOAT_EQ(selectedEntry()->getScale(), 1.5F);
        EXPECT_NEAR(extent().getWidth() - 1, 6, 1);
    }));
}

TEST_F(EbyEntries, RotationStaysWithinATurnAndStepsToTheNextQuarter)
{
    struct Case {
        float start;
        std::int32_t kind;
        float value;
        float want;
    };
    // Kind 7 goes to the next multiple of 90 strictly above the start, so 90 gives 180 and -30
    // gives 0; its value is passed as 0. Kind 6 adds its value and drops whole turns but keeps the
    // sign: 400 gives 40, -400 gives -40 and 350 + 20 gives 10.
    const Case cases[] = {
        {45, 7, 0, 90},  {90, 7, 0, 180},   {-30, 7, 0, 0},   {0, 7, 0, 90},
        {0, 6, 400, 40}, {0, 6, -400, -40}, {350, 6, 20, 10},
    };
    ASSERT_TRUE(onUi([&] {
        ASSERT_NE(load(true, expRectangles(400, 200)), nullptr);
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "start " << c.start << " kind " << c.kind << " value " << c.value);
            // Kind 5 sets the angle outright, so each case begins at its own start whatever angle
            // the case before left behind.
            design->transformDesign(5, c.start, 0.0F);
            design->transformDesign(c.kind, c.value, 0.0F);
            EXPECT_FLOAT_EQ(selectedEntry()->getRotation(), c.want);
        }
        // A quarter turn lays the wide rectangle on its side.
        design->transformDesign(5, 90.0F, 0.0F);
        // The sides have changed places: the height of 200 is now the width and the width of 400
        // the height, each read with the one extra border unit.
        EXPECT_NEAR(extent().getWidth(), 201, 1);
        EXPECT_NEAR(extent().getHeight(), 401, 1);
    }));
}

TEST_F(EbyEntries, DensityReachesTheDesignAsARatioToTheFactorBefore)
{
    ASSERT_TRUE(onUi([&] {
        ASSERT_NE(load(true, expRectangles(400, 200)), nullptr);
        // The second argument true makes the model pass each value to the design at once; a model
        // created with false keeps it pending.
        CD::CModelDesignTransformation* density = design->createModelDesignTransformation(18, true);
        density->addRef();
        UEPI::IDesign* loaded = design->getDesignAt(0);
        EXPECT_EQ(textOf(density), "100 %");
        // The model takes percent, so 150 stands for the factor 1.5, and against the starting
        // factor 1.0 the ratio is 1.5. Repeating it gives 1.5 / 1.5 = 1.0, which also takes the
        // recalculation mark back, so the mark follows the latest ratio and does not add up.
        density->setValue(150.0F);
        EXPECT_TRUE(loaded->isRecalculationNeeded()) << "the first change hands the ratio 1.5";
        density->setValue(150.0F);
        EXPECT_FALSE(loaded->isRecalculationNeeded()) << "the same factor again hands the ratio 1.0";
        EXPECT_FLOAT_EQ(density->getValue(), 150.0F);
        // The fraction is dropped from the stored value and not just from the text, so getValue
        // and the provider agree on 123.
        density->setValue(123.4F);
        EXPECT_FLOAT_EQ(density->getValue(), 123.0F);
        EXPECT_EQ(textOf(density), "123 %");
        density->release();
    }));
}

TEST_F(EbyEntries, ModelsShowTheirKindsValueInItsForm)
{
    struct Case {
        std::int32_t kind;
        const char* text;
    };
    // The unit belongs to the kind: a scale of 100 is shown bare, the density with a percent sign,
    // and kind 17 with one decimal and its unit. These are the values of a freshly loaded design,
    // so a changed default fails here too.
    const Case cases[] = {{0, "0"}, {5, "0"}, {8, "100"}, {14, "0"}, {17, "8.0 mm"}, {18, "100 %"}};
    ASSERT_TRUE(onUi([&] {
        ASSERT_NE(load(true, expRectangles(400, 200)), nullptr);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.kind);
            CD::CModelDesignTransformation* model = design->createModelDesignTransformation(c.kind, true);
            model->addRef();
            EXPECT_EQ(textOf(model), c.text);
            EXPECT_FALSE(model->isSelected()) << "at its default";
            model->release();
        }
        // The text follows the design without a new provider.
        CD::CModelDesignTransformation* rotation = design->createModelDesignTransformation(5, true);
        rotation->addRef();
        // The provider is fetched before the rotation and read after it, so it has to look the
        // value up when asked and not keep the text from its creation. The change comes through
        // kind 6, yet the kind 5 model shows it, because both work on the same angle.
        UIF::IUIFTextProvider* provider = rotation->getTextProvider();
        design->transformDesign(6, -30.0F, 0.0F);
        EXPECT_STREQ(provider->getText(), "-30");
        EXPECT_TRUE(rotation->isSelected());
        rotation->release();
    }));
}

TEST_F(EbyEntries, DeferredValuesWaitForTheApplyActionAndAreLostOnAChange)
{
    ASSERT_TRUE(onUi([&] {
        ASSERT_NE(load(true, expRectangles(400, 200)), nullptr);
        design->addDesignCB(&follower);
        // Two deferred models of one kind and an immediate one stand side by side, to show that a
        // pending value is shared among the deferred ones but stays hidden from the immediate one.
        CD::CModelDesignTransformation* first = design->createModelDesignTransformation(8, false);
        CD::CModelDesignTransformation* second = design->createModelDesignTransformation(8, false);
        CD::CModelDesignTransformation* immediate = design->createModelDesignTransformation(8, true);
        for (auto* model : {first, second, immediate}) {
            model->addRef();
        }
        const UEPI::CDesignRect before = extent();

        first->setValue(120.0F);
        EXPECT_EQ(textOf(first), "120");
        EXPECT_EQ(textOf(second), "120") << "every deferred model of the kind shows the pending value";
        EXPECT_EQ(textOf(immediate), "100");
        EXPECT_EQ(extent().getWidth(), before.getWidth()) << "the design waits";

        // The action is created without naming a model, yet it ends the pending state of the
        // deferred models. With false it throws the value away, and the text returns to the
        // design's own 100.
        CD::CModelDesignTransformation::CActionApply* discard =
            CD::CModelDesignTransformation::createActionApply(false);
        discard->addRef();
        discard->execute(0.0F);
        EXPECT_EQ(textOf(first), "100");
        discard->release();

        first->setValue(120.0F);
        // The move has nothing to do with the scale, and still the pending 120 is lost: a pending
        // value holds only as long as the design stays as it was when the value was entered.
        design->transformDesign(1, 10.0F, 0.0F);
        EXPECT_FLOAT_EQ(first->getValue(), 100.0F) << "a change of the design drops the pending value";

        // Both deferred models are pending with 130: the first one applies it, the second finds
        // the design there already.
        first->setValue(120.0F);
        second->setValue(130.0F);
        // The follower has been listening since the start of the test, so earlier notifications
        // are cleared to let the count below cover the apply action alone.
        follower.changes.clear();
        CD::CModelDesignTransformation::CActionApply* apply = CD::CModelDesignTransformation::createActionApply(true);
        apply->addRef();
        apply->execute(0.0F);
        apply->release();
        EXPECT_FLOAT_EQ(selectedEntry()->getScale(), 130.0F);
        EXPECT_NEAR(extent().getWidth() - 1, 520, 2);
        int contentChanges = 0;
        // The first member of a recorded change marks a change of content. One is expected
        // although two models were pending, since the second finds 130 already reached; a second
        // one would mean the design was scaled twice.
        for (const auto& change : follower.changes) {
            contentChanges += change.first ? 1 : 0;
        }
        EXPECT_EQ(contentChanges, 1);
        EXPECT_EQ(textOf(second), "130");
        EXPECT_FALSE(first->isPending());
        for (auto* model : {first, second, immediate}) {
            model->release();
        }
    }));
}

TEST_F(EbyEntries, ResetOfAMovedDesignCentresItWithOneNotification)
{
    ASSERT_TRUE(onUi([&] {
        ASSERT_NE(load(true, expRectangles(400, 200)), nullptr);
        UIF::CUIFPresentationModel* changed = design->getModelSelectedDesignChanged();
        EXPECT_FALSE(changed->isSelected());
        // Kinds 1 and 3 move along X and Y. The offsets keep their sign, and either one away from
        // 0 is enough to make the entry count as changed.
        design->transformDesign(1, 50.0F, 0.0F);
        design->transformDesign(3, -20.0F, 0.0F);
        EXPECT_EQ(selectedEntry()->getOffsetX(), 50);
        EXPECT_EQ(selectedEntry()->getOffsetY(), -20);
        EXPECT_TRUE(changed->isSelected());

        // The follower is added only after the two moves, so the single notification expected
        // below can come only from the reset.
        design->addDesignCB(&follower);
        CD::CActionResetTransformations* reset = design->createActionResetTransformations();
        reset->addRef();
        reset->execute(0.0F);
        reset->release();
        // This has to be an ASSERT, because the next line reads the first element and an empty
        // list would be read out of bounds.
        ASSERT_EQ(follower.changes.size(), 1U);
        EXPECT_TRUE(follower.changes[0].first);
        std::int32_t x = 0;
        std::int32_t y = 0;
        hoop->getHoopCentre(x, y);
        EXPECT_EQ(extent().getCenterX(), x);
        EXPECT_EQ(extent().getCenterY(), y);
        // Offsets are counted from the centred position, so a design in the middle of the hoop has
        // to read 0 again and the model has to drop its changed state.
        EXPECT_EQ(selectedEntry()->getOffsetX(), 0);
        EXPECT_FALSE(changed->isSelected());
    }));
}

TEST_F(EbyEntries, ResetUndoesTurnsScalesMirrorsAndStitchSettings)
{
    // Two rounds of changes that each reset undoes; a turn and a mirror or an axis scale do not
    // commute, so reset is asked to undo them one kind at a time.
    const std::vector<std::vector<std::pair<std::int32_t, float>>> rounds = {
        {{6, 30.0F}, {16, 1.0F}},
        {{10, 130.0F}, {13, -20.0F}, {15, 1.0F}, {14, 1.0F}, {18, 0.8F}},
    };
    ASSERT_TRUE(onUi([&] {
        ASSERT_NE(load(true, expRectangles(400, 200, 2)), nullptr);
        // The extent is taken once, before both rounds, so an error left by the first reset would
        // still be there when the second is compared.
        const UEPI::CDesignRect before = extent();
        for (const auto& changes : rounds) {
            for (const auto& [kind, value] : changes) {
                design->transformDesign(kind, value, 0.0F);
            }
            // The same entry is read before and after the reset, which therefore has to clear it
            // in place and not replace it.
            CD::CDesignEntry* entry = selectedEntry();
            EXPECT_FALSE(entry->isNeutral());
            design->resetTransformation(design->getSelectedDesign());
            EXPECT_TRUE(entry->isNeutral());
            const UEPI::CDesignRect after = extent();
            // All four edges are compared, not just width and height, so a design restored in size
            // but shifted fails too. The tolerance is 2 units an edge.
            EXPECT_NEAR(after.left, before.left, 2);
            EXPECT_NEAR(after.right, before.right, 2);
            EXPECT_NEAR(after.bottom, before.bottom, 2);
            EXPECT_NEAR(after.top, before.top, 2);
        }
    }));
}

TEST_F(EbyEntries, LetteringTakesTheEnteredTextAndClampsArcAndSpacing)
{
    // A font of two glyphs, "A" and "B", each a stop layer that begins and ends with a jump.
    const ebyedittest::Bytes font = {
        0x80, 0x02, 10, 0, 0, 20, 10,   0,    0x80, 0x02, 10, 236, // "A"
        0x80, 0x01, 5,  0, 0, 20, 0x80, 0x02, 15,   236,           // "B"
        0x80, 0x81,
    };
    ASSERT_TRUE(onUi([&] {
        PCC::CatalogNodePtr entry(new PCC::CCatalogEntry("font.exp"));
        auto properties = std::make_unique<PARI::CRwParamSet>();
        // Parameter 145 lists the characters the font offers, one for each of its two glyphs. The
        // parameters have to be added before the set is moved into the catalogue entry, which
        // leaves the local pointer empty.
        properties->addParameter(
            PARI::ParameterPtr(new PARI::CParameter(46, PARI::VariantPtr(new PARI::CVariant(true)))));
        properties->addParameter(
            PARI::ParameterPtr(new PARI::CParameter(145, PARI::VariantPtr(new PARI::CVariant(std::string("AB"))))));
        entry->setPropertySet(std::move(properties));
        // The text must be waiting before the load starts, because loading the font opens the box
        // that asks for it. The check below expects exactly one box, of type 5.
        boxes->texts = {"ABBA"};
        UEPI::IDesign* lettering =
            design->loadDesign(true, SDDI::DeviceCatalogReaderPtr(new ebyedittest::ExpReader(font)), entry, 0);
        ASSERT_NE(lettering, nullptr);
        ASSERT_NE(lettering->getLetteringData(), nullptr);
        EXPECT_STREQ(lettering->getLetteringData()->getText(), "ABBA");
        EXPECT_EQ(boxes->types, std::vector<std::int32_t>{5});

        CD::CDesignEntry* placement = design->findDesignEntry(lettering);
        ASSERT_NE(placement, nullptr);
        struct Case {
            std::int32_t kind;
            float value;
            float arc;
            std::int32_t spacing;
        };
        // The cases build on each other, so each row also names the value it must leave alone. 150
        // stops at an arc of 100 and -250 at -100; a spacing of -5 stops at 0 and 600 at 500. The
        // last row returns the arc to 0 while the spacing keeps its 500.
        const Case cases[] = {{20, 150, 100, 0}, {19, -250, -100, 0},  {22, 50, -100, 50},
                              {22, -5, -100, 0}, {21, 600, -100, 500}, {20, 0, 0, 500}};
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "kind " << c.kind << " value " << c.value);
            placement->applyTransformation(c.kind, c.value, 0.0F);
            EXPECT_FLOAT_EQ(placement->getLetteringArc(), c.arc);
            EXPECT_EQ(placement->getLetterSpacing(), c.spacing);
        }
        // An ordinary design has no lettering: its arc stays.
        ASSERT_NE(load(false, expRectangles(100, 100)), nullptr);
        // Loaded with false, the second design joins the lettering instead of replacing it and is
        // found at index 1.
        CD::CDesignEntry* other = design->findDesignEntry(design->getDesignAt(1));
        other->applyTransformation(20, 50.0F, 0.0F);
        EXPECT_FLOAT_EQ(other->getLetteringArc(), 0.0F);
    }));
}

} // namespace
