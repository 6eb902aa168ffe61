// The two design stacks of the embroidery screens over a real combined design: their ranges,
// entries, numbers and marks, what choosing an entry does, the shared actions, when the add stack
// rebuilds its entries and redraws its thumbnails, and the thumbnails' design areas.
#include "ui/UICEby/CUICEbyModelDesignStack.h"
#include "ui/UICEby/CUICEbyModelDesignStackAdd.h"
#include "ui/UICEby/tests/EbyCombinedDesignSupport.h"
#include "ui/UICEby/tests/EbyEditTestSupport.h"

#include "framework/statecharts/FWK.h"
#include "gui_kit/screen/GkBitmap.h"
#include "gui_kit/screen/L32Screen.h"
#include "ui/UIF/tests/UifTestWidget.h"
#include "ui/UICUtil/tests/UicUtilTestSupport.h"
#include "ui/UIF/models/IUIFTextProvider.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

namespace {

using ebytest::line;
using UICEby::CUICEbyCombinedDesign;
using UICEby::CUICEbyControl;
using UICEby::CUICEbyModelDesignStack;
using UICEby::CUICEbyModelDesignStackAdd;

// Counts its runs.
class StackCountingAction : public UIF::IUIFActionCB {
public:
    // The sender is ignored, so the tests can run the action with nullptr as well as through a
    // stack.
    void run(UIF::CUIFWidget* /*sender*/) override { ++runs; }
    int runs = 0;
};

// The stacks keep their controller without ever using it: a stand-in address does.
CUICEbyControl* stackControl()
{
    // Static storage gives the same address on every call and outlives all stacks that keep it. No
    // object is ever constructed here, so the pointer may be stored and passed on but not
    // dereferenced; the alignment only makes the cast well formed.
    alignas(std::max_align_t) static unsigned char storage[16];
    return reinterpret_cast<CUICEbyControl*>(storage);
}

// "(none)" covers two cases, an entry without a text provider and a provider whose text is null,
// so the expected lists need no null handling.
std::string stackText(UIF::CUIFPresentationModel* entry)
{
    UIF::IUIFTextProvider* text = entry->getTextProvider();
    return text != nullptr && text->getText() != nullptr ? text->getText() : "(none)";
}

// Owns at most one reference to the add stack, in `add`. A test that wants to see the stack end
// itself sets `add` to null and releases the stack; otherwise TearDown does it.
class EbyDesignStacks : public ebytest::CombinedDesignFixture {
protected:
    // The base fixture comes first because the hoop is used right after it. The inner ASSERT
    // leaves just the lambda, so the outer one checks what onUi reports.
    void SetUp() override
    {
        CombinedDesignFixture::SetUp();
        // Hoop 4: 2600 x 4000.
        ASSERT_TRUE(onUi([&] { ASSERT_TRUE(hoop->selectHoop(4, true)); }));
    }
    // The stack goes before the base fixture is torn down, since it was made over that fixture's
    // design.
    void TearDown() override
    {
        if (add != nullptr) {
            EXPECT_TRUE(onUi([&] { add->release(); }));
        }
        CombinedDesignFixture::TearDown();
    }
    // count designs of one stop layer, each 100 to the right of the last, then the change the
    // editing operations announce.
    void addDesigns(int count)
    {
        for (int i = 0; i < count; ++i) {
            // The third design (i = 2) starts at x = 1200 and has stitches at 1200, 1210 and 1220,
            // all at y = 2000.
            ebytest::addDesign(*design, {{line(1000 + 100 * static_cast<float>(i), 2000, 10, 0, 3)}});
        }
        // Announced once after all designs are in, and also for a count of 0: the range test
        // relies on that to announce its clear().
        design->notifyDesignChanged(true, CUICEbyCombinedDesign::kReasonChanged);
    }
    // Takes one reference for the test and remembers it for TearDown. Calling it again before that
    // reference is given back would leave one too many, as TearDown releases once.
    CUICEbyModelDesignStackAdd* takeAddStack()
    {
        add = CUICEbyModelDesignStackAdd::getInstance(design, stackControl());
        add->addRef();
        return add;
    }

