// Visual aspects and their picture and text slots: defaults of new slots, the references on
// providers and slots, copying one aspect onto another, and when an aspect draws nothing.
#include "ui/UIF/looks/CUIFBitmapDescriptor.h"
#include "ui/UIF/looks/CUIFTextDescriptor.h"
#include "ui/UIF/looks/CUIFVisualAspect.h"
#include "ui/UIF/looks/IUIFBitmapProvider.h"
#include "ui/UIF/looks/IUIFFontProvider.h"
#include "ui/UIF/models/IUIFTextProvider.h"
#include "ui/UIF/tests/UifTestSupport.h"

#include "gui_kit/screen/GkFont.h"
#include "messaging/TCSI/assertionFailed.h"

#include <gtest/gtest.h>

namespace uifaspecttest {

using UIF::CUIFBitmapDescriptor;
using UIF::CUIFColor;
using UIF::CUIFPlacement;
using UIF::CUIFTextDescriptor;
using UIF::CUIFVisualAspect;

// The counters live outside the providers because a provider is deleted with its last reference,
// and the tests read the counts after that. Each test declares its log before the aspects that
// hold the providers, so the reference in m_log stays valid until the last destructor has run.
struct ProviderLog {
    int destroyed = 0;
    int unloads = 0;
};

// Created with plain new and no addRef, so the slot that takes it holds the sole reference and the
// test never deletes it. Its bitmap is null: the tests compare provider pointers and counts, not
// pixels.
class AspectPictures : public UIF::IUIFBitmapProvider {
public:
    explicit AspectPictures(ProviderLog& log) : m_log(log) {}
    ~AspectPictures() override { ++m_log.destroyed; }
    void unload() override { ++m_log.unloads; }
    const GkBitmap* getBitmap() override { return nullptr; }

private:
    ProviderLog& m_log;
};

class AspectTexts : public UIF::IUIFTextProvider {
public:
    explicit AspectTexts(ProviderLog& log) : m_log(log) {}
    ~AspectTexts() override { ++m_log.destroyed; }
    const char* getText() override { return "text"; }

private:
    ProviderLog& m_log;
};

// Answers the 13-pixel font for the default text font's index, the 16-pixel one otherwise.
class AspectFonts : public UIF::IUIFFontProvider {
public:
    const GkFont* getFontAt(int index) override
    {
        return index == kDefaultTextFont ? GkBuiltInFont13() : GkBuiltInFont16();
    }
};

// An aspect held as a widget holds it.
struct HeldAspect {
    // The new aspect is counted once here and released once in the destructor, which ends it
    // unless someone else has added a reference. Copying is deleted because a copy would release a
    // second time without having counted itself.
    explicit HeldAspect(int state) : aspect(new CUIFVisualAspect(state)) { aspect->addRef(); }
    ~HeldAspect() { aspect->release(); }
    HeldAspect(const HeldAspect&) = delete;
    HeldAspect& operator=(const HeldAspect&) = delete;
    CUIFVisualAspect* operator->() const { return aspect; }
    CUIFVisualAspect* aspect;
};

} // namespace uifaspecttest

using namespace uifaspecttest;

TEST(UifVisualAspect, slotsAreMadeOnceWithTheirDefaults)
{
    HeldAspect aspect(CUIFVisualAspect::kSelected);
    EXPECT_EQ(aspect->getState(), CUIFVisualAspect::kSelected);
    EXPECT_EQ(aspect->frameStyle(), 0);
    EXPECT_FALSE(aspect->fillColor().isSpecified());
    // This must come before the first text2() call: the existing... accessors only look, while
    // text2() makes the slot when there is none.
    EXPECT_EQ(aspect->existingText2(), nullptr);
    CUIFTextDescriptor* text2 = aspect->text2();
    EXPECT_EQ(aspect->text2(), text2);
    EXPECT_EQ(text2->getCount(), 1);
    EXPECT_TRUE(text2->getPlacement().consumesSpace());
    EXPECT_FALSE(text2->getColor().isSet());
    EXPECT_EQ(text2->getFont(), GkBuiltInFont16()); // font index 3
    EXPECT_EQ(text2->getProvider(), nullptr);
    CUIFBitmapDescriptor* picture = aspect->bitmap();
    // The picture slot's default differs from the text slot's: it takes no space in the layout.
    EXPECT_FALSE(picture->getPlacement().consumesSpace());
    EXPECT_EQ(picture->getPlacement().horizontalMode(), CUIFPlacement::kCentre);
    EXPECT_EQ(picture->getDrawMode(), CUIFBitmapDescriptor::kPlain);
    EXPECT_NE(aspect->bitmap2(), picture);
    // The screens change the look in place.
    aspect->frameStyle() = 1;
    aspect->fillColor().setRgb(238, 238, 238);
    EXPECT_EQ(aspect->frameStyle(), 1);
    // Each component fills one byte, 238 being 0xEE, and the top byte stays 0.
    EXPECT_EQ(aspect->fillColor().getValue(), 0x00EEEEEEU);
}

