// The screen-file reader's cells: looks (states, colours, pictures, fonts), a component's
// bindings, kinds, rectangles, names and help, and the items of an actions cell (triggers,
// settings, `but` and `drop` of a component's use).
#include "ui/UICTalix0/ScreenFileParsing.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace UICTalix0::sfr {

// ---- Looks ---------------------------------------------------------------------------------

namespace {

// Reads the cells of a screen file into the records handed in, mostly through a CellParser whose
// cursor the helpers share. sfrLook() builds a list of steps and lets sfrLookItem() fill the
// newest one, where `pos`, `c` and `f` change the item before them. sfrKind(), sfrRect() and
// sfrNameCell() must reach the end of their cell, while sfrBindings() starts inside a component's
// parentheses. sfrSplitItems() cuts an actions cell into the items that sfrActionItem() and
// sfrUseItem() take, the latter working on plain text instead of tokens. A reader that fails
// returns false and can leave its output partly filled.
struct StateName {
    std::string_view word;
    std::int8_t state;
};

// The number becomes the step's state. Words are compared whole, so `SD` is state 3 and never S
// followed by D.
constexpr StateName kStateNames[] = {{"N", 0}, {"D", 1}, {"S", 2}, {"SD", 3}, {"A", 4}, {"AD", 5}};

} // namespace

// Wider than an identifier: '-' and '.' are allowed, so `btn-2.x` passes. The empty test is needed
// because all_of is true for an empty range.
bool sfrPictureName(const std::string& word)
{
    if (word.empty()) {
        return false;
    }
    return std::all_of(word.begin(), word.end(),
                       [](char c) { return (sfrAlpha(c) || sfrDigit(c)) || c == '_' || c == '-' || c == '.'; });
}

namespace {

// The range is checked before the cast, so the cast loses nothing. On failure byte keeps its old
// value.
bool sfrByte(CellParser& parser, std::uint8_t& byte)
{
    std::int64_t value = 0;
    if (!parser.integer(0, 255, value)) {
        return false;
    }
    byte = static_cast<std::uint8_t>(value);
    return true;
}

} // namespace

bool sfrColour(CellParser& parser, CScreenColour& colour)
{
    if (!sfrByte(parser, colour.r) || !parser.expectPunct(",") || !sfrByte(parser, colour.g) ||
        !parser.expectPunct(",") || !sfrByte(parser, colour.b)) {
        return false;
    }
    if (parser.isPunct("/")) {
        parser.next();
        return sfrByte(parser, colour.a);
    }
    return true;
}

