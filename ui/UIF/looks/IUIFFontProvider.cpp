/*
 * Answers font lookups from the installed provider or, without one, from a table of six entries
 * that setBuiltInFont can change. Creating and destroying a provider switches between these two
 * sources.
 */
#include "ui/UIF/looks/IUIFFontProvider.h"

#include "gui_kit/screen/GkFont.h"
#include "messaging/TCSI/assertionFailed.h"

#include <array>

namespace UIF {

namespace {

IUIFFontProvider* g_uifFontProvider = nullptr;

std::array<const GkFont*, IUIFFontProvider::kBuiltInFontCount>& uifBuiltInFonts()
{
    static std::array<const GkFont*, IUIFFontProvider::kBuiltInFontCount> fonts = {
        GkBuiltInFont13(), GkBuiltInFont13(), GkBuiltInFont13(),
        GkBuiltInFont16(), GkBuiltInFont16(), GkBuiltInFont16(),
    };
    return fonts;
}

} // namespace

IUIFFontProvider::IUIFFontProvider()
{
    TCSI_ASSERT_AT(g_uifFontProvider == nullptr, 33);
    g_uifFontProvider = this;
}

IUIFFontProvider::~IUIFFontProvider()
{
    if (g_uifFontProvider == this) {
        g_uifFontProvider = nullptr;
    }
}

const GkFont* IUIFFontProvider::getFont(int index)
{
    if (g_uifFontProvider != nullptr) {
        return g_uifFontProvider->getFontAt(index);
    }
    // An installed provider gets the index unchecked; this range test guards the table only, where
    // -1 or 6 becomes 3.
    if (index < 0 || index >= kBuiltInFontCount) {
        index = kDefaultTextFont;
    }
    return uifBuiltInFonts()[static_cast<std::size_t>(index)];
}

const GkFont* IUIFFontProvider::getPreviousFont(const GkFont* font)
{
    // A font that fills several indices matches at the lowest. With the initial table and no
    // provider, the 16-pixel font is found at 3 and the answer is index 2's 13-pixel font.
    for (int index = 0; index < kLookedUpFontCount; ++index) {
        if (getFont(index) == font) {
            return index == 0 ? font : getFont(index - 1);
        }
    }
    return getFont(kLookedUpFontCount - 1);
}

int IUIFFontProvider::setBuiltInFont(int index, const GkFont* font)
{
    TCSI_ASSERT(index >= 0 && index < kBuiltInFontCount);
    uifBuiltInFonts()[static_cast<std::size_t>(index)] = font;
    return index;
}

} // namespace UIF
