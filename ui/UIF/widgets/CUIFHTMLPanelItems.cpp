/*
 * Turns the tagged text of a page into a tree of items, gives each item a place and size, and
 * draws the result. An element reads its own tag and attributes, then parses its content into
 * children one after another. Layout passes a pen position along: running text continues from
 * where the item before it ended, while paragraphs, lists, tables and breaks start at the height
 * their parent has reached. Drawing and hit testing rely on the positions, line pieces and sizes
 * that layout stored, so they need a layout first. Fonts and colours are asked for through
 * getFont, which the bold, font and link elements override.
 */
#include "ui/UIF/widgets/CUIFHTMLPanelItems.h"

#include "gui_kit/core/GkThing.h"
#include "gui_kit/screen/GkBitmap.h"
#include "gui_kit/screen/GkScreen.h"
#include "ui/UIF/looks/CUIFColor.h"
#include "ui/UIF/looks/CUIFLoadableBitmapProvider.h"
#include "ui/UIF/widgets/CUIFPlacement.h"
#include "ui/UIF/models/CUIFValueModel.h"
#include "ui/UIF/widgets/CUIFWidget.h"
#include "ui/UIF/looks/IUIFBitmapStreamFactory.h"
#include "ui/UIF/looks/IUIFFontProvider.h"
#include "ui/UIF/models/IUIFTextProvider.h"
#include "ui/UIF/models/UIFModelHold.h"
#include "ui/UIF/widgets/UIFWrapText.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <iterator>
#include <cstring>