namespace {

// (h,ho,v,vo,f) after `pos`
bool sfrPlacement(CellParser& parser, CScreenPlacement& placement)
{
    std::int64_t values[5] = {};
    // Lower and upper bounds by position: h and v take 0 to 2, the offsets ho and vo the whole
    // int16 range, and the last number is a 0 or 1 flag. The casts below rely on these bounds.
    const std::int64_t lows[5] = {0, INT16_MIN, 0, INT16_MIN, 0};
    const std::int64_t highs[5] = {2, INT16_MAX, 2, INT16_MAX, 1};
    if (!parser.expectPunct("(")) {
        return false;
    }
    for (int k = 0; k < 5; ++k) {
        if ((k > 0 && !parser.expectPunct(",")) || !parser.integer(lows[k], highs[k], values[k])) {
            return false;
        }
    }
    if (!parser.expectPunct(")")) {
        return false;
    }
    // Copied only after all five numbers and the ')' were read, so a failing `pos` leaves the
    // placement untouched. `(1,-4,2,0,1)` gives h 1, ho -4, v 2, vo 0 and flag true.
    placement.h = static_cast<std::int16_t>(values[0]);
    placement.ho = static_cast<std::int16_t>(values[1]);
    placement.v = static_cast<std::int16_t>(values[2]);
    placement.vo = static_cast<std::int16_t>(values[3]);
    placement.flag = values[4] != 0;
    return true;
}

// A picture name and its optional transparency: NAME, NAME(opaque), NAME~t(r,g,b).
bool sfrPicture(CellParser& parser, CScreenLookItem& item)
{
    const Token& token = parser.peek();
    if (token.type != Tok::word || !sfrPictureName(token.text)) {
        return parser.fail(token, "a picture name expected" + parser.found());
    }
    item.name = token.text;
    parser.next();
    // Looks at two tokens before consuming either, so a '(' that starts something else is left for
    // the next reader.
    if (parser.isPunct("(") && parser.isWord("opaque", 1)) {
        parser.next();
        parser.next();
        item.transparency = ScreenTransparency::opaque;
        return parser.expectPunct(")");
    }
    if (parser.isPunct("~")) {
        parser.next();
        if (!parser.isWord("t")) {
            return parser.fail(parser.peek(), "'t(r,g,b)' expected after '~'");
        }
        parser.next();
        // From here `NAME~t(255,0,255)` needs all three bytes; unlike a fill or line colour it has
        // no `/a` part.
        item.transparency = ScreenTransparency::colour;
        if (!parser.expectPunct("(") || !sfrByte(parser, item.transparent.r) || !parser.expectPunct(",") ||
            !sfrByte(parser, item.transparent.g) || !parser.expectPunct(",") || !sfrByte(parser, item.transparent.b)) {
            return false;
        }
        return parser.expectPunct(")");
    }
    return true;
}

bool sfrIsText(const CScreenLookItem& item)
{
    return item.kind == ScreenLookItemKind::text1 || item.kind == ScreenLookItemKind::text2;
}

// The item of `none` counts as well, being a picture1 without a name, so `pos` may follow it.
bool sfrIsPicture(const CScreenLookItem& item)
{
    return item.kind == ScreenLookItemKind::picture1 || item.kind == ScreenLookItemKind::picture2;
}

// A `<word><digits>` form such as st4 or f3.
bool sfrNumbered(const std::string& word, const char* prefix, std::int64_t high, std::int32_t& value)
{
    // The word must be longer than the prefix and go on in digits only: `st4` with "st" leaves "4"
    // and gives 4, while `st` and `stx` are refused. A refused word is not an error, and the
    // caller tries its next reading.
    const std::size_t length = std::char_traits<char>::length(prefix);
    std::int64_t number = 0;
    if (word.size() <= length || word.compare(0, length, prefix) != 0 ||
        !std::all_of(word.begin() + static_cast<std::ptrdiff_t>(length), word.end(), sfrDigit) ||
        !sfrParseInt(word.substr(length), 0, high, number)) {
        return false;
    }
    value = static_cast<std::int32_t>(number);
    return true;
}

// The order of the branches matters: `fill`, `none` or `st4` would also pass as picture names, so
// the picture branch comes last. Most branches make a new item; `pos`, `c` and `f` alter the last
// one and return before the push at the end.
bool sfrLookItem(CellParser& parser, CScreenLookStep& step)
{
    const Token& token = parser.peek();
    // Points into step.items, so it holds only until the next push_back; no branch uses it after
    // that.
    CScreenLookItem* last = step.items.empty() ? nullptr : &step.items.back();
    CScreenLookItem item;
    std::int32_t number = 0;
    if ((token.type == Tok::word && token.text == "plain") || (token.type == Tok::punct && token.text == "-")) {
        parser.next();
        item.kind = ScreenLookItemKind::plain;
    } else if (token.type == Tok::punct && token.text == "+") {
        parser.next();
        // Behind a '+' only `none` and `model` are special. Other words go straight to
        // sfrPicture(), so `+ f3` is a second picture named f3 and not a font.
        item.kind = ScreenLookItemKind::picture2;
        if (parser.isWord("none")) {
            parser.next();
        } else if (parser.isWord("model")) {
            parser.next();
            item.fromModel = true;
        } else if (!sfrPicture(parser, item)) {
            return false;
        }
    } else if (token.type != Tok::word) {
        return parser.fail(token, "unknown look item '" + token.text + "'");
    } else if (token.text == "nost") {
        parser.next();
        item.kind = ScreenLookItemKind::noFrameStyle;
    } else if (sfrNumbered(token.text, "st", 255, number)) {
        parser.next();
        item.kind = ScreenLookItemKind::frameStyle;
        item.value = number;
    } else if (token.text == "fill" || token.text == "line") {
        item.kind = token.text == "fill" ? ScreenLookItemKind::fill : ScreenLookItemKind::line;
        parser.next();
        if (!sfrColour(parser, item.colour)) {
            return false;
        }
    } else if (token.text == "none") {
        parser.next();
        item.kind = ScreenLookItemKind::picture1;
    } else if (token.text == "T" || token.text == "T2") {
        item.kind = token.text == "T" ? ScreenLookItemKind::text1 : ScreenLookItemKind::text2;
        // A text starts with the flag set; a `pos` after it overwrites the flag with its fifth
        // number, so `pos(0,0,0,0,0)` clears it.
        item.placement.flag = true;
        parser.next();
        if (parser.peek().type == Tok::text) {
            item.name = parser.next().text;
        } else if (parser.isWord("model")) {
            parser.next();
            item.fromModel = true;
        } else {
            return parser.fail(parser.peek(), "a quoted text or 'model' expected" + parser.found());
        }
    } else if (token.text == "pos" && parser.isPunct("(", 1)) {
        // Only items of the same step can be changed. In `T "a" D: pos(...)` the state D has
        // opened a new, empty step, so last is null and the `pos` is refused.
        if (last == nullptr || (!sfrIsText(*last) && !sfrIsPicture(*last))) {
            return parser.fail(token, "'pos' follows no picture or text");
        }
        parser.next();
        return sfrPlacement(parser, last->placement);
    } else if (token.text == "c" && parser.isPunct("(", 1)) {
        if (last == nullptr || !sfrIsText(*last)) {
            return parser.fail(token, "'c(...)' follows no text");
        }
        parser.next();
        parser.next();
        // `c(-)` only marks the colour as not valid; the colour bytes stay as they are.
        if (parser.isPunct("-")) {
            parser.next();
            last->colourValid = false;
            return parser.expectPunct(")");
        }
        last->colourValid = true;
        if (!sfrByte(parser, last->colour.r) || !parser.expectPunct(",") || !sfrByte(parser, last->colour.g) ||
            !parser.expectPunct(",") || !sfrByte(parser, last->colour.b)) {
            return false;
        }
        // The optional fourth value follows a comma here, not the '/' of `fill` and `line`:
        // `c(10,20,30,128)`.
        if (parser.isPunct(",")) {
            parser.next();
            if (!sfrByte(parser, last->colour.a)) {
                return false;
            }
        }
        return parser.expectPunct(")");
    } else if (sfrNumbered(token.text, "f", 255, number)) {
        // Stops `f3` before the picture branch: without a text in front it is an error, never a
        // picture of that name.
        if (last == nullptr || !sfrIsText(*last)) {
            return parser.fail(token, "'" + token.text + "' follows no text");
        }
        parser.next();
        last->font = number;
        return true;
    } else if (sfrPictureName(token.text)) {
        item.kind = ScreenLookItemKind::picture1;
        if (!sfrPicture(parser, item)) {
            return false;
        }
    } else {
        return parser.fail(token, "unknown look item '" + token.text + "'");
    }
    step.items.push_back(std::move(item));
    return true;
}

} // namespace

