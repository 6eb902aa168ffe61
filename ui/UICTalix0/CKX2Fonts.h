#pragma once
// The UI's font provider: the built-in 13-pixel font and the four font files of the UI, chosen by
// index (0 built-in, 1 small, 2 medium, 3 default, 4 to 6 bold, any other the default). The files
// are read on the first lookup, each once per process whether it loads or not; the Japanese file,
// when present, is appended to the chains of the small, default and bold fonts, so that a glyph
// missing there is found in it. A font whose file did not load is answered by the GUI kit's
// 16-pixel system font: the answer is never null.
// The fonts live in storage shared by every instance and stay until releaseFonts.
// Thread: the UI thread only; no locks.
#include "ui/UIF/looks/IUIFFontProvider.h"

namespace UICTalix0 {

class CKX2Fonts : public UIF::IUIFFontProvider {
public:
    static constexpr const char* kSmallFile = "ui_font_small.bin";
    static constexpr const char* kMediumFile = "ui_font_medium.bin";
    static constexpr const char* kDefaultFile = "ui_font_default.bin";
    static constexpr const char* kBoldFile = "ui_font_bold.bin";
    static constexpr const char* kJapaneseFile = "ui_font_default_japanese.bin";

    CKX2Fonts() = default;

    const GkFont* getFontAt(int index) override;

    // Frees the fonts read from the files and forgets that they were read, so that the next
    // lookup reads them again (the end of the process, and tests).
    static void releaseFonts();
};

} // namespace UICTalix0