TEST(UifVisualAspect, aNewTextSlotTakesTheInstalledProvidersDefaultTextFont)
{
    HeldAspect aspect(CUIFVisualAspect::kNormal);
    {
        // The object is never handed to the aspect: being alive is enough for new slots to ask it
        // for their font. The block ends its life before text2() is called.
        AspectFonts fonts;
        EXPECT_EQ(aspect->text()->getFont(), GkBuiltInFont13());
    }
    // This slot is made only now, with no provider left, so it gets the 16-pixel font.
    EXPECT_EQ(aspect->text2()->getFont(), GkBuiltInFont16());
}

TEST(UifVisualAspect, descriptorsHoldOneReferenceOnTheirProvider)
{
    ProviderLog pictures;
    ProviderLog texts;
    {
        HeldAspect aspect(CUIFVisualAspect::kNormal);
        auto* first = new AspectPictures(pictures);
        // Set before set() so that the return to kPlain, checked below, is visible.
        aspect->bitmap()->setDrawMode(CUIFBitmapDescriptor::kTiled);
        aspect->bitmap()->set(first, CUIFPlacement(0, 2, 0, 2, true));
        EXPECT_EQ(first->getCount(), 1);
        EXPECT_EQ(aspect->bitmap()->getDrawMode(), CUIFBitmapDescriptor::kPlain);
        EXPECT_TRUE(aspect->bitmap()->getPlacement().consumesSpace());
        // A mode other than the default shows that setProvider(), unlike set(), leaves the draw
        // mode alone.
        aspect->bitmap()->setDrawMode(CUIFBitmapDescriptor::kDimmed);
        aspect->bitmap()->setProvider(first); // the same: no second reference
        EXPECT_EQ(first->getCount(), 1);
        EXPECT_EQ(aspect->bitmap()->getDrawMode(), CUIFBitmapDescriptor::kDimmed);
        // Unloading reaches the provider but keeps the reference on it: the first picture is
        // destroyed only when it is replaced below.
        aspect->freeResources();
        EXPECT_EQ(pictures.unloads, 1);
        // After this call first points to a deleted object and must not be used again.
        aspect->bitmap()->setProvider(new AspectPictures(pictures));
        EXPECT_EQ(pictures.destroyed, 1); // the first one, released

        auto* words = new AspectTexts(texts);
        // Black with all components 0 still counts as a set colour, so "unset" cannot be read from
        // the value alone.
        aspect->text()->set(words, CUIFPlacement(1, 0, 1, 0, false), CUIFColor(0, 0, 0, 0), GkBuiltInFont13());
        EXPECT_EQ(words->getCount(), 1);
        EXPECT_EQ(aspect->text()->getFont(), GkBuiltInFont13());
        EXPECT_TRUE(aspect->text()->getColor().isSet());
        aspect->text()->setProvider(nullptr);
        EXPECT_EQ(texts.destroyed, 1);
        // Left in the slot on purpose, so that the aspect's end has a text provider to release:
        // one destroyed by the null above, one by the end of the block.
        aspect->text()->setProvider(new AspectTexts(texts));
    }
    // The aspect's end releases its slots, and they their providers.
    EXPECT_EQ(pictures.destroyed, 2);
    EXPECT_EQ(texts.destroyed, 2);
}

TEST(UifVisualAspect, replacingASlotCountsTheNewAndReleasesTheOld)
{
    HeldAspect aspect(CUIFVisualAspect::kNormal);
    auto* shared = new CUIFTextDescriptor;
    // The test's own reference keeps the descriptor alive after setText(nullptr), so its count can
    // still be read.
    shared->addRef();
    CUIFTextDescriptor* made = aspect->text();
    made->addRef(); // kept by another holder
    aspect->setText(shared);
    EXPECT_EQ(shared->getCount(), 2);
    EXPECT_EQ(made->getCount(), 1);
    // Setting the slot's present descriptor again leaves the count at 2, one for the test and one
    // for the aspect.
    aspect->setText(shared);
    EXPECT_EQ(shared->getCount(), 2);
    aspect->setText(nullptr);
    EXPECT_EQ(aspect->existingText(), nullptr);
    EXPECT_EQ(shared->getCount(), 1);
    made->release();
    shared->release();
}