// An empty cell is valid and gives no steps. Steps keep the order of the cell, and a state written
// twice gives two steps; nothing is merged here.
bool sfrLook(CellParser& parser, CScreenLook& look)
{
    bool open = false; // the last step takes items
    while (!parser.atEnd()) {
        const Token& token = parser.peek();
        // A bar only separates for the eye: it does not close the step, so in `D: a | b` both
        // items belong to state D.
        if (token.type == Tok::punct && token.text == "|") {
            parser.next();
            continue;
        }
        // The ':' must follow as a token of its own. Without it `N` goes on to the look items,
        // where it reads as a picture name.
        if (token.type == Tok::word && parser.isPunct(":", 1)) {
            const auto* state = std::find_if(std::begin(kStateNames), std::end(kStateNames),
                                             [&](const StateName& s) { return token.text == s.word; });
            if (state == std::end(kStateNames)) {
                return parser.fail(token, "unknown visual state '" + token.text + "'");
            }
            parser.next();
            parser.next();
            CScreenLookStep step;
            step.state = state->state;
            look.steps.push_back(std::move(step));
            open = true;
            continue;
        }
        if (token.type == Tok::word && sfrStartsWith(token.text, "L:")) {
            const std::string name = token.text.substr(2);
            if (!sfrIdentifier(name, false)) {
                return parser.fail(token, "'" + token.text + "' names no look");
            }
            parser.next();
            CScreenLookStep step;
            step.state = CScreenLookStep::kNamedLook;
            step.lookName = name;
            look.steps.push_back(std::move(step));
            // A named look takes no items, so an item after it must open a new step: `a L:btn b`
            // gives three steps, the outer two with one picture each.
            open = false;
            continue;
        }
        if (!open) {
            look.steps.emplace_back(); // items before any state are the normal state's
            open = true;
        }
        if (!sfrLookItem(parser, look.steps.back())) {
            return false;
        }
    }
    return true;
}

// ---- Kind, rectangle, small cells ----------------------------------------------------------

namespace {

// Narrower than a picture name: a '.' or a '/' is refused, so neither an extension nor a folder
// can be written.
bool sfrFileName(const std::string& word)
{
    return !word.empty() && std::all_of(word.begin(), word.end(),
                                        [](char c) { return (sfrAlpha(c) || sfrDigit(c)) || c == '_' || c == '-'; });
}

} // namespace

