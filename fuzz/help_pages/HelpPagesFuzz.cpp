// Fuzz target: a help page (from a language archive or a memory stick) through the help panel's
// parser and layout: the page text is parsed into an item tree, laid out in a panel 300 pixels
// wide, resolved, drawn onto the screen and hit-tested at points across and beside its box, with
// the link lookup and the picture taps of a release.
//
// Input: the page text, byte for byte (a zero byte ends it, as it ends a page).
//
// Checks: no sanitizer report and no assertion; the parser takes no more than the page; every
// hit is an item of the tree.
#include "fuzz/common/FuzzEnvironment.h"
#include "fuzz/common/FuzzTarget.h"
#include "gui_kit/core/GkMessageQueue.h"
#include "gui_kit/core/GkPresentationManager.h"
#include "gui_kit/core/GkThing.h"
#include "gui_kit/screen/L32Screen.h"
#include "ui/UIF/models/CUIFDefaultValueModel.h"
#include "ui/UIF/widgets/CUIFHTMLItem.h"
#include "ui/UIF/widgets/CUIFHTMLPanel.h"
#include "ui/UIF/looks/CUIFLoadableBitmapProvider.h"
#include "ui/UIF/widgets/CUIFWidget.h"
#include "ui/UIF/looks/IUIFBitmapStreamFactory.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kHpWidth = 300;

// No pictures (each gets the placeholder) and one parameter, "SPEED", for the placeholders.
class HpFuzzFactory : public UIF::IUIFBitmapStreamFactory {
public:
    HpFuzzFactory()
    {
        speed = new UIF::CUIFDefaultValueModel;
        speed->addRef();
    }
    ~HpFuzzFactory() override { speed->release(); }
    HpFuzzFactory(const HpFuzzFactory&) = delete;
    HpFuzzFactory& operator=(const HpFuzzFactory&) = delete;
    UIF::CUIFValueModel* createLanguageModel() override { return nullptr; }
    UIF::CUIFValueModel* createThemeModel() override { return nullptr; }
    UIF::CUIFValueModel* createTextureModel() override { return nullptr; }
    UIF::CUIFValueModel* getParameterModel(const std::string& name) override
    {
        return name == "SPEED" ? speed : nullptr;
    }
    const char* getMissingBitmap(const std::string&, int& size) override
    {
        // A raw 2 x 2 picture of 32 bits.
        static const char placeholder[] = "raw\x00\x20\x02\x00\x02\x00\x00\x00\x00\x00"
                                          "\x11\x22\x33\x00\x44\x55\x66\x00\x77\x88\x99\x00\xAA\xBB\xCC\x00";
        size = static_cast<int>(sizeof placeholder - 1);
        return placeholder;
    }
    UIF::CUIFStreamedBitmapProvider::IStreamReader* openBitmapStream(const std::string&) override { return nullptr; }
    bool bitmapExists(const std::string&) override { return false; }
    void setLanguage(const std::string&) override {}

    UIF::CUIFDefaultValueModel* speed = nullptr;
};

struct HpFuzzKit {
    HpFuzzKit() : screen(GkRectangle(0, 0, 479, 271)), manager(GkRectangle(0, 0, 479, 271))
    {
        GkThing::SetScreen(&screen);
        GkThing::SetMessageQueue(&queue);
        GkThing::SetPresentationManager(&manager);
        thing = new GkThing(GkRectangle(10, 10, 10 + kHpWidth - 1, 261), 7, GkThing::kFrameNone);
        manager.Add(thing, false);
        UIF::IUIFBitmapStreamFactory::setInstance(&factory);
        UIF::CUIFHTMLPanel::registerPrototypes();
    }
    L32Screen screen;
    GkMessageQueue queue;
    GkPresentationManager manager;
    GkThing* thing = nullptr;
    HpFuzzFactory factory;
};

HpFuzzKit* s_hpKit = nullptr;

bool hpInTree(UIF::CUIFHTMLItem* root, UIF::CUIFHTMLItem* item)
{
    for (; item != nullptr; item = item->getParent()) {
        if (item == root) {
            return true;
        }
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    kvdfuzz::installEnvironment();
    static HpFuzzKit kit;
    s_hpKit = &kit;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    HpFuzzKit& kit = *s_hpKit;
    // The page ends at its first zero, as a page text does; the buffer ends right after it.
    const std::size_t length = ::strnlen(reinterpret_cast<const char*>(data), size);
    const std::unique_ptr<char[]> page(new char[length + 1]);
    std::memcpy(page.get(), data, length);
    page[length] = '\0';

    int taken = static_cast<int>(length);
    std::unique_ptr<UIF::CUIFHTMLItem> root(UIF::CUIFHTMLItem::parseItem(page.get(), taken));
    if (root == nullptr) {
        return 0;
    }
    if (taken <= 0 || static_cast<std::size_t>(taken) > length) {
        kvdfuzz::reportFinding("the parser took " + std::to_string(taken) + " of " + std::to_string(length) +
                               " characters");
    }
    root->layout(GkPosition(), kHpWidth);
    root->resolve();

    const GkRectangle& client = kit.thing->ClientRect();
    root->setPosition(GkPosition(client.left, client.top));
    kit.screen.Invalidate(kit.manager.RealRect());
    kit.thing->BeginDraw();
    root->draw(GkPosition(), kit.thing);
    kit.thing->EndDraw();

    // Points on a grid over the page's box and a margin beside it; at most 24 x 24 of them.
    const int width = std::max(root->getWidth(), 1);
    const int height = std::max(root->getHeight(), 1);
    const int stepX = std::max(1, (width + 40) / 24);
    const int stepY = std::max(1, (height + 40) / 24);
    for (int y = -20; y < height + 20; y += stepY) {
        for (int x = -20; x < width + 20; x += stepX) {
            GkPosition point(static_cast<std::int16_t>(client.left + x), static_cast<std::int16_t>(client.top + y));
            UIF::CUIFHTMLItem* hit = root->hitTest(point);
            if (hit == nullptr) {
                continue;
            }
            if (!hpInTree(root.get(), hit)) {
                kvdfuzz::reportFinding("a hit outside the page's tree");
            }
            if (hit->onClick(point)) {
                continue;
            }
            hit->onDrag(true, point, 3, 0);
            for (UIF::CUIFHTMLItem* item = hit; item != nullptr; item = item->getParent()) {
                if (!UIF::CUIFHTMLItem::getAttributeValue(item->getAttributes(), "href").empty()) {
                    break;
                }
            }
        }
    }
    root.reset();
    UIF::CUIFLoadableBitmapProvider::unloadAll();
    UIF::CUIFWidget::flushDeferredRedraw();
    while (kit.queue.PendingCount() != 0) {
        GkMessage message;
        kit.queue.Receive(message);
    }
    return 0;
}
