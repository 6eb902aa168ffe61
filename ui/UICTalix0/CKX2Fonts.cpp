/*
 * Serves fonts by index from one process-wide store, filled on the first lookup and emptied on
 * request. Each lookup runs the loader before its switch, so the slots it reads have already been
 * tried. Loading links a single Japanese chain behind three of the fonts, and releasing must undo
 * that sharing before it deletes anything. File fonts handed out earlier dangle after a release.
 */
#include "ui/UICTalix0/CKX2Fonts.h"

#include "gui_kit/screen/GkFont.h"
#include "ui/UICUtil/fonts/UICUtilBuiltInFont.h"
#include "ui/UICUtil/fonts/UICUtilFontFile.h"

namespace UICTalix0 {

namespace {

enum FontSlot { kSmall, kMedium, kDefault, kBold, kFontSlotCount };

struct Kx2FontStore {
    GkFont* fonts[kFontSlotCount] = {};
    bool loaded[kFontSlotCount] = {};
    GkFont* japanese = nullptr;
    bool japaneseLoaded = false;
};

Kx2FontStore g_kx2Fonts;

// In FontSlot order: the loader uses one slot number for both the file name and the store.
constexpr const char* kKx2FontFiles[kFontSlotCount] = {CKX2Fonts::kSmallFile, CKX2Fonts::kMediumFile,
                                                       CKX2Fonts::kDefaultFile, CKX2Fonts::kBoldFile};

void appendKx2Chain(GkFont* head, const GkFont* tail)
{
    if (head == nullptr) {
        return;
    }
    GkFont* last = head;
    // The chain's pages are the reader's own records: walking them as writable is walking what
    // it allocated.
    while (last->next != nullptr) {
        last = const_cast<GkFont*>(last->next);
    }
    last->next = tail;
}

void loadKx2Fonts()
{
    for (int slot = 0; slot < kFontSlotCount; ++slot) {
        if (!g_kx2Fonts.loaded[slot]) {
            // Set before the read, so a file that fails leaves null and is not tried again.
            g_kx2Fonts.loaded[slot] = true;
            g_kx2Fonts.fonts[slot] = UICUtil::loadFontFile(kKx2FontFiles[slot]);
        }
    }
    // The flag also keeps the append to one run: a second would walk to the end of the Japanese
    // chain and link it to its own head, an endless loop.
    if (!g_kx2Fonts.japaneseLoaded) {
        g_kx2Fonts.japaneseLoaded = true;
        g_kx2Fonts.japanese = UICUtil::loadFontFile(CKX2Fonts::kJapaneseFile);
        if (g_kx2Fonts.japanese != nullptr) {
            // The medium font's chain stays as it is.
            for (FontSlot slot : {kSmall, kDefault, kBold}) {
                appendKx2Chain(g_kx2Fonts.fonts[slot], g_kx2Fonts.japanese);
            }
        }
    }
}

} // namespace

const GkFont* CKX2Fonts::getFontAt(int index)
{
    loadKx2Fonts();
    const GkFont* font = nullptr;
    switch (index) {
    case 0:
        font = UICUtil::builtInFont13();
        break;
    case 1:
        font = g_kx2Fonts.fonts[kSmall];
        break;
    case 2:
        font = g_kx2Fonts.fonts[kMedium];
        break;
    case 4:
    case 5:
    case 6:
        font = g_kx2Fonts.fonts[kBold];
        break;
    default:
        font = g_kx2Fonts.fonts[kDefault];
        break;
    }
    return font != nullptr ? font : GkBuiltInFont16();
}

void CKX2Fonts::releaseFonts()
{
    // The Japanese pages hang at the end of several chains: cut them off first, so that each
    // chain frees only its own pages.
    if (g_kx2Fonts.japanese != nullptr) {
        for (GkFont* head : g_kx2Fonts.fonts) {
            for (GkFont* page = head; page != nullptr; page = const_cast<GkFont*>(page->next)) {
                // With pages A, B and then the Japanese head, the cut falls at B.
                if (page->next == g_kx2Fonts.japanese) {
                    page->next = nullptr;
                    break;
                }
            }
        }
        UICUtil::deleteFontChain(g_kx2Fonts.japanese);
    }
    for (GkFont* head : g_kx2Fonts.fonts) {
        UICUtil::deleteFontChain(head);
    }
    // Clears pointers and flags together; a flag left set would make the next lookup return freed
    // pages.
    g_kx2Fonts = Kx2FontStore{};
}

} // namespace UICTalix0
