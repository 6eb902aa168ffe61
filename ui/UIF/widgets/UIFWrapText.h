#pragma once
// Line breaking of the widget framework, shared by the widgets' text and the help pages' text.
// Thread: UI thread: it measures with the GUI kit's published screen.
#include <cstdint>
#include <string>
#include <vector>

struct GkFont;

namespace UIF {

// Breaks a C string into lines no wider than inOutWidth pixels in the font, at spaces (which
// are dropped), after '-' (which ends its line, as a hyphenated word is written), before '/' and
// '\' (which begin the next line), at newlines, and before a character reference "&#". A text that fits whole and holds no newline adds no line and returns
// false; otherwise the lines are appended and the result is true. Either way inOutWidth becomes
// the width of the widest line (of the whole text when it fits) and outHeight the height of
// all lines, each as high as the text "A". A line that cannot be broken is kept whole and may
// be wider than asked.
//
// With WrapWords::whole a word (a run between spaces) breaks only where it is wider than the
// line on its own, and then as above; otherwise the line ends at the space before it. Commands
// and file names (a help page's code) wrap so, as "run-embroidery" or "servicescripts.zip" read
// wrong split at their '-' or '/'.
enum class WrapWords { atHyphens, whole };
bool wrapText(const char* text, const GkFont* font, std::int16_t& inOutWidth, std::int16_t& outHeight,
              std::vector<std::string>& lines, WrapWords words = WrapWords::atHyphens);

} // namespace UIF