// The cursor must stand behind the opening '('; on success the closing ')' is consumed too. Values
// are not parsed here but kept as written: `a=vec(1,2), b=3)` gives a the text "vec(1,2)" and b
// the text "3".
bool sfrBindings(CellParser& parser, std::vector<CScreenBinding>& bindings)
{
    while (true) {
        const Token& name = parser.peek();
        if (name.type != Tok::word || !sfrIdentifier(name.text, false)) {
            return parser.fail(name, "a parameter name expected" + parser.found());
        }
        // A plain scan over the bindings read so far, including those already in the vector when
        // the call began.
        for (const auto& existing : bindings) {
            if (existing.name == name.text) {
                return parser.fail(name, "parameter '" + name.text + "' given twice");
            }
        }
        CScreenBinding binding;
        binding.name = name.text;
        parser.next();
        if (!parser.expectPunct("=")) {
            return false;
        }
        const std::size_t start = parser.peek().offset;
        int depth = 0;
        // Commas and parentheses inside a nested call belong to the value, so only those at depth
        // 0 end it. Since the loop stops at a ')' there, depth never falls below 0. Going by
        // tokens keeps a comma within a quoted text from ending the value.
        while (!parser.atEnd() && !(depth == 0 && (parser.isPunct(",") || parser.isPunct(")")))) {
            if (parser.isPunct("(")) {
                ++depth;
            } else if (parser.isPunct(")")) {
                --depth;
            }
            parser.next();
        }
        if (parser.atEnd()) {
            return parser.fail(parser.peek(), "')' expected at the end of the cell");
        }
        // Cuts the raw cell text from the value's first token to the one that ended it. That range
        // can take in blanks before the comma or ')', which the loop below removes; none can stand
        // in front.
        std::string text = parser.span().text.substr(start, parser.peek().offset - start);
        while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
            text.pop_back();
        }
        binding.value = std::move(text);
        bindings.push_back(std::move(binding));
        if (parser.isPunct(",")) {
            parser.next();
            continue;
        }
        parser.next(); // ')'
        return true;
    }
}

namespace {

struct KindWords {
    std::string_view first;
    std::string_view second; // empty: one word
    ScreenNodeKind kind;
};

// For a two-word kind both words must match, so `card` alone is an unknown kind. An entry with an
// empty second matches by its first word, whatever follows.
constexpr KindWords kKinds[] = {
    {"panel", {}, ScreenNodeKind::panel},
    {"list", {}, ScreenNodeKind::list},
    {"card", "deck", ScreenNodeKind::cardDeck},
    {"action", "button", ScreenNodeKind::actionButton},
    {"value", "button", ScreenNodeKind::valueButton},
    {"bar", "graph", ScreenNodeKind::barGraph},
    {"help", "panel", ScreenNodeKind::helpPanel},
};

} // namespace

// The parts have a fixed order: the kind, a component's bindings, the `*`, then `(id k)` and
// `(style n)` in either order. Anything left over fails at expectEnd().
bool sfrKind(CellParser& parser, CScreenNode& node)
{
    const Token& token = parser.peek();
    if (token.type != Tok::word) {
        return parser.fail(token, "a widget kind expected" + parser.found());
    }
    if (token.text == "component" || token.text == "file") {
        const bool component = token.text == "component";
        node.kind = component ? ScreenNodeKind::component : ScreenNodeKind::file;
        parser.next();
        const Token& name = parser.peek();
        // A component's name must be an identifier, while a file's name may also hold '-'.
        if (name.type != Tok::word || !(component ? sfrIdentifier(name.text, false) : sfrFileName(name.text))) {
            return parser.fail(name,
                               std::string(component ? "a component" : "a file") + " name expected" + parser.found());
        }
        node.ref = name.text;
        parser.next();
        // Three tokens tell bindings from an id: `(a=` starts bindings, while `(id 5)` has no '='
        // in third place and is left for the loop below. The '(' is consumed here because
        // sfrBindings() starts behind it.
        if (component && parser.isPunct("(") && parser.peek(1).type == Tok::word && parser.isPunct("=", 2)) {
            parser.next();
            if (!sfrBindings(parser, node.componentArgs)) {
                return false;
            }
        }
    } else {
        const auto* kind = std::find_if(std::begin(kKinds), std::end(kKinds), [&](const KindWords& k) {
            return std::string_view(token.text) == k.first && (k.second.empty() || parser.isWord(k.second, 1));
        });
        if (kind == std::end(kKinds)) {
            return parser.fail(token, "unknown widget kind '" + token.text + "'");
        }
        node.kind = kind->kind;
        parser.next();
        // The second word was only looked at during the search, so it has to be consumed
        // separately.
        if (!kind->second.empty()) {
            parser.next();
        }
    }
    if (parser.isPunct("*")) {
        parser.next();
        node.keepsStatusFlag = true;
    }
    bool seenId = false;
    bool seenStyle = false;
    while (parser.isPunct("(")) {
        parser.next();
        const Token& what = parser.peek();
        std::int64_t value = 0;
        // The seen flags are part of the test, so a second `(id ...)` matches neither branch and
        // ends in the error below.
        if (parser.isWord("id") && !seenId) {
            parser.next();
            if (!parser.integer(INT16_MIN, INT16_MAX, value)) {
                return false;
            }
            node.id = static_cast<std::int32_t>(value);
            seenId = true;
        } else if (parser.isWord("style") && !seenStyle) {
            parser.next();
            // The value is read as 64 bits, so the whole unsigned 32-bit range is checked before
            // the cast.
            if (!parser.integer(0, UINT32_MAX, value)) {
                return false;
            }
            node.style = static_cast<std::uint32_t>(value);
            seenStyle = true;
        } else {
            return parser.fail(what, "'(id k)' or '(style 0x..)' expected" + parser.found());
        }
        if (!parser.expectPunct(")")) {
            return false;
        }
    }
    return parser.expectEnd();
}

