// Loadable pictures: named pictures read through the factory, shared by name, dropped least
// recently used beyond the budget and all at once; the placeholder and the fallback source.
#include "ui/UIF/looks/CUIFLoadableBitmapProvider.h"

#include "ui/UIF/CUIFSmallObjAllocator.h"
#include "ui/UIF/looks/CUIFSimpleBitmapProvider.h"
#include "ui/UIF/tests/BitmapProviderTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using UIF::CUIFLoadableBitmapProvider;
using uiftest::bpPixel;

// Holds one reference, as a descriptor does.
class LbHeld {
public:
    explicit LbHeld(CUIFLoadableBitmapProvider* provider) : m_provider(provider) { m_provider->addRef(); }
    ~LbHeld() { m_provider->release(); }
    LbHeld(const LbHeld&) = delete;
    LbHeld& operator=(const LbHeld&) = delete;
    CUIFLoadableBitmapProvider* operator->() const { return m_provider; }
    CUIFLoadableBitmapProvider* get() const { return m_provider; }

private:
    CUIFLoadableBitmapProvider* m_provider;
};

bool lbListed(const CUIFLoadableBitmapProvider* provider)
{
    for (CUIFLoadableBitmapProvider* p = CUIFLoadableBitmapProvider::getFirst(); p != nullptr; p = p->getNext()) {
        if (p == provider) {
            return true;
        }
    }
    return false;
}

bool lbDecoded(CUIFLoadableBitmapProvider* provider)
{
    return provider->CUIFStreamedBitmapProvider::getBitmap() != nullptr;
}

// An 8-bit BMP of width x 1000 pixels: 4 x width x 1000 bytes once decoded.
std::vector<std::uint8_t> lbBmp(std::uint16_t width, std::uint8_t code)
{
    std::vector<std::uint8_t> pixels(std::size_t{width} * 1000, code);
    GkBitmap bitmap;
    bitmap.bitsPerPixel = 8;
    bitmap.width = width;
    bitmap.height = 1000;
    bitmap.flags = GkBitmap::kForeignPixels;
    bitmap.data = pixels.data();
    std::uint32_t size = 0;
    const auto tagged = UIF::CUIFStreamedBitmapProvider::encodeBmp(&bitmap, size);
    // The stream form has no tag.
    return std::vector<std::uint8_t>(tagged.get() + 3, tagged.get() + size);
}

// A thing on the screen that draws the provider's picture at its corner whenever it is drawn.
class LbPictureThing : public GkThing {
public:
    LbPictureThing(const GkRectangle& rect, CUIFLoadableBitmapProvider* provider)
        : GkThing(rect, 7, GkThing::kFrameNone), m_provider(provider)
    {
    }
    void Draw() override
    {
        if (const GkBitmap* bitmap = m_provider->getBitmap()) {
            DrawBitmap(GkPosition(RealRect().left, RealRect().top), bitmap, false);
        }
    }

private:
    CUIFLoadableBitmapProvider* m_provider;
};

class LoadableBitmapProviderTest : public uiftest::BpKitTest {
protected:
    uiftest::BpFactory factory;
};

TEST_F(LoadableBitmapProviderTest, ProvidersOfOneNameShareTheDecodedPicture)
{
    factory.add("logo", "bmp", lbBmp(2, 0xE0));
    LbHeld first(new CUIFLoadableBitmapProvider("logo"));
    LbHeld second(new CUIFLoadableBitmapProvider("logo"));
    // Not listed until used.
    EXPECT_FALSE(lbListed(first.get()));
    const GkBitmap* bitmap = first->getBitmap();
    ASSERT_NE(bitmap, nullptr);
    EXPECT_TRUE(lbListed(first.get()));
    EXPECT_EQ(second->getBitmap(), bitmap);
    EXPECT_EQ(factory.opens("logo"), 1);
    EXPECT_EQ(CUIFLoadableBitmapProvider::getTotalBytes(), m_baseTotal + 2 * 1000 * 4);

    // getProvider finds a listed one by name, or lists a new one.
    EXPECT_EQ(CUIFLoadableBitmapProvider::getProvider("logo"), first.get());
    LbHeld fresh(CUIFLoadableBitmapProvider::getProvider("other"));
    EXPECT_NE(fresh.get(), first.get());
    EXPECT_EQ(CUIFLoadableBitmapProvider::getFirst(), fresh.get());
    EXPECT_EQ(fresh->getName(), "other");
}