namespace UIF {

namespace {

// Elements nest at most this deep; a deeper element matches nothing, so that a page of endless
// open lists cannot exhaust the UI thread's stack.
constexpr int kHtmlMaxDepth = 200;
// Shared by all nested parse calls: raised just before an element parses its children and lowered
// right after, with no return in between, so it is back at its old value when parse ends.
int g_htmlParseDepth = 0;

// Only these four characters count. The 0xA0 that "&nbsp;" decodes to is not a blank, so it is
// never skipped or dropped at the start of a line.
bool htmlIsBlank(char c)
{
    return c == '\t' || c == '\n' || c == '\r' || c == ' ';
}

// Skips blanks up to `end` or the page's terminating zero.
char* htmlSkipBlanks(char* at, const char* end)
{
    while (at < end && htmlIsBlank(*at)) {
        ++at;
    }
    return at;
}

// One replacement: the full spelling, with '&' and ';', and the single byte that stands for it.
// Characters with no byte of their own get a near one, such as '-' for both dashes.
struct HtmlEntity {
    const char* name;
    unsigned char code;
};

// The named characters a page may write; the first whose full name starts at an '&' replaces it.
constexpr HtmlEntity kHtmlEntities[] = {
    {"&quot;", 0x22},   {"&amp;", 0x26},    {"&lt;", 0x3C},     {"&gt;", 0x3E},     {"&nbsp;", 0xA0},
    {"&iexcl;", 0xA1},  {"&cent;", 0xA2},   {"&pound;", 0xA3},  {"&curren;", 0xA4}, {"&yen;", 0xA5},
    {"&brvbar;", 0xA6}, {"&sect;", 0xA7},   {"&uml;", 0xA8},    {"&copy;", 0xA9},   {"&ordf;", 0xAA},
    {"&laquo;", 0xAB},  {"&not;", 0xAC},    {"&shy;", 0xAD},    {"&reg;", 0xAE},    {"&macr;", 0xAF},
    {"&deg;", 0xB0},    {"&plusmn;", 0xB1}, {"&sup2;", 0xB2},   {"&sup3;", 0xB3},   {"&acute;", 0xB4},
    {"&micro;", 0xB5},  {"&para;", 0xB6},   {"&middot;", 0xB7}, {"&cedil;", 0xB8},  {"&sup1;", 0xB9},
    {"&ordm;", 0xBA},   {"&raquo;", 0xBB},  {"&frac14;", 0xBC}, {"&frac12;", 0xBD}, {"&frac34;", 0xBE},
    {"&iquest;", 0xBF}, {"&Agrave;", 0xC0}, {"&Aacute;", 0xC1}, {"&Acirc;", 0xC2},  {"&Atilde;", 0xC3},
    {"&Auml;", 0xC4},   {"&Aring;", 0xC5},  {"&AElig;", 0xC6},  {"&Ccedil;", 0xC7}, {"&Egrave;", 0xC8},
    {"&Eacute;", 0xC9}, {"&Ecirc;", 0xCA},  {"&Euml;", 0xCB},   {"&Igrave;", 0xCC}, {"&Iacute;", 0xCD},
    {"&Icirc;", 0xCE},  {"&Iuml;", 0xCF},   {"&ETH;", 0xD0},    {"&Ntilde;", 0xD1}, {"&Ograve;", 0xD2},
    {"&Oacute;", 0xD3}, {"&Ocirc;", 0xD4},  {"&Otilde;", 0xD5}, {"&Ouml;", 0xD6},   {"&times;", 0xD7},
    {"&Oslash;", 0xD8}, {"&Ugrave;", 0xD9}, {"&Uacute;", 0xDA}, {"&Ucirc;", 0xDB},  {"&Uuml;", 0xDC},
    {"&Yacute;", 0xDD}, {"&THORN;", 0xDE},  {"&szlig;", 0xDF},  {"&agrave;", 0xE0}, {"&aacute;", 0xE1},
    {"&acirc;", 0xE2},  {"&atilde;", 0xE3}, {"&auml;", 0xE4},   {"&aring;", 0xE5},  {"&aelig;", 0xE6},
    {"&ccedil;", 0xE7}, {"&egrave;", 0xE8}, {"&eacute;", 0xE9}, {"&ecirc;", 0xEA},  {"&euml;", 0xEB},
    {"&igrave;", 0xEC}, {"&iacute;", 0xED}, {"&icirc;", 0xEE},  {"&iuml;", 0xEF},   {"&eth;", 0xF0},
    {"&ntilde;", 0xF1}, {"&ograve;", 0xF2}, {"&oacute;", 0xF3}, {"&ocirc;", 0xF4},  {"&otilde;", 0xF5},
    {"&ouml;", 0xF6},   {"&divide;", 0xF7}, {"&oslash;", 0xF8}, {"&ugrave;", 0xF9}, {"&uacute;", 0xFA},
    {"&ucirc;", 0xFB},  {"&uuml;", 0xFC},   {"&yacute;", 0xFD}, {"&thorn;", 0xFE},  {"&yuml;", 0xFF},
    {"&OElig;", 0x45},  {"&oelig;", 0x65},  {"&Scaron;", 0x53}, {"&scaron;", 0x73}, {"&Yuml;", 0xFF},
    {"&fnof;", 0x66},   {"&circ;", 0x5E},   {"&tilde;", 0x7E},  {"&ndash;", 0x2D},  {"&mdash;", 0x2D},
    {"&lsquo;", 0x91},  {"&rsquo;", 0x92},  {"&sbquo;", 0x2C},  {"&ldquo;", 0x22},  {"&rdquo;", 0x22},
    {"&bdquo;", 0x84},  {"&dagger;", 0x86}, {"&Dagger;", 0x87}, {"&bull;", 0x95},   {"&hellip;", 0x85},
    {"&permil;", 0x89}, {"&lsaquo;", 0x8B}, {"&rsaquo;", 0x9B}, {"&euro;", 0x80},   {"&trade;", 0x99},
};
// Catches an entry lost or added by accident; the number has to change together with the table.
static_assert(sizeof kHtmlEntities / sizeof kHtmlEntities[0] == 125);

// The run with every known entity replaced by its character.
std::string htmlDecodeEntities(const char* run, std::size_t length)
{
    std::string decoded;
    // The run's length is enough room, since each entity shrinks to one byte and everything else
    // is copied one for one.
    decoded.reserve(length);
    std::size_t i = 0;
    while (i < length) {
        // Numeric references such as "&#65;" are not looked up; they are copied to the result as
        // they are written.
        if (run[i] == '&' && (i + 1 >= length || run[i + 1] != '#')) {
            const HtmlEntity* match = nullptr;
            for (const HtmlEntity& entity : kHtmlEntities) {
                const std::size_t size = std::strlen(entity.name);
                // The size is compared first so that memcmp never reads past the run: an "&am" at
                // its end matches nothing and stays as text.
                if (size <= length - i && std::memcmp(run + i, entity.name, size) == 0) {
                    match = &entity;
                    break;
                }
            }
            if (match != nullptr) {
                decoded.push_back(static_cast<char>(match->code));
                // Going on behind the name means the replaced character is not looked at again:
                // "&amp;lt;" becomes "&lt;" and not '<'.
                i += std::strlen(match->name);
                continue;
            }
        }
        decoded.push_back(run[i]);
        ++i;
    }
    return decoded;
}

// The named colours of "color" and "bgcolor"; false for any other name.
bool htmlNamedColour(const std::string& name, CUIFColor& colour)
{
    struct Named {
        const char* name;
        std::uint8_t red, green, blue;
    };
    static constexpr Named kColours[] = {
        {"black", 0, 0, 0},      {"green", 0, 255, 0},     {"blue", 0, 0, 255},     {"red", 255, 0, 0},
        {"yellow", 255, 255, 0}, {"white", 255, 255, 255}, {"gray", 128, 128, 128}, {"silver", 192, 192, 192},
    };
    // The comparison is exact, so names match in lower case only.
    for (const Named& named : kColours) {
        if (name == named.name) {
            colour.setRgb(named.red, named.green, named.blue);
            return true;
        }
    }
    // `colour` is untouched here, which leaves the fallback to the caller: white for a background,
    // black for a font.
    return false;
}

// Outlines, lines and text take the colour without the fill flag; solid boxes and bullets take it
// with the flag.
GkDrawColor htmlDrawColour(const CUIFColor& colour, bool filled)
{
    return GkDrawColor(colour.getValue(), colour.getValue(), filled ? GkDrawColor::kFill : 0);
}

std::string htmlAttribute(CUIFHTMLItem* item, const char* name)
{
    return CUIFHTMLItem::getAttributeValue(item->getAttributes(), name);
}

// Reads the height at the moment of the call. Block items use it as their top while their siblings
// are being laid out, so the value is only right at that point of the parent's layout.
int htmlParentHeight(CUIFHTMLItem* item, int otherwise)
{
    return item->getParent() != nullptr ? item->getParent()->getHeight() : otherwise;
}

// The elements that stand in running text, beside their words, rather than begin a block.
bool htmlIsInlineTag(const std::string& name)
{
    static const char* const kInline[] = {"a", "b", "i", "u", "em", "strong", "code", "font", "span", "img"};
    return std::any_of(std::begin(kInline), std::end(kInline), [&](const char* tag) { return name == tag; });
}

// Whether an item continues the running text of a line: a text, or an inline element.
bool htmlFlowsInLine(const CUIFHTMLItem* item)
{
    if (dynamic_cast<const CUIFHTMLPanel::CItemText*>(item) != nullptr) {
        return true;
    }
    const auto* element = dynamic_cast<const CUIFHTMLPanel::CItemDefault*>(item);
    return element != nullptr && htmlIsInlineTag(element->getTagName());
}

// Whether the tag at `at` ('<') opens an inline element.
bool htmlStartsInlineElement(const char* at)
{
    std::string name;
    // Reading stops after 20 characters, longer than any name in the inline list, so a cut name
    // cannot match by chance. A closing tag such as "</b>" gives "/b" and is not inline either.
    for (const char* c = at + 1; *c != '\0' && *c != '>' && !htmlIsBlank(*c) && name.size() < 20; ++c) {
        name.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(*c))));
    }
    return htmlIsInlineTag(name);
}

