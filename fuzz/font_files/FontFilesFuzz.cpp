// Fuzz target: a UI font file ("ui_font_*.bin" in the working folder, where it lies as outside
// input) through the font loader, and every page it gives through the screen's text measuring
// and drawing, each code of the page once.
//
// Input: the font file, byte for byte.
//
// Checks: no sanitizer report and no assertion; every page the loader hands out holds an offset
// for each code of its range and a closing one that stays within a row of its strip, and a strip
// of bytes-per-row times height bytes with no data block over the loader's limit.
#include "fuzz/common/FuzzEnvironment.h"
#include "fuzz/common/FuzzTarget.h"
#include "gui_kit/core/GkDrawColor.h"
#include "gui_kit/screen/GkFont.h"
#include "gui_kit/screen/L32Screen.h"
#include "ui/UICUtil/fonts/UICUtilFontFile.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>

namespace {

std::filesystem::path g_ffRoot;

// The codes of the page as one text of character references, at most 300 of them.
std::string ffPageText(const GkFont& page)
{
    std::string text;
    const std::uint32_t last = std::min<std::uint32_t>(page.last, page.first + 299u);
    for (std::uint32_t code = page.first; code <= last; ++code) {
        text += "&#" + std::to_string(code) + ";";
    }
    return text;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    kvdfuzz::installEnvironment();
    g_ffRoot = kvdfuzz::installMachineRoot();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    kvdfuzz::writeInputFile((g_ffRoot / "work" / "ui_font_fuzz.bin").string(), data, size);
    GkFont* font = UICUtil::loadFontFile("ui_font_fuzz.bin");
    static L32Screen screen(GkRectangle(0, 0, 159, 39));
    const GkRectangle view(0, 0, 159, 39);
    for (const GkFont* page = font; page != nullptr; page = page->next) {
        const std::uint32_t codes = static_cast<std::uint32_t>(page->last - page->first + 1);
        if (page->last < page->first || page->offsets == nullptr || page->data == nullptr ||
            page->offsets[codes] > 8u * page->bytesPerRow ||
            static_cast<std::uint32_t>(page->bytesPerRow) * page->height > UICUtil::kFontBlockDataLimit) {
            kvdfuzz::reportFinding("the loader handed out a page that does not fit its own header");
        }
        const std::string text = ffPageText(*page);
        screen.TextWidth(text.c_str(), font, -1);
        screen.DrawTextView(GkPosition(-3, 0), text.c_str(), GkDrawColor(0x00FFFFFF, 0x00000000, GkDrawColor::kFill),
                            font, -1, view);
    }
    UICUtil::deleteFontChain(font);
    return 0;
}