// A picture the process keeps lives on the heap, not in the pool whose objects must all be gone at
// the end; it is listed, shares the decoded picture by name, and its last release frees it
// (AddressSanitizer reports a block given back to the wrong allocator).
TEST_F(LoadableBitmapProviderTest, AKeptProviderIsListedSharesByNameAndIsFreedOnTheHeap)
{
    factory.add("logo", "bmp", lbBmp(2, 0xE0));
    LbHeld used(new CUIFLoadableBitmapProvider("logo"));
    const GkBitmap* bitmap = used->getBitmap();
    ASSERT_NE(bitmap, nullptr);
    const auto pooled = [](const void* object) {
        const auto* fixed = UIF::CUIFSmallObjAllocator::instance().allocatorFor(sizeof(CUIFLoadableBitmapProvider));
        for (std::size_t chunk = 0; fixed != nullptr && chunk < fixed->chunkCount(); ++chunk) {
            if (fixed->chunkHolds(chunk, object)) {
                return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(pooled(used.get()));

    CUIFLoadableBitmapProvider* kept = CUIFLoadableBitmapProvider::createKept("logo");
    EXPECT_EQ(kept->getCount(), 1);
    EXPECT_EQ(CUIFLoadableBitmapProvider::getFirst(), kept);
    EXPECT_EQ(kept->getName(), used->getName());
    EXPECT_EQ(&kept->getName(), &used->getName());
    EXPECT_EQ(kept->getBitmap(), bitmap);
    EXPECT_EQ(factory.opens("logo"), 1);
    EXPECT_FALSE(pooled(kept));
    kept->release();
    EXPECT_FALSE(lbListed(kept));
}

TEST_F(LoadableBitmapProviderTest, BeyondTheBudgetTheLeastRecentlyUsedPicturesAreDropped)
{
    // 6,000,000, 3,000,000, 2,000,000 and 11,000,000 bytes decoded.
    factory.add("six", "bmp", lbBmp(1500, 1));
    factory.add("three", "bmp", lbBmp(750, 2));
    factory.add("two", "bmp", lbBmp(500, 3));
    factory.add("eleven", "bmp", lbBmp(2750, 4));
    LbHeld six(new CUIFLoadableBitmapProvider("six"));
    LbHeld three(new CUIFLoadableBitmapProvider("three"));
    LbHeld two(new CUIFLoadableBitmapProvider("two"));
    LbHeld eleven(new CUIFLoadableBitmapProvider("eleven"));

    ASSERT_NE(six->getBitmap(), nullptr);
    ASSERT_NE(three->getBitmap(), nullptr);
    EXPECT_EQ(CUIFLoadableBitmapProvider::getTotalBytes(), m_baseTotal + 9000000);
    // "six" was used last: "three" is now the least recently used.
    ASSERT_NE(six->getBitmap(), nullptr);
    ASSERT_NE(two->getBitmap(), nullptr);
    EXPECT_FALSE(lbDecoded(three.get()));
    EXPECT_TRUE(lbDecoded(six.get()));
    EXPECT_TRUE(lbDecoded(two.get()));
    EXPECT_EQ(CUIFLoadableBitmapProvider::getTotalBytes(), m_baseTotal + 8000000);
    EXPECT_TRUE(lbListed(three.get()));

    // A picture above the budget on its own drops every other one but stays itself.
    ASSERT_NE(eleven->getBitmap(), nullptr);
    EXPECT_FALSE(lbDecoded(six.get()));
    EXPECT_FALSE(lbDecoded(two.get()));
    EXPECT_TRUE(lbDecoded(eleven.get()));
    EXPECT_EQ(CUIFLoadableBitmapProvider::getTotalBytes(), m_baseTotal + 11000000);
    eleven->unload();
    EXPECT_EQ(CUIFLoadableBitmapProvider::getTotalBytes(), m_baseTotal);
}

TEST_F(LoadableBitmapProviderTest, UnloadAllDropsEveryPictureKeepsTheProvidersAndRedrawsTheScreenLater)
{
    factory.add("a", "bmp", lbBmp(2, 1));
    factory.add("b", "bmp", lbBmp(3, 2));
    LbHeld a(new CUIFLoadableBitmapProvider("a"));
    LbHeld b(new CUIFLoadableBitmapProvider("b"));
    ASSERT_NE(a->getBitmap(), nullptr);
    ASSERT_NE(b->getBitmap(), nullptr);
    UIF::CUIFWidget::flushDeferredRedraw();

    CUIFLoadableBitmapProvider::unloadAll();
    EXPECT_FALSE(lbDecoded(a.get()));
    EXPECT_FALSE(lbDecoded(b.get()));
    EXPECT_TRUE(lbListed(a.get()));
    EXPECT_TRUE(lbListed(b.get()));
    EXPECT_EQ(CUIFLoadableBitmapProvider::getTotalBytes(), 0U);
    EXPECT_TRUE(UIF::CUIFWidget::isDeferredRedrawPending());
    EXPECT_EQ(UIF::CUIFWidget::getDeferredRect(), session().Manager().RealRect());
    // The next use reads the picture again.
    ASSERT_NE(a->getBitmap(), nullptr);
    EXPECT_EQ(factory.opens("a"), 2);
}

// A window that goes leaves the sources as they were: what the redraw shows keeps its decoding,
// what it does not show is dropped once it is done, and a change of the sources meanwhile still
// drops everything.
TEST_F(LoadableBitmapProviderTest, UnloadAllButRedrawnKeepsWhatTheRedrawDrawsAndDropsTheRest)
{
    factory.add("shown", "bmp", lbBmp(2, 0xE0));
    factory.add("gone", "bmp", lbBmp(3, 0x1C));
    LbHeld shown(new CUIFLoadableBitmapProvider("shown"));
    LbHeld gone(new CUIFLoadableBitmapProvider("gone"));
    auto* thing = new LbPictureThing(GkRectangle(10, 10, 11, 11), shown.get());
    session().Manager().Add(thing, false);
    ASSERT_NE(gone->getBitmap(), nullptr);
    UIF::CUIFWidget::addDeferredRedraw(session().Manager().RealRect());
    UIF::CUIFWidget::flushDeferredRedraw();
    GkScreen* screen = GkThing::GetScreen();
    ASSERT_NE(screen, nullptr);
    const std::uint32_t shownPixel = screen->ReadPixel(10, 10);
    EXPECT_EQ(factory.opens("shown"), 1);
    EXPECT_NE(shownPixel, 0U);

    CUIFLoadableBitmapProvider::unloadAllButRedrawn();
    EXPECT_TRUE(UIF::CUIFWidget::isDeferredRedrawPending());
    EXPECT_EQ(UIF::CUIFWidget::getDeferredRect(), session().Manager().RealRect());
    UIF::CUIFWidget::flushDeferredRedraw();
    EXPECT_TRUE(lbDecoded(shown.get()));
    EXPECT_FALSE(lbDecoded(gone.get()));
    EXPECT_TRUE(lbListed(gone.get()));
    EXPECT_EQ(factory.opens("shown"), 1) << "the shown picture is not read again";
    EXPECT_EQ(screen->ReadPixel(10, 10), shownPixel);
    EXPECT_EQ(CUIFLoadableBitmapProvider::getTotalBytes(), m_baseTotal + 2 * 1000 * 4);
    // A later redraw drops nothing more.
    UIF::CUIFWidget::addDeferredRedraw(session().Manager().RealRect());
    UIF::CUIFWidget::flushDeferredRedraw();
    EXPECT_TRUE(lbDecoded(shown.get()));

    // The sources change before the redraw: every picture is read again.
    CUIFLoadableBitmapProvider::unloadAllButRedrawn();
    CUIFLoadableBitmapProvider::unloadAll();
    EXPECT_FALSE(lbDecoded(shown.get()));
    UIF::CUIFWidget::flushDeferredRedraw();
    EXPECT_TRUE(lbDecoded(shown.get()));
    EXPECT_EQ(factory.opens("shown"), 2);
    EXPECT_EQ(screen->ReadPixel(10, 10), shownPixel);
    // Gone before its provider, which the fixture's last redraw would otherwise ask.
    delete thing;
}

TEST_F(LoadableBitmapProviderTest, AMissingPictureFallsBackToThePlaceholderThenToTheSource)
{
    GkBitmap fixed;
    fixed.bitsPerPixel = 32;
    fixed.width = 1;
    fixed.height = 1;
    fixed.flags = GkBitmap::kForeignPixels;
    std::uint32_t pixel = 0x00445566;
    fixed.data = &pixel;
    auto* source = new UIF::CUIFSimpleBitmapProvider(&fixed);
    source->addRef();

    LbHeld withSource(new CUIFLoadableBitmapProvider("nowhere", source));
    EXPECT_EQ(withSource->getBitmap(), &fixed);

    factory.setMissing(uiftest::bpRaw32(2, 2, 0x00ABCDEF));
    LbHeld placeholder(new CUIFLoadableBitmapProvider("nowhere either", source));
    const GkBitmap* bitmap = placeholder->getBitmap();
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bpPixel(bitmap, 1, 1), 0x00ABCDEFU);
    source->release();

    // Without a factory, a loadable provider has nothing but its source.
    uiftest::BpFactory* none = nullptr;
    UIF::IUIFBitmapStreamFactory::setInstance(none);
    LbHeld alone(new CUIFLoadableBitmapProvider("logo"));
    EXPECT_EQ(alone->getBitmap(), nullptr);
}

} // namespace