// Limits a number from the page to what a position can hold, so that 40000 becomes 32767 instead
// of wrapping round to a negative coordinate.
std::int16_t htmlCoordinate(long value)
{
    return static_cast<std::int16_t>(std::clamp(value, -32768L, 32767L));
}

} // namespace

// ---- CItemDefault

CUIFHTMLPanel::CItemDefault::CItemDefault(const char* tagName) : m_tagName(tagName) {}

// The root and the table cells are boxes of their own and lay their content out from a fresh
// start; other elements that use this method let their content flow on from the pen position. The
// choice is kept in m_inline because hitTest depends on it.
GkPosition CUIFHTMLPanel::CItemDefault::layout(GkPosition position, int limit)
{
    m_inline = m_parent != nullptr && m_tagName != "td" && m_tagName != "th";
    return m_inline ? layoutInline(position, limit) : layoutCommon(position, limit);
}

CUIFHTMLItem* CUIFHTMLPanel::CItemDefault::hitTest(GkPosition point)
{
    CUIFHTMLItem* hit = CUIFHTMLItem::hitTest(point);
    // The box around a flowing element can also cover words that are not its own, so a point
    // counts only when it hits one of its children.
    return m_inline && hit == this ? nullptr : hit;
}

void CUIFHTMLPanel::CItemDefault::draw(GkPosition origin, GkThing* thing)
{
    const std::string background = htmlAttribute(this, "bgcolor");
    if (!background.empty()) {
        CUIFColor colour;
        if (!htmlNamedColour(background, colour)) {
            // A background that is given but not known is painted white; with no "bgcolor" at all
            // nothing is painted.
            colour.setRgb(255, 255, 255);
        }
        const GkPosition at = getPosition();
        const auto left = static_cast<std::int16_t>(origin.x + at.x);
        const auto top = static_cast<std::int16_t>(origin.y + at.y);
        // Rectangles include their right and bottom edges, hence the minus one: left 10 and width
        // 50 give a right edge of 59.
        const GkRectangle box(left, top, static_cast<std::int16_t>(left + getWidth() - 1),
                              static_cast<std::int16_t>(top + getHeight() - 1));
        thing->DrawRectangle(box, htmlDrawColour(colour, true), 1);
    }
    // The children come after the background, or it would cover them.
    drawCommon(origin, thing);
}

bool CUIFHTMLPanel::CItemDefault::keepsWordsWhole()
{
    return m_tagName == "code" || CUIFHTMLItem::keepsWordsWhole();
}

// The pointer refers to the item's own string and is valid only until the item is parsed again or
// deleted.
const char* CUIFHTMLPanel::CItemDefault::getAttributes()
{
    return m_attributes.c_str();
}

// Only the tag name is carried over, without attributes or children, so the copy is ready to parse
// an element. A copy with an empty name accepts whatever tag it meets.
CUIFHTMLItem* CUIFHTMLPanel::CItemDefault::clone()
{
    return new CItemDefault(m_tagName.c_str());
}

// Returns how many characters of `text` the element takes, leading blanks included, or 0 when it
// does not match. The text must end in a zero even though a length is given, because the searches
// below run up to that zero.
int CUIFHTMLPanel::CItemDefault::parse(char* text, int length)
{
    char* const end = text + std::max(length, 0);
    char* at = htmlSkipBlanks(text, end);
    if (at >= end || *at != '<') {
        return 0;
    }
    at = htmlSkipBlanks(at + 1, end);
    if (m_tagName.empty()) {
        char* nameEnd = at;
        while (*nameEnd != '\0' && !htmlIsBlank(*nameEnd) && *nameEnd != '>') {
            ++nameEnd;
        }
        if (*nameEnd == '\0') {
            return 0;
        }
        // A name of 20 characters or more leaves m_tagName empty. The check below then finds a
        // letter where it needs '>' or a space and rejects the tag.
        if (nameEnd - at < 20) {
            m_tagName.assign(at, nameEnd);
        }
    }
    // The name must be followed by '>' or a space; strncmp stops at the page's zero.
    const std::size_t nameLength = m_tagName.size();
    // The character behind the name keeps a short name from matching a longer one: for "b" and the
    // tag "<br>" the first letter agrees, but the 'r' after it ends the match.
    if (std::strncmp(at, m_tagName.c_str(), nameLength) != 0 || (at[nameLength] != '>' && at[nameLength] != ' ')) {
        return 0;
    }
    char* const nameEnd = at + nameLength;
    char* close = nameEnd;
    while (close < end && *close != '\0' && *close != '>') {
        ++close;
    }
    // A tag whose '>' lies beyond the given length is not taken, so an element cannot reach out of
    // the one that holds it.
    if (close >= end || *close != '>') {
        return 0;
    }
    // Everything between the name and '>' is kept as one raw string; single values are picked out
    // of it when they are asked for.
    m_attributes.assign(nameEnd, close);
    char* const contentStart = close + 1;
    const std::string closing = "</" + m_tagName + ">";
    char* const found = std::strstr(contentStart, closing.c_str());
    char* contentEnd = contentStart;
    char* elementEnd = contentStart;
    // The content is what stands between the two tags, and the element ends behind the closing
    // one. In "<b>hi</b>x" the content is "hi" and the 'x' is left to the parent.
    if (found != nullptr && found < end) {
        contentEnd = found;
        elementEnd = found + closing.size();
    } else if (found == nullptr &&
               (m_tagName == "html" || m_tagName == "body" || m_tagName == "li" || m_tagName == "ul")) {
        // These four may lack a closing tag and then take everything up to `end`. An element
        // outside this case and the one above, such as "<br>", consists of its opening tag alone
        // and gets no children.
        contentEnd = end;
        elementEnd = end;
    }
    ++g_htmlParseDepth;
    char* position = contentStart;
    while (position < contentEnd) {
        char* const blanks = position;
        position = htmlSkipBlanks(position, contentEnd);
        // Blanks between an element of the running text and the text or element that follows
        // it on the line are the space between their words: a text keeps one at its start, an
        // element gets a text of one space before it.
        if (position > blanks && position < contentEnd && !getChildren().empty() &&
            htmlFlowsInLine(getChildren().back())) {
            if (*position != '<') {
                // Steps back onto the last blank, so that the text item parsed next begins with
                // it: in "<b>one</b>  two" that item reads " two".
                --position;
            } else if (htmlStartsInlineElement(position)) {
                auto* space = new CItemText;
                // A writable array, because parse takes a non-const pointer and a string literal
                // would not convert.
                char blank[] = " ";
                space->parse(blank, 1);
                addChild(space);
            }
        }
        // `taken` goes in as the room left and comes back as the length the child used. It is 0
        // when only blanks were left, which ends the loop.
        int taken = static_cast<int>(contentEnd - position);
        CUIFHTMLItem* child = taken > 0 && g_htmlParseDepth < kHtmlMaxDepth ? parseItem(position, taken) : nullptr;
        if (child == nullptr) {
            // Content that cannot be parsed, or that lies too deep, is dropped up to the end of
            // this element. The return value still covers the whole element, so the parent goes on
            // behind it.
            break;
        }
        addChild(child);
        position += taken;
    }
    --g_htmlParseDepth;
    return static_cast<int>(elementEnd - text);
}