TEST(UifVisualAspect, copyFromSetsOwnSlotsFromTheOthersAndDropsTheRest)
{
    // One log serves pictures and texts alike, so destroyed counts both kinds.
    ProviderLog log;
    HeldAspect source(CUIFVisualAspect::kNormal);
    source->frameStyle() = 3;
    source->fillColor() = CUIFColor(0x80112233U);
    source->frameColor().setMode(1);
    auto* picture = new AspectPictures(log);
    source->bitmap2()->set(picture, CUIFPlacement(2, 4, 2, 4, false));
    // This has to follow set(), which puts the mode back to kPlain. The dimmed source then shows
    // that copyFrom() does not carry the draw mode over.
    source->bitmap2()->setDrawMode(CUIFBitmapDescriptor::kDimmed);
    auto* words = new AspectTexts(log);
    source->text()->set(words, CUIFPlacement(0, 1, 0, 1, true), CUIFColor(9, 8, 7, 0), GkBuiltInFont13());

    HeldAspect copy(CUIFVisualAspect::kDisabled);
    CUIFTextDescriptor* ownText = copy->text();
    // The source has no bitmap() slot, so this provider is the one destroyed when the copy drops
    // its own.
    copy->bitmap()->setProvider(new AspectPictures(log));
    copy->text2();
    copy->copyFrom(*source.aspect);
    EXPECT_EQ(copy->getState(), CUIFVisualAspect::kNormal);
    EXPECT_EQ(copy->frameStyle(), 3);
    EXPECT_EQ(copy->fillColor().getValue(), 0x80112233U);
    EXPECT_EQ(copy->frameColor().getMode(), 1);
    // Slots the source lacks are dropped (with their providers); the others share its providers.
    EXPECT_EQ(copy->existingBitmap(), nullptr);
    EXPECT_EQ(copy->existingText2(), nullptr);
    EXPECT_EQ(log.destroyed, 1);
    ASSERT_NE(copy->existingBitmap2(), nullptr);
    EXPECT_EQ(copy->bitmap2()->getProvider(), picture);
    EXPECT_EQ(picture->getCount(), 2);
    EXPECT_EQ(copy->bitmap2()->getPlacement().horizontalOffset(), 4);
    EXPECT_EQ(copy->bitmap2()->getDrawMode(), CUIFBitmapDescriptor::kPlain);
    // An existing slot is set in place, not replaced.
    EXPECT_EQ(copy->text(), ownText);
    EXPECT_EQ(ownText->getProvider(), words);
    EXPECT_EQ(ownText->getColor().getValue(), 0x00090807U);
    EXPECT_EQ(ownText->getFont(), GkBuiltInFont13());
    EXPECT_EQ(ownText->getPlacement().horizontalMode(), CUIFPlacement::kStart);

    // The copy constructor gives the same.
    auto* constructed = new CUIFVisualAspect(*source.aspect);
    constructed->addRef();
    // The new aspect's count starts at zero and is not taken from the source, which is already
    // held once; the addRef above makes it 1.
    EXPECT_EQ(constructed->getCount(), 1);
    EXPECT_EQ(constructed->existingBitmap(), nullptr);
    EXPECT_EQ(constructed->bitmap2()->getProvider(), picture);
    EXPECT_EQ(constructed->text()->getProvider(), words);
    // One reference each from the slots of source, copy and constructed.
    EXPECT_EQ(picture->getCount(), 3);
    constructed->release();
    EXPECT_EQ(picture->getCount(), 2);
}

TEST(UifVisualAspect, emptyAndTransparent)
{
    ProviderLog log;
    HeldAspect aspect(CUIFVisualAspect::kNormal);
    EXPECT_TRUE(aspect->isEmpty());
    EXPECT_TRUE(aspect->isTransparent());
    // Slots that exist but would draw nothing leave it empty.
    aspect->bitmap();
    // A provider without a colour draws nothing, and neither does the colour without a provider in
    // text2 below: a text slot needs both to count.
    aspect->text()->set(new AspectTexts(log), CUIFPlacement(), CUIFColor(false), GkBuiltInFont16());
    aspect->text2()->getColor().setRgb(1, 2, 3);
    aspect->fillColor().setHasValue(false);
    EXPECT_TRUE(aspect->isEmpty());
    aspect->text()->getColor().setRgbValue(0);
    EXPECT_FALSE(aspect->isEmpty());
    // Takes the text out again, so that the picture alone decides the next check.
    aspect->text()->getColor().setHasValue(false);
    // A provider is enough for a picture slot, although this one's getBitmap() returns null.
    aspect->bitmap2()->setProvider(new AspectPictures(log));
    EXPECT_FALSE(aspect->isEmpty());
    aspect->bitmap2()->setProvider(nullptr);
    // A frame colour ends emptiness but not transparency, which changes only with the fill colour
    // below.
    aspect->frameColor() = CUIFColor(true);
    EXPECT_FALSE(aspect->isEmpty());
    EXPECT_TRUE(aspect->isTransparent());
    // The unsigned 0U selects the constructor that takes a value, so this is a set colour of value
    // 0, whereas CUIFColor(false) above is an unset one.
    aspect->fillColor() = CUIFColor(0U);
    EXPECT_FALSE(aspect->isTransparent());
}

using UifVisualAspectDeathTest = uiftest::ServicesTest;

TEST_F(UifVisualAspectDeathTest, copyingAnAspectOntoItselfIsFatal)
{
    HeldAspect aspect(CUIFVisualAspect::kNormal);
    // The statement runs in a child process, so the exit does not end the test run and the aspect
    // here is still released normally.
    EXPECT_EXIT(aspect->copyFrom(*aspect.aspect), ::testing::ExitedWithCode(TCSI::kAssertionExitCode),
                uiftest::assertionAt("CUIFVisualAspect", 257));
}
