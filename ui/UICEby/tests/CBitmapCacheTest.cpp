// The one-slot bitmap cache behind the cached drawings of the combined design, and a cached
// drawing's validity for a widget and a transform.
#include "ui/UICEby/CBitmapCache.h"
#include "ui/UICEby/CUICEbyCombinedDesignDrawer.h"
#include "ui/UICEby/CUICEbyDrawer.h"
#include "ui/UICEby/tests/EbyDrawerSupport.h"

#include "framework/statecharts/FWK.h"
#include "gui_kit/core/GkThing.h"
#include "gui_kit/screen/GkBitmap.h"
#include "gui_kit/screen/L32Screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

using UICEby::CBitmapCache;
using UICEby::CUICEbyCombinedDesign;
using UICEby::CViewTransform;

class EbyBitmapCache : public ::testing::Test {
protected:
    void SetUp() override
    {
        GkThing::SetScreen(&screen);
        CBitmapCache::instance().clear();
    }
    void TearDown() override
    {
        CBitmapCache::instance().clear();
        GkThing::SetScreen(nullptr);
    }
    static bool allTransparent(const GkBitmap* bitmap)
    {
        const auto* pixels = static_cast<const std::uint32_t*>(bitmap->data);
        return std::all_of(pixels, pixels + std::size_t{bitmap->width} * bitmap->height,
                           [](std::uint32_t p) { return p == CBitmapCache::kTransparent; });
    }

    L32Screen screen{GkRectangle(0, 0, 479, 271)};
    GkThing small{GkRectangle(10, 20, 109, 69), 1, 0}; // 100 x 50
    GkThing large{GkRectangle(0, 0, 199, 99), 2, 0};   // 200 x 100
};

TEST_F(EbyBitmapCache, KeepsOnlyTheBitmapMadeWhileTheSlotWasFree)
{
    CBitmapCache& cache = CBitmapCache::instance();
    GkBitmap* first = cache.acquire(&small);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->width, 100);
    EXPECT_EQ(first->height, 50);
    EXPECT_FALSE(cache.isFree());
    // Handed out: a second request of either size gets a temporary bitmap, deleted on release
    // (the leak check of the test build would see one that is not).
    GkBitmap* busy = cache.acquire(&large);
    ASSERT_NE(busy, nullptr);
    EXPECT_NE(busy, first);
    EXPECT_EQ(cache.getCachedBitmap(), first);
    cache.release(busy);
    cache.release(first);
    EXPECT_TRUE(cache.isFree());

    // Free again: the same size takes the cached bitmap, cleared whatever it held.
    std::fill_n(static_cast<std::uint32_t*>(first->data), 100 * 50, 0x00123456U);
    GkBitmap* again = cache.acquire(&small);
    EXPECT_EQ(again, first);
    EXPECT_TRUE(allTransparent(again));
    cache.release(again);

    // Another size while free replaces the cached bitmap.
    GkBitmap* other = cache.acquire(&large);
    EXPECT_EQ(cache.getCachedBitmap(), other);
    EXPECT_EQ(other->width, 200);
    cache.release(other);
    cache.release(nullptr);
    EXPECT_TRUE(cache.isFree());

    // On another screen, whose bitmaps hold a byte a pixel, the same size is made anew by that
    // screen: the cached one's pixels are not that screen's.
    ebytest::DrawerScreen bytes(480, 272);
    GkThing::SetScreen(&bytes);
    GkBitmap* narrow = cache.acquire(&large);
    ASSERT_NE(narrow, nullptr);
    EXPECT_NE(narrow, other);
    EXPECT_EQ(narrow->bitsPerPixel, 8);
    cache.release(narrow);
    GkThing::SetScreen(&screen);
    GkBitmap* wide = cache.acquire(&large);
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(wide->bitsPerPixel, 32);
    cache.release(wide);
}