// ---- CItemText

CUIFHTMLPanel::CItemText::~CItemText()
{
    // The counterpart of holdModel in findPlaceholderModel: each model in the map was held exactly
    // once.
    for (auto& [name, model] : m_placeholderModels) {
        dropModel(model, this);
    }
}

// Breaks the text into lines and stores each line's left offset and width for draw and lineAt. The
// result is the pen position behind the last word, at the top of the last line, where the next
// item on that line continues.
GkPosition CUIFHTMLPanel::CItemText::layout(GkPosition position, int limit)
{
    if (m_text.empty()) {
        return layoutCommon(position, limit);
    }
    CUIFColor colour;
    const GkFont* font = getFont(colour, false);
    m_lines.clear();
    m_lineLefts.clear();
    m_lineWidths.clear();
    GkScreen* screen = GkThing::GetScreen();
    const auto measure = [&](const std::string& line) {
        return screen != nullptr ? static_cast<int>(screen->TextWidth(line.c_str(), font, -1)) : 0;
    };
    const WrapWords words = keepsWordsWhole() ? WrapWords::whole : WrapWords::atHyphens;
    // Wraps `text` at `width` onto lines starting at `left` (the first one) and 0 (the others).
    const auto wrapFrom = [&](const char* text, int width, int left) {
        // The width is clamped before it is narrowed to 16 bits, since `limit` minus the indent
        // could otherwise change its value.
        auto available = static_cast<std::int16_t>(std::clamp(width, -32768, 32767));
        std::int16_t height = 0;
        std::vector<std::string> lines;
        if (!wrapText(text, font, available, height, lines, words)) {
            // When wrapping fails the whole text becomes one line, so nothing of it is lost.
            lines.emplace_back(text);
        }
        // The wrap reports the height of all lines together. The maximum with 1 guards the
        // division when no line came back.
        m_lineHeight = height / static_cast<int>(std::max<std::size_t>(lines.size(), 1));
        for (std::string& line : lines) {
            // Tests whether m_lines is still empty, so the offset has to be stored before the line
            // itself is added below.
            m_lineLefts.push_back(m_lines.empty() ? left : 0);
            m_lineWidths.push_back(lines.size() == 1 ? available : measure(line));
            m_lines.push_back(std::move(line));
        }
    };
    int top = position.y;
    int indent = position.x;
    // The word space a text begins with (after an element) is dropped where it starts a line.
    const std::size_t lead = std::min(m_text.find_first_not_of(' '), m_text.size());
    const std::string text = indent > 0 ? m_text : m_text.substr(lead);
    // First attempt: all lines at the width left beside the pen. It stands if the pen is at the
    // left edge or if everything fits on one line; otherwise it only tells what fits on the first
    // line.
    wrapFrom(text.c_str(), limit - indent, 0);
    if (indent > 0 && m_lines.size() > 1) {
        // The words that fit in the rest of the line stay on it; what follows wraps anew in
        // the whole width. When not even the first word fits, the text starts the next line.
        const std::string first = m_lines.front();
        std::size_t taken = first.size();
        const bool atSpace = taken < text.size() && (text[taken] == ' ' || text[taken] == '\n');
        if (atSpace) {
            // The blank at the break is used up by it. For "one two three" with "one" on the first
            // line, `taken` goes from 3 to 4 and "two three" is wrapped next.
            ++taken;
        }
        // Code that a whole line holds, or whose first line would end inside a word, goes on
        // whole to the next line.
        const bool keptWhole = words == WrapWords::whole && (!atSpace || measure(text) <= limit);
        // A first line wider than the rest of the line means that not even its first word fits
        // there.
        const bool fits = m_lineWidths.front() <= limit - indent && !keptWhole;
        m_lines.clear();
        m_lineLefts.clear();
        m_lineWidths.clear();
        if (fits) {
            m_lines.push_back(first);
            // The offset moves into the first line alone and the item's own x becomes 0 below, so
            // that the following lines start at the left edge.
            m_lineLefts.push_back(indent);
            m_lineWidths.push_back(measure(first));
            if (taken < text.size()) {
                wrapFrom(text.c_str() + taken, limit, 0);
            }
        } else {
            // Uses the line height from the first attempt to move down past the line already
            // begun.
            top += m_lineHeight;
            wrapFrom(text.c_str() + lead, limit, 0);
        }
        indent = 0;
    }
    m_position = GkPosition(static_cast<std::int16_t>(indent), static_cast<std::int16_t>(top));
    m_width = 0;
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        // The width reaches to the furthest right end of a line, counting the offset of the first
        // one.
        m_width = std::max(m_width, m_lineLefts[i] + m_lineWidths[i]);
    }
    m_height = m_lineHeight * static_cast<int>(m_lines.size());
    const std::size_t last = m_lines.size() - 1;
    // With y 24, a line height of 12 and two lines, the second 35 wide from the left edge, the pen
    // ends at x 35, y 36.
    return {static_cast<std::int16_t>(m_position.x + m_lineLefts[last] + m_lineWidths[last]),
            static_cast<std::int16_t>(top + m_lineHeight * static_cast<int>(last))};
}