// Writes rect only when four numbers and the end of the cell were found, so a bad cell leaves it
// unchanged.
bool sfrRect(CellParser& parser, CScreenRect& rect)
{
    std::int64_t values[4] = {};
    for (int k = 0; k < 4; ++k) {
        if (k > 0 && !parser.isPunct(",")) {
            return parser.fail(parser.peek(), "bad rectangle: x,y,w,h expected");
        }
        if (k > 0) {
            parser.next();
        }
        const Token& token = parser.peek();
        // The first two numbers are the position and may be negative, the last two the size and
        // may be 0 but not less: `-5,10,0,20` is accepted, `0,0,-1,20` is not.
        const std::int64_t low = k < 2 ? INT16_MIN : 0;
        // The token is tested here instead of through integer(), so that the message can say
        // whether a position or a size was wrong.
        if (token.type != Tok::number || !sfrParseInt(token.text, low, INT16_MAX, values[k])) {
            return parser.fail(token, std::string("bad rectangle: ") + (k < 2 ? "a position" : "a size") +
                                          " of whole pixels expected" + parser.found());
        }
        parser.next();
    }
    if (!parser.atEnd()) {
        return parser.fail(parser.peek(), "bad rectangle: x,y,w,h expected");
    }
    rect = {static_cast<std::int16_t>(values[0]), static_cast<std::int16_t>(values[1]),
            static_cast<std::int16_t>(values[2]), static_cast<std::int16_t>(values[3])};
    return true;
}

// Takes a quoted text or a single word, so a name with blanks needs quotes. `what` appears only in
// the error message.
bool sfrNameCell(CellParser& parser, std::string& out, const char* what)
{
    const Token& token = parser.peek();
    if (token.type != Tok::text && token.type != Tok::word) {
        return parser.fail(token, std::string(what) + " expected" + parser.found());
    }
    out = token.text;
    parser.next();
    return parser.expectEnd();
}

// ---- Actions and settings ------------------------------------------------------------------