TEST_F(EbyBitmapCache, TheFrameworksEndLetsTheCachedBitmapGoAndAHeldOneStaysItsHoldersToRelease)
{
    CBitmapCache& cache = CBitmapCache::instance();
    GkBitmap* held = cache.acquire(&small);
    ASSERT_NE(held, nullptr);
    FWK::resetProcessState();
    EXPECT_EQ(cache.getCachedBitmap(), nullptr);
    EXPECT_TRUE(cache.isFree());
    // The holder's release now deletes it as a temporary one: no double release, no leak.
    cache.release(held);

    GkBitmap* kept = cache.acquire(&small);
    cache.release(kept);
    FWK::resetProcessState();
    EXPECT_EQ(cache.getCachedBitmap(), nullptr);
}

// A framework that ends at the process's end after the cache is gone (the drive's benchmark owns
// it in a static) runs the cache's end action on a destroyed cache: it must let it be. Run in a
// process of its own, started afresh, so that the cache is made after the end is registered and
// goes before it.
[[noreturn]] void exitAfterTheCacheHeldABitmap()
{
    std::atexit([] { FWK::resetProcessState(); });
    static L32Screen screen{GkRectangle(0, 0, 479, 271)};
    GkThing::SetScreen(&screen);
    GkThing widget{GkRectangle(0, 0, 99, 49), 1, 0};
    CBitmapCache& cache = CBitmapCache::instance();
    cache.release(cache.acquire(&widget));
    GkThing::SetScreen(nullptr);
    std::exit(0);
}

TEST(EbyBitmapCacheAtExit, AFrameworkEndingAfterTheCacheLeavesItBe)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(exitAfterTheCacheHeldABitmap(), ::testing::ExitedWithCode(0), "");
}

TEST_F(EbyBitmapCache, TheSharedVisibleAreaIsEmptiedWithTheFrameworksRun)
{
    UICEby::CUICEbyDrawer::visibleArea() = UEPI::CDesignRect(10, 900, 800, 20);
    EXPECT_FALSE(UICEby::CUICEbyDrawer::visibleArea().isEmpty());
    FWK::resetProcessState();
    EXPECT_TRUE(UICEby::CUICEbyDrawer::visibleArea().isEmpty());
}

TEST_F(EbyBitmapCache, ACachedDrawingIsValidOnlyForTheSameWidgetSizeAndTransform)
{
    CViewTransform transform;
    transform.screenCenterX = 60;
    transform.screenCenterY = 45;
    transform.designUnitsX = transform.designUnitsY = 5;
    const CViewTransform kept = transform;
    CUICEbyCombinedDesign::CCachedDrawing drawing;
    EXPECT_FALSE(drawing.isValid(&small, kept)) << "no picture yet";
    ASSERT_NE(drawing.begin(&small, transform), nullptr);
    // The given transform now draws into the bitmap: its origin is the widget's corner.
    EXPECT_EQ(transform.screenCenterX, 50);
    EXPECT_EQ(transform.screenCenterY, 25);
    EXPECT_TRUE(drawing.isValid(&small, kept));

    struct Change {
        const char* name;
        void (*apply)(CViewTransform&);
    };
    const Change changes[] = {
        {"zoom", [](CViewTransform& t) { t.screenUnitsX = 2; }},
        {"pan", [](CViewTransform& t) { t.screenCenterY += 1; }},
        {"centre", [](CViewTransform& t) { t.designCenterX -= 1; }},
        {"extent", [](CViewTransform& t) { t.extentTop = 7; }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        CViewTransform changed = kept;
        change.apply(changed);
        EXPECT_FALSE(drawing.isValid(&small, changed));
    }
    GkThing wider(GkRectangle(10, 20, 110, 69), 3, 0);
    GkThing taller(GkRectangle(10, 20, 109, 70), 4, 0);
    EXPECT_FALSE(drawing.isValid(&wider, kept));
    EXPECT_FALSE(drawing.isValid(&taller, kept));
    GkThing moved(GkRectangle(0, 0, 99, 49), 5, 0);
    EXPECT_TRUE(drawing.isValid(&moved, kept)) << "only the size counts";
}

} // namespace