void CUIFHTMLPanel::CItemText::draw(GkPosition origin, GkThing* thing)
{
    // Remembered for modelChanged, and before the early returns, so that a text outside the clip
    // rectangle can still ask for a redraw later.
    m_panel = thing;
    if (m_text.empty() || m_lines.empty()) {
        return;
    }
    const auto left = static_cast<std::int16_t>(origin.x + m_position.x);
    const auto top = static_cast<std::int16_t>(origin.y + m_position.y);
    const GkRectangle box(left, top, static_cast<std::int16_t>(left + m_width - 1),
                          static_cast<std::int16_t>(top + m_height - 1));
    if (!box.Overlap(thing->ClipRect())) {
        return;
    }
    CUIFColor colour;
    const GkFont* font = getFont(colour, false);
    const GkDrawColor drawColour = htmlDrawColour(colour, false);
    // Only the "href" of the direct parent counts for the underline; the colour comes from getFont
    // instead.
    const bool link = m_parent != nullptr && !htmlAttribute(m_parent, "href").empty();
    auto* widget = dynamic_cast<CUIFWidget*>(thing);
    int lineTop = top;
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        const std::string& line = m_lines[i];
        // Placeholders are filled in at every draw, so a changed model value appears with a plain
        // redraw. The line breaks come from the text with its placeholders unexpanded.
        const std::string shown = line.find('$') != std::string::npos ? expandPlaceholders(line) : line;
        const auto lineLeft = static_cast<std::int16_t>(left + m_lineLefts[i]);
        const GkPosition at(lineLeft, static_cast<std::int16_t>(lineTop));
        if (widget != nullptr) {
            widget->drawText(at, shown.c_str(), drawColour, font);
        } else {
            thing->DrawTextAtPoint(at, shown.c_str(), drawColour, font, -1);
        }
        lineTop += m_lineHeight;
        if (link) {
            // lineTop is already at the next line here, so a line from 20 to 31 gets its underline
            // at 30.
            const auto underline = static_cast<std::int16_t>(lineTop - 2);
            thing->DrawLine(lineLeft, underline, static_cast<std::int16_t>(lineLeft + m_lineWidths[i]), underline,
                            drawColour, 1);
        }
    }
}

// `point` is relative to the item. On a hit, `piece` receives the rectangle of that line in the
// same coordinates; on a miss it is left alone.
bool CUIFHTMLPanel::CItemText::lineAt(GkPosition point, GkRectangle& piece) const
{
    if (m_lineHeight <= 0 || point.y < 0 || point.x < 0) {
        return false;
    }
    const auto line = static_cast<std::size_t>(point.y / m_lineHeight);
    if (line >= m_lines.size() || point.x < m_lineLefts[line] || point.x >= m_lineLefts[line] + m_lineWidths[line]) {
        return false;
    }
    const int top = static_cast<int>(line) * m_lineHeight;
    piece = GkRectangle(static_cast<std::int16_t>(m_lineLefts[line]), static_cast<std::int16_t>(top),
                        static_cast<std::int16_t>(m_lineLefts[line] + m_lineWidths[line] - 1),
                        static_cast<std::int16_t>(top + m_lineHeight - 1));
    return true;
}

CUIFHTMLItem* CUIFHTMLPanel::CItemText::hitTest(GkPosition point)
{
    if (m_lines.empty()) {
        return CUIFHTMLItem::hitTest(point);
    }
    const GkPosition inside(static_cast<std::int16_t>(point.x - m_position.x),
                            static_cast<std::int16_t>(point.y - m_position.y));
    GkRectangle piece;
    // Only the lines themselves count, not the whole box, so the space before an indented first
    // line or behind a short last one belongs to other items.
    return lineAt(inside, piece) ? this : nullptr;
}

CUIFHTMLItem* CUIFHTMLPanel::CItemText::clone()
{
    return new CItemText;
}

int CUIFHTMLPanel::CItemText::parse(char* text, int length)
{
    int run = 0;
    while (run < length && text[run] != '\0' && text[run] != '<') {
        ++run;
    }
    // A text has at least one character, so a '<' right at the start leaves the tag to another
    // item. It also makes front() below valid.
    if (run == 0) {
        return 0;
    }
    m_text = htmlDecodeEntities(text, static_cast<std::size_t>(run));
    // The blank a text begins with after an element is a word space, whichever blank it was.
    if (htmlIsBlank(m_text.front())) {
        // Layout drops only real spaces at the start of a line, so a newline or tab left here
        // would stay in the text.
        m_text.front() = ' ';
    }
    return run;
}

void CUIFHTMLPanel::CItemText::modelChanged()
{
    // Before the first draw m_panel is null, the cast gives null and nothing is redrawn.
    if (auto* widget = dynamic_cast<CUIFWidget*>(m_panel)) {
        widget->redraw(false);
    }
}