namespace {

struct TriggerWord {
    std::string_view word;
    ScreenTrigger trigger;
};

constexpr TriggerWord kTriggers[] = {
    {"click", ScreenTrigger::click}, {"show", ScreenTrigger::show}, {"hide", ScreenTrigger::hide},
    {"up", ScreenTrigger::up},       {"down", ScreenTrigger::down}, {"move", ScreenTrigger::move},
};

struct SettingForm {
    std::string_view word;
    ScreenSettingKind kind;
    char args; // 0 none, 'N' a number after a space, 'I' a whole number >= 0, 'T' a text, 'M' (model), 'R' (node)
    // These bounds are used for 'I' alone, and both ends are allowed: `feedback` takes 1 or 2, and
    // `follower` may be negative.
    std::int64_t low = 0;
    std::int64_t high = 0;
};

// Holds the keywords that take at most one argument. `range` and `deck+k` have a syntax of their
// own, and `cardValue`, `base` and `name` fill fields of the node instead of a setting;
// sfrActionItem() handles all five before it looks here.
constexpr SettingForm kSettings[] = {
    {"enabledBy", ScreenSettingKind::enabledBy, 'M'},
    {"feedback", ScreenSettingKind::feedback, 'I', 1, 2},
    {"mode", ScreenSettingKind::mode, 'I', 0, 2},
    {"selectValue", ScreenSettingKind::selectValue, 'N'},
    {"step", ScreenSettingKind::step, 'N'},
    {"noWrap", ScreenSettingKind::noWrap, 0},
    {"selectMode", ScreenSettingKind::selectMode, 'I', 0, 3},
    {"cycle", ScreenSettingKind::cycle, 'I', 1, INT32_MAX},
    {"runOnce", ScreenSettingKind::runOnce, 'I', 1, INT32_MAX},
    {"nextButton", ScreenSettingKind::nextButton, 'R'},
    {"prevButton", ScreenSettingKind::prevButton, 'R'},
    {"scrollBack", ScreenSettingKind::scrollBack, 'R'},
    {"scrollFwd", ScreenSettingKind::scrollFwd, 'R'},
    {"scrollStep", ScreenSettingKind::scrollStep, 'I', 0, INT32_MAX},
    {"page", ScreenSettingKind::page, 'T'},
    {"historyBack", ScreenSettingKind::historyBack, 'R'},
    {"historyFwd", ScreenSettingKind::historyFwd, 'R'},
    {"pageBack", ScreenSettingKind::pageBack, 'R'},
    {"pageNext", ScreenSettingKind::pageNext, 'R'},
    {"markers", ScreenSettingKind::markers, 0},
    {"follower", ScreenSettingKind::follower, 'I', INT16_MIN, INT16_MAX},
    {"showDefault", ScreenSettingKind::showDefault, 0},
    {"interactive", ScreenSettingKind::interactive, 0},
    {"timer", ScreenSettingKind::timer, 'I', 0, INT32_MAX},
    {"overlay", ScreenSettingKind::overlay, 0},
    {"scrolled", ScreenSettingKind::scrolled, 0},
    {"beyondEdge", ScreenSettingKind::beyondEdge, 0},
    {"cropped", ScreenSettingKind::cropped, 0},
};

bool sfrNumberArg(CellParser& parser, CScreenArg& arg)
{
    arg.type = CScreenArg::Type::number;
    arg.text = parser.peek().text;
    return parser.number(arg.number);
}

// The limits are given by the caller, and a number outside them fails before arg.number is
// written.
bool sfrIntArg(CellParser& parser, std::int64_t low, std::int64_t high, CScreenArg& arg)
{
    std::int64_t value = 0;
    arg.type = CScreenArg::Type::number;
    arg.text = parser.peek().text;
    if (!parser.integer(low, high, value)) {
        return false;
    }
    // The ranges passed in this file fit 32 bits, and a double holds such whole numbers exactly.
    arg.number = static_cast<double>(value);
    return true;
}

// Called with the cursor on the keyword. On success setting holds no argument for a form of 0 and
// exactly one for the others, and the item has been read to its end.
bool sfrSetting(CellParser& parser, const SettingForm& form, CScreenSetting& setting)
{
    parser.next();
    setting.kind = form.kind;
    CScreenArg arg;
    switch (form.args) {
    case 0:
        // Returns before the push below, so a setting such as `noWrap` has an empty args list, and
        // `noWrap 1` fails as left-over text.
        return parser.expectEnd();
    case 'N':
        if (!sfrNumberArg(parser, arg)) {
            return false;
        }
        break;
    case 'I':
        if (!sfrIntArg(parser, form.low, form.high, arg)) {
            return false;
        }
        break;
    case 'T':
        if (!parser.text(arg)) {
            return false;
        }
        break;
    case 'M':
        arg.type = CScreenArg::Type::call;
        // The model is parsed as a nested record of its own; the setting's argument keeps only its
        // index.
        if (!parser.expectPunct("(") || !parser.call(CellParser::Ctx::model, arg.index) || !parser.expectPunct(")")) {
            return false;
        }
        break;
    case 'R':
        if (!parser.expectPunct("(") || !parser.nodeRef(arg) || !parser.expectPunct(")")) {
            return false;
        }
        break;
    default:
        return false;
    }
    setting.args.push_back(std::move(arg));
    return parser.expectEnd();
}

} // namespace

