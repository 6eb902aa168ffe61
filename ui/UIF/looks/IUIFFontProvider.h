#pragma once
// The process-wide font provider: screens choose fonts by a small index (3 is the default text
// font), and the one installed provider answers them. Constructing a provider installs it; a
// second one while one is installed is a programming error and goes to the assertion handler;
// destroying it uninstalls it. While none is installed, the lookup answers from the built-in
// table: indices 0 to 2 the kit's 13-pixel font, 3 to 5 its 16-pixel font, and any other index
// the default text font of index 3. Fonts are the kit's font records, never owned by their users.
// Thread: the UI thread only.
#include <cstdint>

struct GkFont;

namespace UIF {

class IUIFFontProvider {
public:
    // The number of entries of the built-in table, and the indices that getPreviousFont searches.
    static constexpr int kBuiltInFontCount = 6;
    static constexpr int kLookedUpFontCount = 7;
    static constexpr int kDefaultTextFont = 3;

    virtual ~IUIFFontProvider();
    virtual const GkFont* getFontAt(int index) = 0;

    // The font of an index: the installed provider's, else the built-in table's.
    static const GkFont* getFont(int index);
    // The font of the index before the first of the indices 0 to 6 whose font is the given one;
    // the given font itself when that is index 0's, and index 6's font when none matches.
    static const GkFont* getPreviousFont(const GkFont* font);
    // Replaces an entry of the built-in table (0 to 5) and answers the index.
    static int setBuiltInFont(int index, const GkFont* font);

protected:
    IUIFFontProvider();
    IUIFFontProvider(const IUIFFontProvider&) = delete;
    IUIFFontProvider& operator=(const IUIFFontProvider&) = delete;
};

} // namespace UIF