// Replaces each "$$name$$" whose model is found by the model's text. In "Hi $$n$$!" the name is
// "n", and copying goes on at the '!'.
std::string CUIFHTMLPanel::CItemText::expandPlaceholders(const std::string& line)
{
    std::string shown;
    const std::size_t length = line.size();
    for (std::size_t i = 0; i < length; ++i) {
        if (i + 1 < length && line[i] == '$' && line[i + 1] == '$') {
            std::string name;
            for (std::size_t j = i + 2; j + 1 < length; ++j) {
                if (line[j] == '$' && line[j + 1] == '$' && !name.empty()) {
                    if (CUIFValueModel* model = findPlaceholderModel(name)) {
                        IUIFTextProvider* provider = model->getTextProvider();
                        const char* value = provider != nullptr ? provider->getText() : nullptr;
                        // A model without a text provider or text still uses up its placeholder,
                        // which then shows as nothing.
                        if (value != nullptr) {
                            shown += value;
                        }
                        // Set to the last '$' of the closing pair; the outer loop's increment then
                        // moves on to the character behind it.
                        i = j + 1;
                        break;
                    }
                }
                if (line[j] != '$') {
                    name.push_back(line[j]);
                }
            }
            continue;
        }
        shown.push_back(line[i]);
    }
    return shown;
}

// Looks a name up once and keeps the model in the map. A name without a model is not remembered
// and is asked for again on the next draw, so a model registered later is still found.
CUIFValueModel* CUIFHTMLPanel::CItemText::findPlaceholderModel(const std::string& name)
{
    const auto known = m_placeholderModels.find(name);
    if (known != m_placeholderModels.end()) {
        return known->second;
    }
    IUIFBitmapStreamFactory* factory = IUIFBitmapStreamFactory::getInstance();
    if (factory == nullptr) {
        return nullptr;
    }
    CUIFValueModel* model = factory->getParameterModel(name);
    if (model != nullptr) {
        // Held under this item, and only when newly found, so that the single drop per entry in
        // the destructor balances it.
        holdModel(model, this);
        m_placeholderModels.emplace(name, model);
    }
    return model;
}

// ---- CItemImg

CUIFHTMLPanel::CItemImg::CItemImg() : CItemDefault("img") {}

CUIFHTMLPanel::CItemImg::~CItemImg()
{
    // The subscription ends before the reference is given up, because the provider may be gone
    // after release.
    unsubscribe(nullptr);
    if (m_provider != nullptr) {
        m_provider->release();
    }
}

GkPosition CUIFHTMLPanel::CItemImg::layout(GkPosition position, int limit)
{
    if (m_provider != nullptr) {
        // While no bitmap is available the size stays as it was; the true size is taken over by
        // the next layout after it has loaded.
        if (const GkBitmap* bitmap = m_provider->getBitmap()) {
            m_width = bitmap->width;
            m_height = bitmap->height;
        }
    }
    return layoutCommon(position, limit);
}

void CUIFHTMLPanel::CItemImg::draw(GkPosition origin, GkThing* thing)
{
    if (m_provider != nullptr && m_provider->getBitmap() != nullptr) {
        const auto left = static_cast<std::int16_t>(origin.x + m_position.x);
        const auto top = static_cast<std::int16_t>(origin.y + m_position.y);
        const GkRectangle box(left, top, static_cast<std::int16_t>(left + m_width - 1),
                              static_cast<std::int16_t>(top + m_height - 1));
        if (box.Overlap(thing->ClipRect())) {
            m_provider->draw(thing, CUIFPlacement(), 0, box, nullptr);
            // Subscribes only after the picture was really drawn, so one that lies outside the
            // clip rectangle is not subscribed from here.
            subscribe(m_provider);
        }
    }
    drawCommon(origin, thing);
}

bool CUIFHTMLPanel::CItemImg::onClick(GkPosition&)
{
    togglePlay(nullptr);
    return true;
}

bool CUIFHTMLPanel::CItemImg::onDrag(bool pressed, GkPosition&, int dx, int)
{
    // Only the horizontal distance of a pressed pointer is used; a move without a press reports
    // false.
    return pressed && scrub(nullptr, true, dx);
}

CUIFHTMLItem* CUIFHTMLPanel::CItemImg::clone()
{
    return new CItemImg;
}

// Parses the element, then names the picture's provider after the bare file name in "src":
// "images/pump.png" becomes "pump.png", then "pump", and is loaded as "language::pump".
int CUIFHTMLPanel::CItemImg::parse(char* text, int length)
{
    const int taken = CItemDefault::parse(text, length);
    if (taken == 0) {
        return 0;
    }
    std::string source = getAttributeValue(m_attributes.c_str(), "src");
    if (!source.empty()) {
        // Parsing the same item again must first give back the reference to its earlier provider.
        if (m_provider != nullptr) {
            m_provider->release();
            m_provider = nullptr;
        }
        const std::size_t slash = source.rfind('/');
        if (slash != std::string::npos) {
            source.erase(0, slash + 1);
        }
        // Only a dot with three characters behind it counts as an extension; a name ending in
        // ".jpeg" keeps it.
        if (source.size() > 3 && source[source.size() - 4] == '.') {
            source.erase(source.size() - 4);
        }
        const std::string name = "language::" + source;
        auto* provider = new CUIFLoadableBitmapProvider(name.c_str());
        provider->setTransparentColor(255, 255, 255);
        // This is the item's own reference, which the destructor or a second parse releases.
        provider->addRef();
        m_provider = provider;
    }
    return taken;
}

void CUIFHTMLPanel::CItemImg::onBitmapChanged(IUIFBitmapProvider*)
{
    // The deferred redraw takes a rectangle on the screen and not one inside the parent, hence the
    // absolute position.
    const GkPosition at = getAbsolutePosition();
    CUIFWidget::addDeferredRedraw(GkRectangle(at.x, at.y, static_cast<std::int16_t>(at.x + m_width - 1),
                                              static_cast<std::int16_t>(at.y + m_height - 1)));
}