// Reads one item, as cut by sfrSplitItems(), and picks its form by the first word and, for
// triggers and `deck`, the token behind it. On false the node may already hold a part of the item,
// since some branches store before they check the end.
bool sfrActionItem(CellParser& parser, CScreenNode& node)
{
    const Token& token = parser.peek();
    if (token.type != Tok::word) {
        return parser.fail(token, "an action or setting expected" + parser.found());
    }
    const std::string& word = token.text; // the tokens stay while the parser lives
    const std::uint32_t column = parser.column(token);
    for (const auto& trigger : kTriggers) {
        // A trigger word counts only with an arrow behind it; `up` alone runs through all the
        // tests and ends as an unknown keyword.
        if (word == trigger.word && parser.peek(1).type == Tok::arrow) {
            parser.next();
            parser.next();
            CScreenAction action;
            action.trigger = trigger.trigger;
            action.line = parser.line();
            // The position is that of the trigger word; the call record keeps its own.
            action.column = column;
            if (!parser.call(CellParser::Ctx::action, action.call)) {
                return false;
            }
            node.actions.push_back(action);
            return parser.expectEnd();
        }
    }
    if (word == "cardValue") {
        parser.next();
        // A separate flag marks that a card value was given, so the test does not depend on the
        // number itself.
        if (node.hasCardValue) {
            return parser.fail(token, "a second card value");
        }
        node.hasCardValue = true;
        return parser.cardNumber(node.cardValue) && parser.expectEnd();
    }
    if (word == "base") {
        parser.next();
        if (!node.baseName.empty()) {
            return parser.fail(token, "a second base name");
        }
        return sfrNameCell(parser, node.baseName, "a base name");
    }
    if (word == "name") {
        parser.next();
        const Token& name = parser.peek();
        if (name.type != Tok::word || !sfrIdentifier(name.text, false)) {
            return parser.fail(name, "a name expected" + parser.found());
        }
        if (!node.name.empty()) {
            return parser.fail(token, "a second name");
        }
        // Compares with the names already in the draft's index. The name is only looked up here,
        // not entered.
        if (parser.draft().nameIndex.count(name.text) != 0) {
            return parser.fail(name, "duplicate name '" + name.text + "'");
        }
        node.name = name.text;
        parser.next();
        return parser.expectEnd();
    }
    CScreenSetting setting;
    setting.line = parser.line();
    setting.column = column;
    // Only with a '+' behind it is `deck` a setting. `deck+3` stores the kind deckMax with the
    // argument 3.
    if (word == "deck" && parser.isPunct("+", 1)) {
        parser.next();
        parser.next();
        setting.kind = ScreenSettingKind::deckMax;
        CScreenArg arg;
        if (!sfrIntArg(parser, 0, INT32_MAX, arg)) {
            return false;
        }
        setting.args.push_back(std::move(arg));
        node.settings.push_back(std::move(setting));
        return parser.expectEnd();
    }
    if (word == "range") {
        parser.next();
        setting.kind = ScreenSettingKind::range;
        CScreenArg low;
        CScreenArg high;
        // Both ends go into one setting in the written order: `range 0..10` gives args[0] = 0 and
        // args[1] = 10, and readers depend on that order.
        if (!sfrNumberArg(parser, low) || !parser.expectPunct("..") || !sfrNumberArg(parser, high)) {
            return false;
        }
        setting.args.push_back(std::move(low));
        setting.args.push_back(std::move(high));
        node.settings.push_back(std::move(setting));
        return parser.expectEnd();
    }
    for (const auto& form : kSettings) {
        if (word == form.word) {
            // sfrSetting() has already checked the end of the item, so success can return at once.
            if (!sfrSetting(parser, form, setting)) {
                return false;
            }
            node.settings.push_back(std::move(setting));
            return true;
        }
    }
    return parser.fail(token, "unknown keyword '" + word + "'");
}

// Cuts at each ';' that stands outside quotes, parentheses and braces, and drops empty items:
// `noWrap; ; markers` gives two. Braces count so that a `but` value such as `{a; b}` stays in one
// piece.
std::vector<Span> sfrSplitItems(const Span& cell)
{
    std::vector<Span> items;
    const std::string& s = cell.text;
    int depth = 0;
    bool quoted = false;
    std::size_t start = 0;
    // Trims the blanks at both ends without touching s. It reads start by reference, so start may
    // move on only after the call.
    const auto flush = [&](std::size_t end) {
        std::size_t a = start;
        std::size_t b = end;
        while (a < b && (s[a] == ' ' || s[a] == '\t')) {
            ++a;
        }
        while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t')) {
            --b;
        }
        if (a < b) {
            // The column is that of the first character after trimming, so errors within the item
            // point into the original cell.
            items.push_back({s.substr(a, b - a), cell.line, cell.columnAt(a), cell.exact, cell.ofUse});
        }
    };
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (quoted) {
            // Skips the escaped character, so the `\"` in `"a\";b"` does not end the quote and the
            // ';' behind it does not split.
            if (c == '\\' && i + 1 < s.size()) {
                ++i;
            } else if (c == '"') {
                quoted = false;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == '(' || c == '{') {
            // One counter serves both kinds of bracket, and a closing one without an opening is
            // ignored. A bracket left open keeps the rest of the cell in a single item.
            ++depth;
        } else if ((c == ')' || c == '}') && depth > 0) {
            --depth;
        } else if (c == ';' && depth == 0) {
            flush(i);
            start = i + 1;
        }
    }
    // The last item has no ';' behind it and needs this extra flush.
    flush(s.size());
    return items;
}

