#include "ui/UIF/widgets/UIFWrapText.h"

#include "gui_kit/core/GkThing.h"
#include "gui_kit/screen/GkScreen.h"

#include <algorithm>
#include <cstring>

namespace UIF {

namespace {

constexpr std::size_t kWrapMaxCount = 0x7FFF;

class WrapMeasure {
public:
    explicit WrapMeasure(const GkFont* font) : m_screen(GkThing::GetScreen()), m_font(font) {}

    // The width of the first count bytes of the text; counts beyond the kit's 16-bit count are
    // measured up to it.
    int width(const char* text, std::size_t count) const
    {
        if (m_screen == nullptr) {
            return 0;
        }
        return m_screen->TextWidth(text, m_font, static_cast<std::int16_t>(std::min(count, kWrapMaxCount)));
    }
    int lineHeight() const { return m_screen != nullptr ? m_screen->TextHeight("A", m_font) : 0; }

private:
    GkScreen* m_screen;
    const GkFont* m_font;
};

bool wrapIsBackBreak(char c)
{
    return c == ' ' || c == '-' || c == '/' || c == '\\';
}

bool wrapIsForwardBreak(char c)
{
    return c == ' ' || c == '-' || c == '/';
}

// The longest prefix of the rest that the bisection finds fitting (see NOTE 1).
std::size_t wrapFittingLength(const WrapMeasure& measure, const char* rest, std::size_t length, int maxWidth)
{
    std::size_t low = 0;
    std::size_t high = length;
    while (low < high) {
        const std::size_t mid = (low + high) / 2;
        if (measure.width(rest, mid) > maxWidth) {
            if (high == mid) {
                break;
            }
            high = mid;
        } else {
            if (low == mid) {
                break;
            }
            low = mid;
        }
    }
    return low;
}

} // namespace

bool wrapText(const char* text, const GkFont* font, std::int16_t& inOutWidth, std::int16_t& outHeight,
              std::vector<std::string>& lines, WrapWords words)
{
    if (text == nullptr) {
        text = "";
    }
    const WrapMeasure measure(font);
    const int maxWidth = inOutWidth;
    const int lineHeight = measure.lineHeight();
    const std::size_t textLength = std::strlen(text);
    const int wholeWidth = measure.width(text, textLength);
    if (wholeWidth <= maxWidth && std::strchr(text, '\n') == nullptr) {
        inOutWidth = static_cast<std::int16_t>(wholeWidth);
        outHeight = static_cast<std::int16_t>(lineHeight);
        return false;
    }
    int widest = 0;
    std::size_t added = 0;
    const auto addLine = [&](const char* start, std::size_t length) {
        lines.emplace_back(start, length);
        widest = std::max(widest, measure.width(start, length));
        ++added;
    };
    const char* rest = text;
    while (*rest != '\0') {
        const std::size_t restLength = std::strlen(rest);
        const char* newline = std::strchr(rest, '\n');
        if (newline != nullptr) {
            const auto before = static_cast<std::size_t>(newline - rest);
            if (measure.width(rest, before) <= maxWidth) {
                addLine(rest, before);
                rest = newline + 1;
                continue;
            }
        }
        if (rest != text && measure.width(rest, restLength) <= maxWidth) {
            addLine(rest, restLength);
            break;
        }
        const std::size_t low = wrapFittingLength(measure, rest, restLength, maxWidth);
        constexpr std::size_t kNoBreak = std::string::npos;
        std::size_t breakAt = kNoBreak;
        // A whole word ends the line at the last space that fits; without one the first word is
        // wider than the line and breaks as any other.
        for (std::size_t i = low; words == WrapWords::whole && i >= 1 && breakAt == kNoBreak; --i) {
            if (i < restLength && rest[i] == ' ') {
                breakAt = i;
            }
        }
        // A hyphen ends its line (the break is after it), so it counts only where the line
        // holds it too; the other breaks come before their character.
        for (std::size_t i = low; i >= 1 && breakAt == kNoBreak; --i) {
            if (i < restLength && wrapIsBackBreak(rest[i]) && (rest[i] != '-' || i < low)) {
                breakAt = i;
            }
        }
        // Forwards from position 1 at the least: a break at the very start would add an empty
        // line and stay where it is (see NOTE 2).
        for (std::size_t i = std::max<std::size_t>(low, 1); i < restLength && breakAt == kNoBreak; ++i) {
            if (wrapIsForwardBreak(rest[i]) || (rest[i] == '&' && rest[i + 1] == '#')) {
                breakAt = i;
            }
        }
        if (breakAt == kNoBreak) {
            addLine(rest, restLength);
            break;
        }
        if (rest[breakAt] == '-') {
            ++breakAt;
        }
        addLine(rest, breakAt);
        rest += rest[breakAt] == ' ' ? breakAt + 1 : breakAt;
    }
    inOutWidth = static_cast<std::int16_t>(widest);
    outHeight = static_cast<std::int16_t>(static_cast<int>(added) * lineHeight);
    return added > 0;
}

} // namespace UIF

// NOTE 1: The bisection stops as soon as the bound that would change already equals the middle,
// so `low` is a prefix length that fits, and the break search starts from there.
//
// NOTE 2: When not even the first character fits (a box narrower than one glyph), the bisection
// gives 0; a '-', '/' or "&#" at the start of the rest would then end an empty line and begin
// the next line with itself, over and over. The forward search starts at position 1, so the
// first character always goes with the line it begins.