// ---- Block elements

CUIFHTMLPanel::CItemBR::CItemBR() : CItemDefault("br") {}

// Ignores the pen position: the break starts below what the parent holds so far and sends the pen
// back to the left edge.
GkPosition CUIFHTMLPanel::CItemBR::layout(GkPosition, int limit)
{
    if (m_parent == nullptr) {
        return {};
    }
    const int y = m_parent->getHeight();
    layoutCommon(GkPosition(0, static_cast<std::int16_t>(y)), limit);
    return {0, static_cast<std::int16_t>(y + m_height)};
}

CUIFHTMLItem* CUIFHTMLPanel::CItemBR::clone()
{
    return new CItemBR;
}

CUIFHTMLPanel::CItemP::CItemP() : CItemDefault("p") {}

GkPosition CUIFHTMLPanel::CItemP::layout(GkPosition, int limit)
{
    if (m_parent == nullptr) {
        return {};
    }
    // Ten pixels are kept free above and ten below. With a parent height of 40 and content 24
    // high, the paragraph starts at 50, its height becomes 34 and the pen goes to 84.
    const int y = m_parent->getHeight() + 10;
    layoutCommon(GkPosition(0, static_cast<std::int16_t>(y)), limit);
    m_height += 10;
    return {0, static_cast<std::int16_t>(y + m_height)};
}

CUIFHTMLItem* CUIFHTMLPanel::CItemP::clone()
{
    return new CItemP;
}

CUIFHTMLPanel::CItemLI::CItemLI() : CItemDefault("li") {}

GkPosition CUIFHTMLPanel::CItemLI::layout(GkPosition position, int limit)
{
    CUIFColor colour;
    const GkFont* font = getFont(colour, false);
    GkScreen* screen = GkThing::GetScreen();
    // The column for the bullet is as wide as five letters of the item's font, so it grows with
    // the text. Without a screen it is 0.
    m_bulletWidth = screen != nullptr ? screen->TextWidth("ooooo", font, -1) : 0;
    const int y = htmlParentHeight(this, position.y);
    const GkPosition at(0, static_cast<std::int16_t>(y));
    if (m_children.empty()) {
        m_width = m_bulletWidth;
        return layoutCommon(at, limit);
    }
    layoutCommon(at, limit - m_bulletWidth);
    // The content was laid out in a narrower limit, and the column is added back here. draw shifts
    // the content by the same amount, so both have to use m_bulletWidth.
    m_width += m_bulletWidth;
    return {0, static_cast<std::int16_t>(y + m_height)};
}

void CUIFHTMLPanel::CItemLI::draw(GkPosition origin, GkThing* thing)
{
    // All bullet measures derive from the column: with a width of 30 it starts 15 pixels in and 5
    // down, and its edges lie 5 apart.
    const int b = m_bulletWidth;
    const int x = origin.x + m_position.x + b / 2;
    const int y = origin.y + m_position.y + b / 6;
    const GkRectangle bullet(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
                             static_cast<std::int16_t>(x + b / 6), static_cast<std::int16_t>(y + b / 6));
    CUIFColor black;
    black.setRgb(0, 0, 0);
    const std::string type = htmlAttribute(this, "type");
    if (type == "square") {
        thing->DrawRectangle(bullet, htmlDrawColour(black, true), 1);
    } else if (type == "circle") {
        thing->DrawEllipse(bullet, htmlDrawColour(black, false), 1);
    } else {
        thing->DrawEllipse(bullet, htmlDrawColour(black, true), 1);
    }
    CItemDefault::draw(GkPosition(static_cast<std::int16_t>(origin.x + b), origin.y), thing);
}

CUIFHTMLItem* CUIFHTMLPanel::CItemLI::clone()
{
    return new CItemLI;
}

CUIFHTMLPanel::CItemUL::CItemUL() : CItemDefault("ul") {}

GkPosition CUIFHTMLPanel::CItemUL::layout(GkPosition position, int limit)
{
    return layoutCommon(GkPosition(0, static_cast<std::int16_t>(htmlParentHeight(this, position.y))), limit);
}

CUIFHTMLItem* CUIFHTMLPanel::CItemUL::clone()
{
    return new CItemUL;
}

CUIFHTMLPanel::CItemTable::CItemTable() : CItemDefault("table") {}

GkPosition CUIFHTMLPanel::CItemTable::layout(GkPosition position, int limit)
{
    const int y = htmlParentHeight(this, position.y);
    long width = 0;
    // The attribute can only narrow the table: in a limit of 240 a width of 200 is used, while 300
    // is ignored.
    if (parseNumber(htmlAttribute(this, "width"), width) && width < limit) {
        limit = static_cast<int>(width);
    }
    layoutCommon(GkPosition(0, static_cast<std::int16_t>(y)), limit);
    return {0, static_cast<std::int16_t>(y + m_height)};
}

CUIFHTMLItem* CUIFHTMLPanel::CItemTable::clone()
{
    return new CItemTable;
}

CUIFHTMLPanel::CItemTR::CItemTR() : CItemDefault("tr") {}

GkPosition CUIFHTMLPanel::CItemTR::layout(GkPosition position, int limit)
{
    const int y = htmlParentHeight(this, position.y);
    layoutCommon(GkPosition(0, static_cast<std::int16_t>(y)), limit);
    for (CUIFHTMLItem* child : m_children) {
        // Gives all cells the height of the row, so that their backgrounds reach its bottom even
        // where their own content is shorter.
        child->setHeight(m_height);
    }
    return {0, static_cast<std::int16_t>(y + m_height)};
}