// Without dotted only digits pass. With it `1.2.10` passes, while `1..2`, `.1`, `1.` and keys of
// more than 64 characters do not.
bool sfrNodeKey(const std::string& key, bool dotted)
{
    if (key.empty() || key.front() == '.' || key.back() == '.' || key.size() > 64) {
        return false;
    }
    for (std::size_t i = 0; i < key.size(); ++i) {
        if (sfrDigit(key[i])) {
            continue;
        }
        // Reading key[i - 1] is within range because a '.' in first place was refused above.
        if (dotted && key[i] == '.' && key[i - 1] != '.') {
            continue;
        }
        return false;
    }
    return true;
}

// The item must start with "but " or "drop ": whatever is not a `but` is treated as a `drop`
// without a further check. Errors go into fault, as no CellParser is at work here.
bool sfrUseItem(const Span& item, CScreenNode& node, Fault& fault)
{
    const bool isBut = sfrStartsWith(item.text, "but ");
    const std::size_t rest = isBut ? 4 : 5;
    const auto fail = [&](std::size_t at, std::string message) {
        // `at` is an offset in the item's text, which columnAt() turns into a column of the cell.
        fault = {item.line, item.columnAt(at), std::move(message)};
        return false;
    };
    if (node.kind != ScreenNodeKind::component) {
        return fail(0, std::string("'") + (isBut ? "but" : "drop") + "' belongs on a component row");
    }
    // Drops and overrides share one limit. The test runs before the new one is added, so exactly
    // kMaxUseChanges are accepted.
    if (node.drops.size() + node.overrides.size() >= kMaxUseChanges) {
        return fail(0, "more than " + std::to_string(kMaxUseChanges) + " changes of one component use");
    }
    std::size_t i = rest;
    while (i < item.text.size() && item.text[i] == ' ') {
        ++i;
    }
    if (!isBut) {
        std::string key = item.text.substr(i);
        while (!key.empty() && key.back() == ' ') {
            key.pop_back();
        }
        if (!sfrNodeKey(key, true)) {
            return fail(i, "'drop' takes a node key");
        }
        node.drops.push_back(std::move(key));
        return true;
    }
    // The first '=' ends the target, so the value itself may contain more of them.
    const std::size_t equals = item.text.find('=', i);
    if (equals == std::string::npos) {
        return fail(i, "'but KEY.column=...' expected");
    }
    std::string target = item.text.substr(i, equals - i);
    while (!target.empty() && target.back() == ' ') {
        target.pop_back();
    }
    // The last dot parts the column from the key, which may have dots of its own: `1.2.look` gives
    // the key "1.2" and the column "look". Both sides must have something in them.
    const std::size_t dot = target.rfind('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == target.size() || !sfrNodeKey(target.substr(0, dot), true)) {
        return fail(i, "'but KEY.column=...' expected");
    }
    std::size_t v = equals + 1;
    while (v < item.text.size() && item.text[v] == ' ') {
        ++v;
    }
    std::string value = item.text.substr(v);
    // Removes one outer pair of braces, which served to keep a ';' within the item. The length
    // test keeps a lone brace from counting as both ends.
    if (value.size() >= 2 && value.front() == '{' && value.back() == '}') {
        value = value.substr(1, value.size() - 2);
        // Moves past the '{' so that the column stored below is that of the text inside. In `but
        // 1.2.look={a; b}` the '=' is at 12, the '{' at 13, and v becomes 14.
        ++v;
    }
    CScreenOverride change;
    change.key = target.substr(0, dot);
    change.columnName = target.substr(dot + 1);
    change.text = std::move(value);
    change.line = item.line;
    change.column = item.columnAt(v);
    node.overrides.push_back(std::move(change));
    return true;
}

} // namespace UICTalix0::sfr