    // Non-null means that TearDown still owes a release.
    CUICEbyModelDesignStackAdd* add = nullptr;
};

// Checks both stacks against the same table, since the add stack must offer the edit stack's
// entries plus one slot at the end.
TEST_F(EbyDesignStacks, rangesEntriesAndNumbersFollowTheDesignCount)
{
    struct Case {
        int designs;
        float minimum;
        float maximum;
        std::vector<std::string> texts; // entries minimum .. maximum of the edit stack
    };
    // Without designs the maximum lies below the minimum, so the reading loop does not run. A
    // single design has no separate entry for the combination and shows no number. With three, -1
    // is the combination and value v shows the number v + 1, so 2 shows "3".
    const std::vector<Case> cases = {
        {0, 0.0F, -1.0F, {}},
        {1, 0.0F, 0.0F, {"(none)"}},
        {3, -1.0F, 2.0F, {"(none)", "1", "2", "3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.designs) + " designs");
        ASSERT_TRUE(onUi([&] {
            // Emptied for every case, or the counts would add up: the last case would see 1 + 3 =
            // 4 designs.
            design->getUepCombinedDesign()->clear();
            addDesigns(c.designs);
            auto* stack = new CUICEbyModelDesignStack(design, stackControl());
            stack->addRef();
            EXPECT_EQ(stack->getMinimum(), c.minimum);
            EXPECT_EQ(stack->getMaximum(), c.maximum);
            std::vector<std::string> texts;
            // Small whole numbers are exact in a float, so stepping by 1 reaches the maximum
            // itself and the last entry is read too.
            for (float v = stack->getMinimum(); v <= stack->getMaximum(); v += 1.0F) {
                UIF::CUIFPresentationModel* entry = stack->entryForValue(v);
                // The entry is held while its text is read and given back at once, so one that
                // nobody else holds ends here.
                entry->addRef();
                texts.push_back(stackText(entry));
                entry->release();
            }
            EXPECT_EQ(texts, c.texts);

            // The add stack has one slot more, the add slot, which is active.
            CUICEbyModelDesignStackAdd* adding = takeAddStack();
            EXPECT_EQ(adding->getMinimum(), c.minimum);
            EXPECT_EQ(adding->getMaximum(), c.maximum + 1.0F);
            std::vector<std::string> addTexts;
            // The strict comparison leaves out the add slot. With three designs this reads -1 to
            // 2, and the slot at 3 is checked separately below. These entries are read without a
            // reference because the add stack keeps them itself.
            for (float v = adding->getMinimum(); v < adding->getMaximum(); v += 1.0F) {
                UIF::CUIFPresentationModel* entry = adding->entryForValue(v);
                addTexts.push_back(stackText(entry));
                EXPECT_FALSE(entry->isActive());
            }
            EXPECT_EQ(addTexts, c.texts);
            EXPECT_TRUE(adding->entryForValue(adding->getMaximum())->isActive());
            // -3 lies below the minimum of every case in the table, and such a value gives no
            // entry.
            EXPECT_EQ(adding->entryForValue(-3.0F), nullptr);
            // Cleared before the release, so that TearDown does not release the stack a second
            // time. With its last reference the instance ends, and the next case gets a stack
            // built for its own design count.
            add = nullptr;
            adding->release();
            stack->release();
        }));
    }
}

// The edit action is shared by the stacks: it is installed through the first and run through the
// second, and it goes with the first although the second lives on.
TEST_F(EbyDesignStacks, choosingTheSelectedEntryAgainRunsTheSharedEditActionEveryTime)
{
    ASSERT_TRUE(onUi([&] {
        addDesigns(3);
        auto* first = new CUICEbyModelDesignStack(design, stackControl());
        auto* second = new CUICEbyModelDesignStack(design, stackControl());
        first->addRef();
        second->addRef();
        auto* edit = new StackCountingAction;
        // A new object starts with a count of zero, so this reference is the test's own. The
        // counts checked below rest on that.
        edit->addRef();

        // Without an installed action choosing the selected entry does nothing.
        second->setValue(1.0F);
        // The first choice only moved the selection to design 1. The next call chooses the entry
        // that is already selected, which is the case that asks for the action.
        EXPECT_EQ(design->getSelectedDesignIndex(), 1);
        second->setValue(1.0F);
        EXPECT_EQ(edit->runs, 0);

        // One stack's action installs it for all.
        UIF::IUIFActionCB* install = first->createActionEditDesign(edit);
        install->addRef();
        install->run(nullptr);
        // Installing the same action again must not take another reference: the count below stays
        // at 3.
        install->run(nullptr);
        EXPECT_EQ(CUICEbyModelDesignStack::getEditAction(), edit);
        EXPECT_EQ(edit->getCount(), 3) << "ours, the installer's and the installed one";
        // Design 1 is still selected from above, so both calls reach the action and neither
        // changes the selection.
        second->setValue(1.0F);
        second->setValue(1.0F);
        EXPECT_EQ(edit->runs, 2);
        EXPECT_EQ(design->getSelectedDesignIndex(), 1);
        // Choosing a different entry just selects it: the index becomes -1 and the run count stays
        // at 2.
        second->setValue(-1.0F);
        EXPECT_EQ(design->getSelectedDesignIndex(), -1);
        EXPECT_EQ(edit->runs, 2);

        // The end of any stack removes it.
        first->release();
        EXPECT_EQ(CUICEbyModelDesignStack::getEditAction(), nullptr);
        // -1 is the selected entry by now, so this would run the action if it were still
        // installed.
        second->setValue(-1.0F);
        EXPECT_EQ(edit->runs, 2);
        install->release();
        // From 3 the count fell to 2 when the first stack ended and to 1 with the installer, which
        // held a reference of its own.
        EXPECT_EQ(edit->getCount(), 1);
        edit->release();
        second->release();
    }));
}

TEST_F(EbyDesignStacks, theSelectedEntryIsActiveOnceItsDesignIsTransformed)
{
    ASSERT_TRUE(onUi([&] {
        // Loaded designs have their placement entries.
        for (int i = 0; i < 2; ++i) {
            // The flag passed to loadDesign is true for the first design and false for the second;
            // the count of 2 checked below shows that the second joins the first instead of taking
            // its place.
            PCC::CatalogNodePtr entry(new PCC::CCatalogEntry("design.exp"));
            ASSERT_NE(design->loadDesign(i == 0,
                                         SDDI::DeviceCatalogReaderPtr(
                                             new ebyedittest::ExpReader(ebyedittest::expRectangles(400, 200))),
                                         entry, 0),
                      nullptr);
        }
        ASSERT_EQ(design->getDesignCount(), 2);
        auto* stack = new CUICEbyModelDesignStack(design, stackControl());
        stack->addRef();
        // The same two entry objects are held through all the changes below, so the checks show
        // that an entry reports the design's current state rather than the state at its creation.
        UIF::CUIFPresentationModel* entries[] = {stack->entryForValue(0.0F), stack->entryForValue(1.0F)};
        for (UIF::CUIFPresentationModel* entry : entries) {
            entry->addRef();
        }
        design->selectDesign(1);
        EXPECT_FALSE(entries[0]->isSelected());
        EXPECT_TRUE(entries[1]->isSelected());
        EXPECT_FALSE(entries[1]->isActive()) << "a design as loaded";
        // 90 and then -90 cancel out and the entry turns inactive again: what counts is whether
        // the placement differs from the loaded one, not whether an operation was ever run.
        design->transformDesign(6, 90.0F, 0.0F);
        EXPECT_TRUE(entries[1]->isActive());
        design->transformDesign(6, -90.0F, 0.0F);
        EXPECT_FALSE(entries[1]->isActive());
        design->transformDesign(1, 30.0F, 0.0F);
        EXPECT_TRUE(entries[1]->isActive());
        // Design 1 keeps its last transformation here. Its entry turns inactive solely because the
        // selection moves away.
        design->selectDesign(0);
        EXPECT_FALSE(entries[1]->isActive()) << "only the selected entry";
        for (UIF::CUIFPresentationModel* entry : entries) {
            entry->release();
        }
        stack->release();
    }));
}

// With three designs the values are -1 for the combination, 0 to 2 for the designs and 3 for the
// add slot. Stepping has to stay within -1 to 2, while choosing 3 runs the add action and leaves
// the selection alone.
TEST_F(EbyDesignStacks, theAddStackStepsBetweenDesignsAndItsAddSlotRunsTheAddAction)
{
    ASSERT_TRUE(onUi([&] {
        addDesigns(3);
        CUICEbyModelDesignStackAdd* stack = takeAddStack();
        // Null arguments make the point: once the instance exists they are not used to build
        // anything.
        EXPECT_EQ(CUICEbyModelDesignStackAdd::getInstance(nullptr, nullptr), stack) << "later arguments are ignored";
        UIF::IUIFActionCB* forward = stack->createActionSelectDesign(CUICEbyModelDesignStackAdd::kForward);
        UIF::IUIFActionCB* back = stack->createActionSelectDesign(CUICEbyModelDesignStackAdd::kBack);
        UIF::CUIFPresentationModel* canForward =
            stack->createModelCanSelectDesign(CUICEbyModelDesignStackAdd::kForward);
        UIF::CUIFPresentationModel* canBack = stack->createModelCanSelectDesign(CUICEbyModelDesignStackAdd::kBack);
        // The common base lets actions and models be held in one loop; the same list gives them
        // back at the end.
        for (UIF::IUIFReferenceCounted* made :
             std::vector<UIF::IUIFReferenceCounted*>{forward, back, canForward, canBack}) {
            made->addRef();
        }

        design->selectDesign(1);
        forward->run(nullptr);
        // Design 2 is the last one, so forward is disabled from here although the add slot at 3
        // follows it.
        EXPECT_EQ(design->getSelectedDesignIndex(), 2);
        EXPECT_FALSE(canForward->isEnabled());
        forward->run(nullptr);
        EXPECT_EQ(design->getSelectedDesignIndex(), 2) << "stepping never lands on the add slot";
        // From 2 the steps lead to 1, 0 and -1. The fourth must stay at -1, which shows that the
        // action stops at the minimum by itself and does not rely on a disabled button.
        for (int i = 0; i < 4; ++i) {
            back->run(nullptr);
        }
        EXPECT_EQ(design->getSelectedDesignIndex(), -1);
        EXPECT_FALSE(canBack->isEnabled());
        EXPECT_TRUE(canForward->isEnabled());

        // The add slot: nothing without an action, else the installed one runs.
        stack->setValue(3.0F);
        // The selection was at -1 before the slot was chosen and is still there: the slot is no
        // design to select.
        EXPECT_EQ(design->getSelectedDesignIndex(), -1);
        auto* adding = new StackCountingAction;
        adding->addRef();
        UIF::IUIFActionCB* install = stack->createActionAddDesign(adding);
        install->addRef();
        install->run(nullptr);
        stack->setValue(3.0F);
        EXPECT_EQ(adding->runs, 1);
        EXPECT_EQ(design->getSelectedDesignIndex(), -1);
        install->release();
        // The installer has given its reference back; the test's own and the installed one remain.
        EXPECT_EQ(adding->getCount(), 2);

        for (UIF::IUIFReferenceCounted* made :
             std::vector<UIF::IUIFReferenceCounted*>{forward, back, canForward, canBack}) {
            made->release();
        }
        add = nullptr;
        stack->release();
        EXPECT_EQ(adding->getCount(), 1) << "the stack's end lets the add action go";
        EXPECT_EQ(CUICEbyModelDesignStackAdd::getAddAction(), nullptr);
        adding->release();
    }));
}

// A single design has no combination entry at -1, so its only value 0 is the minimum, and the add
// slot at 1 is no target for stepping. Both directions must therefore be disabled.
TEST_F(EbyDesignStacks, withOneDesignTheBackStepIsDisabledAtItsOnlyDesign)
{
    ASSERT_TRUE(onUi([&] {
        addDesigns(1);
        CUICEbyModelDesignStackAdd* stack = takeAddStack();
        UIF::CUIFPresentationModel* canBack = stack->createModelCanSelectDesign(CUICEbyModelDesignStackAdd::kBack);
        UIF::CUIFPresentationModel* canForward =
            stack->createModelCanSelectDesign(CUICEbyModelDesignStackAdd::kForward);
        // 7 is neither of the two directions. Its model stays enabled in the very state in which
        // both real directions are disabled.
        UIF::CUIFPresentationModel* anyOther = stack->createModelCanSelectDesign(7);
        canBack->addRef();
        canForward->addRef();
        anyOther->addRef();
        design->selectDesign(0);
        EXPECT_FALSE(canBack->isEnabled());
        EXPECT_FALSE(canForward->isEnabled());
        EXPECT_TRUE(anyOther->isEnabled());
        canBack->release();
        canForward->release();
        anyOther->release();
    }));
}

TEST_F(EbyDesignStacks, theAddStackRebuildsEntriesAndRedrawsThumbnailsOnlyWhenTheirPictureChanges)
{
    // `content` and `reason` are passed to the notification as they stand; the three flags say
    // which pointers must differ afterwards.
    struct Case {
        const char* what;
        bool content;
        std::int32_t reason;
        bool rebuilt;
        bool wholeRedrawn;
        bool designRedrawn;
    };
    // The reason alone does not decide: kReasonChanged with changed content rebuilds the entries,
    // without it both entries and pictures stay. Switching the artistic view on concerns just the
    // picture of the whole, while new thread colours redraw both pictures in entries that are
    // kept.
    const Case cases[] = {
        {"move", true, CUICEbyCombinedDesign::kReasonDesignMoved, false, false, false},
        {"rotation", true, CUICEbyCombinedDesign::kReasonChanged, true, true, true},
        {"artistic view on", false, CUICEbyCombinedDesign::kReasonArtisticViewOn, false, true, false},
        {"artistic view off", false, CUICEbyCombinedDesign::kReasonArtisticViewOff, false, false, false},
        {"thread colours", false, CUICEbyCombinedDesign::kReasonThreadsChanged, false, true, true},
        {"selection", false, CUICEbyCombinedDesign::kReasonChanged, false, false, false},
    };
    ASSERT_TRUE(onUi([&] {
        addDesigns(2);
        CUICEbyModelDesignStackAdd* stack = takeAddStack();
        uicutiltest::CountingObserver seen;
        stack->addObserver(&seen);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            // Fetched anew for each case, because the rotation case replaces the entries and the
            // later ones must start from the current ones.
            UIF::CUIFPresentationModel* whole = stack->entryForValue(-1.0F);
            UIF::CUIFPresentationModel* single = stack->entryForValue(0.0F);
            // Held here, so that a rebuilt entry cannot come back at the same address.
            whole->addRef();
            single->addRef();
            UIF::IUIFBitmapProvider* wholePicture = whole->getBitmapProvider();
            UIF::IUIFBitmapProvider* singlePicture = single->getBitmapProvider();
            // The providers are held for the same reason as the entries: a different pointer
            // proves a redraw only while the old object is still alive.
            wholePicture->addRef();
            singlePicture->addRef();
            // Reset right before the change, so that nothing from an earlier case or from the
            // getters above is counted.
            seen.count = 0;

            design->notifyDesignChanged(c.content, c.reason);

            // A move stays silent; every other case notifies the observers once, even when neither
            // picture changes.
            EXPECT_EQ(seen.count, c.reason == CUICEbyCombinedDesign::kReasonDesignMoved ? 0 : 1);
            EXPECT_EQ(stack->entryForValue(-1.0F) != whole, c.rebuilt);
            EXPECT_EQ(stack->entryForValue(0.0F) != single, c.rebuilt);
            // Asks the held entry, not the stack's current one, so in the rotation case it is the
            // replaced entry that must have let its picture go.
            EXPECT_EQ(whole->getBitmapProvider() != wholePicture, c.wholeRedrawn);
            EXPECT_EQ(single->getBitmapProvider() != singlePicture, c.designRedrawn);
            wholePicture->release();
            singlePicture->release();
            whole->release();
            single->release();
        }
        // The observer is a local of this lambda, while the stack lives on until TearDown, so it
        // has to be unregistered here.
        stack->removeObserver(&seen);
    }));
}

// In design units y grows upwards, so the area's top is the larger number; on the screen it is the
// smaller one.
TEST_F(EbyDesignStacks, thumbnailsShowTheWholeHoopForTheCombinationAndAreRaisedToASquare)
{
    using Drawer = CUICEbyModelDesignStack::CModelDesign::CDesignDrawer;
    ASSERT_TRUE(onUi([&] {
        // 21 stitches 10 apart: 201 wide, 1 high.
        ebytest::addDesign(*design, {{line(1000, 2000, 10, 0, 21)}});
        design->notifyDesignChanged(true, CUICEbyCombinedDesign::kReasonChanged);
        // With one design -1 gives that design's own extent. Its width counts both ends, 1200 -
        // 1000 + 1 = 201, and is added to the bottom: 2000 + 201 = 2201.
        UEPI::CDesignRect area = Drawer::designArea(design, -1);
        EXPECT_EQ(area.left, 1000);
        EXPECT_EQ(area.right, 1200);
        EXPECT_EQ(area.bottom, 2000);
        EXPECT_EQ(area.top, 2201) << "as high as wide";

        // The second design turns -1 into a real combination, and the area changes from the
        // designs' extent to the hoop's 2600 x 4000. That is already higher than wide, so it is
        // not raised.
        ebytest::addDesign(*design, {{line(500, 500, 10, 10, 3)}});
        design->notifyDesignChanged(true, CUICEbyCombinedDesign::kReasonChanged);
        area = Drawer::designArea(design, -1);
        EXPECT_EQ(area.left, 0);
        EXPECT_EQ(area.bottom, 0);
        EXPECT_EQ(area.right, 2600);
        EXPECT_EQ(area.top, 4000) << "the whole hoop, higher than wide";

        // A hoop wider than high is squared upwards too.
        ASSERT_TRUE(hoop->selectHoop(0, true));
        std::int32_t width = 0;
        std::int32_t height = 0;
        hoop->getHoopSize(width, height);
        // Guards the next check: with a hoop higher than wide the raising would not be exercised
        // at all.
        ASSERT_GT(width, height);
        area = Drawer::designArea(design, -1);
        EXPECT_EQ(area.top, width + 1);

        // The widget's area is 100 x 80 pixels. The picture keeps 4 pixels free at top and bottom
        // (20 + 4 = 24, 99 - 4 = 95) and runs from 35 to 89 across.
        const GkRectangle screen = Drawer::screenArea(GkRectangle(10, 20, 109, 99));
        EXPECT_EQ(screen.left, 35);
        EXPECT_EQ(screen.right, 35 + 80 - 26);
        EXPECT_EQ(screen.top, 24);
        EXPECT_EQ(screen.bottom, 95);
    }));
}

TEST_F(EbyDesignStacks, theAddStacksThumbnailIsPaintedOnceIntoABitmapOfTheWidgetsSize)
{
    // Installed before anything is painted and taken away at the end, because the screen is a
    // local of this test.
    L32Screen screen(GkRectangle(0, 0, 479, 271));
    GkThing::SetScreen(&screen);
    ASSERT_TRUE(onUi([&] {
        addDesigns(3);
        CUICEbyModelDesignStackAdd* stack = takeAddStack();
        UIF::CUIFPresentationModel* whole = stack->entryForValue(-1.0F);
        // Unlike a value below the minimum, one past the end does give an entry; it has no design
        // to paint.
        UIF::CUIFPresentationModel* empty = stack->entryForValue(7.0F);
        uiftest::TestWidget widget(30, 40, 120, 90);
        UIF::IUIFBitmapProvider* picture = whole->getBitmapProvider();
        // The bitmap is made on demand: there is none until drawWithoutBitmap is called with a
        // widget, which also sets its size.
        EXPECT_EQ(picture->getBitmap(), nullptr);
        picture->drawWithoutBitmap(&widget);
        const GkBitmap* bitmap = picture->getBitmap();
        ASSERT_NE(bitmap, nullptr);
        EXPECT_EQ(bitmap->width, 120);
        EXPECT_EQ(bitmap->height, 90);
        // The designs are drawn, between the 4-pixel margins at top and bottom (the tilted picture
        // widens towards its lower edge, so it may reach into the side margins).
        ASSERT_EQ(bitmap->bitsPerPixel, 32);
        // The depth is asserted first because the data is read as 32-bit values, one per pixel, in
        // rows of exactly `width` values.
        const auto* pixels = static_cast<const std::uint32_t*>(bitmap->data);
        int drawn = 0;
        int outside = 0;
        for (int y = 0; y < bitmap->height; ++y) {
            for (int x = 0; x < bitmap->width; ++x) {
                // The top byte is masked off, so just the 24 colour bits decide whether a pixel
                // was painted.
                if ((pixels[y * bitmap->width + x] & 0xFFFFFF) == GkBitmap::kScreenTransparent) {
                    continue;
                }
                ++drawn;
                // With 90 rows, 0 to 3 and 86 to 89 must stay free, so painting may cover rows 4
                // to 85.
                if (y < 4 || y > 90 - 5) {
                    ++outside;
                }
            }
        }
        // An empty bitmap would pass the margin check as well, so some painted pixels are required
        // first.
        EXPECT_GT(drawn, 0);
        EXPECT_EQ(outside, 0);
        EXPECT_EQ(whole->getBitmapProvider(), picture) << "kept until a redraw";

        // An index without a design paints nothing.
        UIF::IUIFBitmapProvider* none = empty->getBitmapProvider();
        none->drawWithoutBitmap(&widget);
        EXPECT_EQ(none->getBitmap(), nullptr);
        // The entries, their drawers and bitmaps go with the stack.
        add = nullptr;
        stack->release();
    }));
    // The pointer must not outlive the local screen it refers to.
    GkThing::SetScreen(nullptr);
}

// The actions the stacks share are the process's, not a framework run's: the end of a run lets
// them go, so that the next run starts without the last one's screens.
TEST(EbyDesignStackProcessState, theFrameworkEndLetsTheSharedActionsGo)
{
    auto* edit = new StackCountingAction;
    auto* adding = new StackCountingAction;
    edit->addRef();
    adding->addRef();
    // Installing needs no stack, so the action is made with none.
    UIF::IUIFActionCB* install = new CUICEbyModelDesignStack::CActionEditDesign(nullptr, edit);
    install->addRef();
    install->run(nullptr);
    install->release();
    CUICEbyModelDesignStackAdd::setAddAction(adding);
    // After the installer is gone two references remain on each action: the test's own and the
    // shared one.
    EXPECT_EQ(edit->getCount(), 2);
    EXPECT_EQ(adding->getCount(), 2);

    FWK::resetProcessState();

    EXPECT_EQ(CUICEbyModelDesignStack::getEditAction(), nullptr);
    EXPECT_EQ(CUICEbyModelDesignStackAdd::getAddAction(), nullptr);
    // Clearing the shared pointers is not enough; their references must be given back too, which
    // leaves the test's own.
    EXPECT_EQ(edit->getCount(), 1);
    EXPECT_EQ(adding->getCount(), 1);
    edit->release();
    adding->release();
}

} // namespace

namespace {

// One framework run's add stack belongs to that run's combined design: after the end the next
// getInstance makes a stack for the next run's design.
TEST(EbyDesignStackProcessState, theFrameworkEndForgetsTheAddStackOfTheRun)
{
    auto* firstDesign = new CUICEbyCombinedDesign;
    auto* secondDesign = new CUICEbyCombinedDesign;
    CUICEbyModelDesignStackAdd* first = CUICEbyModelDesignStackAdd::getInstance(firstDesign, stackControl());
    first->addRef();
    // The second design is ignored as long as the first run's instance is known.
    EXPECT_EQ(CUICEbyModelDesignStackAdd::getInstance(secondDesign, stackControl()), first);

    FWK::resetProcessState();

    CUICEbyModelDesignStackAdd* second = CUICEbyModelDesignStackAdd::getInstance(secondDesign, stackControl());
    // The first stack is still held, so the new one cannot have been given its address and the
    // comparison is meaningful.
    EXPECT_NE(second, first);
    EXPECT_EQ(second->getCombinedDesign(), secondDesign);
    second->addRef();
    // The forgotten stack still ends in order; it no longer clears the new instance.
    first->release();
    // If the first stack's end had cleared the instance, this call would have to build a new stack
    // and could not return the second.
    EXPECT_EQ(CUICEbyModelDesignStackAdd::getInstance(nullptr, nullptr), second);
    second->release();
    // The designs go last, after both stacks that were made over them.
    delete firstDesign;
    delete secondDesign;
}

} // namespace