CUIFHTMLItem* CUIFHTMLPanel::CItemTR::clone()
{
    return new CItemTR;
}

// ---- Fonts

CUIFHTMLPanel::CItemB::CItemB() : CItemDefault("b") {}

const GkFont* CUIFHTMLPanel::CItemB::getFont(CUIFColor& color, bool)
{
    // Bold is requested whatever the caller passed, and the choice of font is left to the base
    // lookup.
    return CItemDefault::getFont(color, true);
}

CUIFHTMLItem* CUIFHTMLPanel::CItemB::clone()
{
    return new CItemB;
}

CUIFHTMLPanel::CItemFont::CItemFont() : CItemDefault("font") {}

const GkFont* CUIFHTMLPanel::CItemFont::getFont(CUIFColor& color, bool bold)
{
    const std::string name = htmlAttribute(this, "color");
    // Without a "color" attribute the caller's colour is kept; an unknown name gives black.
    if (!name.empty() && !htmlNamedColour(name, color)) {
        color.setRgb(0, 0, 0);
    }
    int font = 3;
    long size = 0;
    if (parseNumber(htmlAttribute(this, "size"), size)) {
        if (bold) {
            // A bold text with a valid size gets font 4 whatever that size is: size 5 alone
            // selects font 5, but inside a bold element font 4.
            size = 3;
        }
        if (size >= 0 && size <= 2) {
            font = 1;
        } else if (size == 3) {
            font = bold ? 4 : 3;
        } else if (size == 4 || size == 5) {
            font = 5;
        } else if (size == 6 || size == 7) {
            font = 6;
        }
    }
    return IUIFFontProvider::getFont(font);
}

CUIFHTMLItem* CUIFHTMLPanel::CItemFont::clone()
{
    return new CItemFont;
}

CUIFHTMLPanel::CItemA::CItemA() : CItemDefault("a") {}

const GkFont* CUIFHTMLPanel::CItemA::getFont(CUIFColor& color, bool bold)
{
    const GkFont* font = CItemDefault::getFont(color, bold);
    // Set after the base lookup, so that blue wins over a colour found there.
    color.setRgb(0, 0, 255);
    return font;
}

CUIFHTMLItem* CUIFHTMLPanel::CItemA::clone()
{
    return new CItemA;
}

// ---- Image maps

CUIFHTMLPanel::CItemMap::CItemMap() : CItemDefault("map") {}

// A map takes no room in the page; the pen passes it unchanged.
GkPosition CUIFHTMLPanel::CItemMap::layout(GkPosition position, int)
{
    return position;
}

void CUIFHTMLPanel::CItemMap::draw(GkPosition, GkThing*) {}

// Height, position and width come from the picture that resolve found, so the map lies exactly
// over it and follows it through each layout. Until then its width and height are 0.
int CUIFHTMLPanel::CItemMap::getHeight()
{
    return m_image != nullptr ? m_image->getHeight() : 0;
}

GkPosition CUIFHTMLPanel::CItemMap::getPosition()
{
    return m_image != nullptr ? m_image->getPosition() : m_position;
}

int CUIFHTMLPanel::CItemMap::getWidth()
{
    return m_image != nullptr ? m_image->getWidth() : 0;
}

// Finds the picture that uses this map among the items of the same parent: for the id "menu" it is
// the first one whose "usemap" is "#menu". The name counts only when there is no id. The picture
// is borrowed and must stay in the tree as long as the map.
void CUIFHTMLPanel::CItemMap::resolve()
{
    std::string key = htmlAttribute(this, "id");
    if (key.empty()) {
        key = htmlAttribute(this, "name");
    }
    if (key.empty() || m_parent == nullptr) {
        return;
    }
    const std::string reference = "#" + key;
    for (CUIFHTMLItem* sibling : m_parent->getChildren()) {
        if (getAttributeValue(sibling->getAttributes(), "usemap") == reference) {
            m_image = sibling;
            return;
        }
    }
}

CUIFHTMLItem* CUIFHTMLPanel::CItemMap::clone()
{
    return new CItemMap;
}

CUIFHTMLPanel::CItemArea::CItemArea() : CItemDefault("area") {}

GkPosition CUIFHTMLPanel::CItemArea::layout(GkPosition position, int)
{
    return position;
}

void CUIFHTMLPanel::CItemArea::draw(GkPosition, GkThing*) {}

int CUIFHTMLPanel::CItemArea::parse(char* text, int length)
{
    const int taken = CItemDefault::parse(text, length);
    // Other shapes keep the geometry they had. This also covers a failed parse, which has no
    // attributes and returns its 0 here.
    if (htmlAttribute(this, "shape") != "rect") {
        return taken;
    }
    // Four numbers as "%li,%li,%li,%li" reads them.
    const std::string coords = htmlAttribute(this, "coords");
    const char* at = coords.c_str();
    long values[4] = {};
    for (int i = 0; i < 4; ++i) {
        if (i > 0) {
            if (*at != ',') {
                return taken;
            }
            ++at;
        }
        char* end = nullptr;
        // Base 0 also accepts hexadecimal numbers and reads a leading zero as octal, so "010" is
        // 8. Blanks before a number are skipped, but one before a comma ends the reading.
        values[i] = std::strtol(at, &end, 0);
        if (end == at) {
            return taken;
        }
        at = end;
    }
    // Stored only once all four numbers are read, so a broken list leaves no half-set area.
    // "10,20,110,60" gives the position 10, 20 with width 100 and height 40.
    m_position = GkPosition(htmlCoordinate(values[0]), htmlCoordinate(values[1]));
    m_width = htmlCoordinate(values[2]) - m_position.x;
    m_height = htmlCoordinate(values[3]) - m_position.y;
    return taken;
}

CUIFHTMLItem* CUIFHTMLPanel::CItemArea::clone()
{
    return new CItemArea;
}

} // namespace UIF
