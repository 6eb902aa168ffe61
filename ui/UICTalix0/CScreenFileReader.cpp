#include "ui/UICTalix0/CScreenFileReader.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

// The file format (NOTE 1 gives the choices the cell notation leaves open):
//
//   # a comment line
//   window CUIWinSystemMode            the top file: window class, base, form
//   base IUIWinSystemMode
//   form content                       inplace | content
//   pictures shared                    or: pictures table (the picture lines below are the
//                                      window's picture table; a name may come twice)
//   picture SWGBACKGROUND opaque       or: picture NAME transparent r,g,b  (default white)
//   look L:dialog = N: DIALOG
//   component Row(HELP=w4900, P=X)     its table follows on the next lines; cells use $HELP
//   | Node | Kind | Rect | ... |       a table: header row, optional |---| row, one row a widget
//
// A table ends at an empty line or a line that is no row. A file holds at most one table of its
// own beside its components' tables.

namespace UICTalix0 {
namespace {
namespace sfr {

constexpr int kMaxDepth = 16;  // nesting of calls, e.g. inc(inc(M,1),1)
constexpr std::size_t kMaxNodes = 100000;
constexpr std::size_t kMaxUseChanges = 1000;  // `but` and `drop` items of one component row

struct Fault {
    std::uint32_t line = 0;
    std::uint32_t column = 0;
    std::string message;
    bool ofUse = false;  // the place lies in the file of a component's use (a `but` cell)
};

// ---- Text positions ------------------------------------------------------------------------

// A piece of one line: its text and the column of its first character. `exact` is false when
// the text was rewritten ($P bound), so that offsets no longer map onto the line.
struct Span {
    std::string text;
    std::uint32_t line = 0;
    std::uint32_t column = 1;
    bool exact = true;
    bool ofUse = false;  // a cell a component's use gave (`but`): its place is in the use's file

    std::uint32_t columnAt(std::size_t offset) const
    {
        if (!exact) {
            return column;
        }
        std::uint32_t chars = 0;
        for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
            if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
                ++chars;
            }
        }
        return column + chars;
    }
};

// Decodes one UTF-8 sequence at `i`; returns its length, 0 when it is malformed.
std::size_t sfrDecodeUtf8(std::string_view text, std::size_t i, std::uint32_t& codePoint)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    }
    std::size_t length = 0;
    std::uint32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        codePoint = lead & 0x1Fu;
        minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        codePoint = lead & 0x0Fu;
        minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        codePoint = lead & 0x07u;
        minimum = 0x10000;
    } else {
        return 0;
    }
    if (i + length > text.size()) {
        return 0;
    }
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            return 0;
        }
        codePoint = (codePoint << 6) | (byte(i + k) & 0x3Fu);
    }
    if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
        return 0;
    }
    return length;
}

// ---- Tokens --------------------------------------------------------------------------------

enum class Tok : std::uint8_t { end, word, number, text, punct, arrow };

struct Token {
    Tok type = Tok::end;
    std::string text;  // word, number (as written), text (ISO 8859-1), punct
    std::size_t offset = 0;
};

// ASCII only, and without the locale: names in screen files are ASCII.
bool sfrDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool sfrAlpha(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool sfrWordStart(char c)
{
    return sfrAlpha(c) || c == '_';
}

bool sfrWordChar(char c)
{
    return sfrAlpha(c) || sfrDigit(c) || c == '_' || c == '-';
}

// Splits a span into tokens. Words take letters, digits, '_', '-', and ':' or '.' when a word
// character follows (P:NAME, UICUtil::CUIModelParams, x0.5). Numbers: -?digits(.digits)* or 0x..
// (a dotted node key lexes as one number). Texts are quoted, with \" and \\, and become ISO
// 8859-1 bytes.
bool sfrLex(const Span& span, std::vector<Token>& out, Fault& fault)
{
    const std::string& s = span.text;
    std::size_t i = 0;
    out.reserve(s.size() / 3 + 2);
    const auto fail = [&](std::size_t at, std::string message) {
        fault = {span.line, span.columnAt(at), std::move(message), span.ofUse};
        return false;
    };
    while (i < s.size()) {
        const char c = s[i];
        if (c == ' ' || c == '\t') {
            ++i;
            continue;
        }
        Token token;
        token.offset = i;
        if (c == '"') {
            token.type = Tok::text;
            ++i;
            bool closed = false;
            while (i < s.size()) {
                char d = s[i];
                if (d == '"') {
                    closed = true;
                    ++i;
                    break;
                }
                if (d == '\\' && i + 1 < s.size() && (s[i + 1] == '"' || s[i + 1] == '\\')) {
                    token.text += s[i + 1];
                    i += 2;
                    continue;
                }
                if (static_cast<unsigned char>(d) < 0x80) {
                    token.text += d;
                    ++i;
                    continue;
                }
                std::uint32_t codePoint = 0;
                const std::size_t length = sfrDecodeUtf8(s, i, codePoint);
                if (length == 0) {
                    return fail(i, "malformed UTF-8");
                }
                if (codePoint > 0xFF) {
                    char hex[16];
                    std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(codePoint));
                    return fail(i, std::string("character ") + hex + " lies outside ISO 8859-1 (write &#N;)");
                }
                token.text += static_cast<char>(static_cast<unsigned char>(codePoint));
                i += length;
            }
            if (!closed) {
                return fail(token.offset, "the text has no closing quote");
            }
        } else if (sfrDigit(c) || (c == '-' && i + 1 < s.size() && sfrDigit(s[i + 1]))) {
            token.type = Tok::number;
            std::size_t j = i + 1;
            if (c == '0' && j < s.size() && (s[j] == 'x' || s[j] == 'X')) {
                ++j;
                while (j < s.size() && std::isxdigit(static_cast<unsigned char>(s[j])) != 0) {
                    ++j;
                }
            } else {
                while (j < s.size()) {
                    if (sfrDigit(s[j])) {
                        ++j;
                    } else if (s[j] == '.' && j + 1 < s.size() && sfrDigit(s[j + 1])) {
                        j += 2;
                    } else {
                        break;
                    }
                }
            }
            token.text.assign(s, i, j - i);
            i = j;
        } else if (sfrWordStart(c)) {
            token.type = Tok::word;
            std::size_t j = i + 1;
            while (j < s.size()) {
                if (s[j] == '-' && j + 1 < s.size() && s[j + 1] == '>') {
                    break;  // an arrow: click->A
                }
                if (sfrWordChar(s[j])) {
                    ++j;
                } else if ((s[j] == ':' || s[j] == '.') && j + 1 < s.size() &&
                           (sfrWordChar(s[j + 1]) || s[j + 1] == ':')) {
                    ++j;
                } else {
                    break;
                }
            }
            token.text.assign(s, i, j - i);
            i = j;
        } else if (c == '-' && i + 1 < s.size() && s[i + 1] == '>') {
            token.type = Tok::arrow;
            token.text = "->";
            i += 2;
        } else if (static_cast<unsigned char>(c) == 0xE2 && s.compare(i, 3, "\xE2\x86\x92") == 0) {
            token.type = Tok::arrow;
            token.text = "->";
            i += 3;
        } else if (c == '\\' && i + 1 < s.size() && s[i + 1] == '|') {
            token.type = Tok::punct;
            token.text = "|";
            i += 2;
        } else if (c == '.' && i + 1 < s.size() && s[i + 1] == '.') {
            token.type = Tok::punct;
            token.text = "..";
            i += 2;
        } else if (std::string_view("()|,;+*=/:~-{}.").find(c) != std::string_view::npos) {
            token.type = Tok::punct;
            token.text = std::string(1, c);
            ++i;
        } else {
            std::string shown = static_cast<unsigned char>(c) < 0x80 && std::isprint(static_cast<unsigned char>(c))
                                    ? std::string("'") + c + "'"
                                    : "a byte " + std::to_string(static_cast<unsigned char>(c));
            return fail(i, "unexpected character " + shown);
        }
        out.push_back(std::move(token));
    }
    Token end;
    end.type = Tok::end;
    end.offset = s.size();
    out.push_back(end);
    return true;
}

// ---- Numbers -------------------------------------------------------------------------------

bool sfrParseDouble(const std::string& text, double& value)
{
    if (text.empty() || text.size() > 40) {
        return false;
    }
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        if (text.size() > 10) {
            return false;
        }
        value = static_cast<double>(std::strtoul(text.c_str() + 2, nullptr, 16));
        return true;
    }
    // One optional '-', digits, at most one '.' between digits.
    std::size_t i = text[0] == '-' ? 1 : 0;
    int dots = 0;
    bool digits = false;
    for (; i < text.size(); ++i) {
        if (sfrDigit(text[i])) {
            digits = true;
        } else if (text[i] == '.') {
            ++dots;
        } else {
            return false;
        }
    }
    if (!digits || dots > 1) {
        return false;
    }
    errno = 0;
    value = std::strtod(text.c_str(), nullptr);
    return errno == 0 && std::isfinite(value);
}

bool sfrParseInt(const std::string& text, std::int64_t low, std::int64_t high, std::int64_t& value)
{
    // Plain decimal integers, the common case, without the floating-point reader.
    const std::size_t sign = !text.empty() && text[0] == '-' ? 1 : 0;
    if (text.size() > sign && text.size() - sign <= 12 &&
        std::all_of(text.begin() + static_cast<std::ptrdiff_t>(sign), text.end(), sfrDigit)) {
        std::int64_t magnitude = 0;
        for (std::size_t i = sign; i < text.size(); ++i) {
            magnitude = magnitude * 10 + (text[i] - '0');
        }
        value = sign != 0 ? -magnitude : magnitude;
        return value >= low && value <= high;
    }
    double number = 0.0;
    if (!sfrParseDouble(text, number) || number != std::floor(number) || number < static_cast<double>(low) ||
        number > static_cast<double>(high)) {
        return false;
    }
    value = static_cast<std::int64_t>(number);
    return true;
}

// What the reader collects; moved into the layout at the end.
struct Draft {
    std::string file;
    std::string windowClass;
    std::string base;
    ScreenForm form = ScreenForm::unset;
    bool picturesShared = false;
    bool picturesTable = false;
    std::vector<CScreenPicture> pictures;
    std::vector<CScreenNamedLook> namedLooks;
    std::vector<CScreenComponent> components;
    std::vector<CScreenNode> nodes;
    std::vector<CScreenCall> calls;
    std::vector<CScreenLook> looks;
    std::vector<CScreenRef> refs;
    std::vector<CScreenNamedNode> names;
    std::vector<std::int32_t> fileNodes;
    // Lookups while reading, so that large files read in linear time.
    std::unordered_map<std::string, std::int32_t> nameIndex;
    std::unordered_set<std::string> headerNames;  // "picture X", "look X", "component X"
    std::vector<bool> refOfUse;  // beside refs: written in a cell a component's use gave
};

// ---- The cell parser -----------------------------------------------------------------------

// Parses the tokens of one cell (or one item of an actions cell) into the layout under
// construction.
class CellParser {
public:
    CellParser(Draft& draft, const Span& span, Fault& fault) : m_draft(draft), m_span(span), m_fault(fault)
    {
    }

    bool lex() { return sfrLex(m_span, m_tokens, m_fault); }

    const Token& peek(std::size_t ahead = 0) const
    {
        const std::size_t k = std::min(m_pos + ahead, m_tokens.size() - 1);
        return m_tokens[k];
    }
    const Token& next()
    {
        const Token& token = peek();
        if (m_pos + 1 < m_tokens.size()) {
            ++m_pos;
        }
        return token;
    }
    bool atEnd() const { return peek().type == Tok::end; }
    bool isPunct(std::string_view p, std::size_t ahead = 0) const
    {
        const Token& token = peek(ahead);
        return token.type == Tok::punct && std::string_view(token.text) == p;
    }
    bool isWord(std::string_view w, std::size_t ahead = 0) const
    {
        const Token& token = peek(ahead);
        return token.type == Tok::word && std::string_view(token.text) == w;
    }
    std::uint32_t column(const Token& token) const { return m_span.columnAt(token.offset); }
    std::uint32_t line() const { return m_span.line; }
    const Span& span() const { return m_span; }
    Draft& draft() { return m_draft; }

    bool fail(const Token& at, std::string message)
    {
        m_fault = {m_span.line, column(at), std::move(message), m_span.ofUse};
        return false;
    }
    bool expectPunct(const char* p)
    {
        if (!isPunct(p)) {
            return fail(peek(), std::string("'") + p + "' expected" + found());
        }
        next();
        return true;
    }
    bool expectEnd()
    {
        if (!atEnd()) {
            return fail(peek(), "unexpected '" + peek().text + "'");
        }
        return true;
    }
    std::string found() const
    {
        return atEnd() ? " at the end of the cell" : ", found '" + peek().text + "'";
    }

    bool number(double& value)
    {
        const Token& token = peek();
        if (token.type != Tok::number || !sfrParseDouble(token.text, value)) {
            return fail(token, "a number expected" + found());
        }
        next();
        return true;
    }
    bool integer(std::int64_t low, std::int64_t high, std::int64_t& value)
    {
        const Token& token = peek();
        if (token.type != Tok::number || !sfrParseInt(token.text, low, high, value)) {
            return fail(token, "a whole number from " + std::to_string(low) + " to " + std::to_string(high) +
                                   " expected" + found());
        }
        next();
        return true;
    }
    // A card value: a number that a float holds (5.5 occurs).
    bool cardNumber(float& value)
    {
        const Token& token = peek();
        double wide = 0.0;
        if (token.type != Tok::number || !sfrParseDouble(token.text, wide) || !(wide >= -1.0e9 && wide <= 1.0e9)) {
            return fail(token, "a card value from -1e9 to 1e9 expected" + found());
        }
        value = static_cast<float>(wide);
        next();
        return true;
    }
    bool integer32(std::int32_t& value)
    {
        std::int64_t wide = 0;
        if (!integer(INT32_MIN, INT32_MAX, wide)) {
            return false;
        }
        value = static_cast<std::int32_t>(wide);
        return true;
    }

    // A node reference: a key (digits, dotted) or a window-wide name.
    bool nodeRef(CScreenArg& arg)
    {
        const Token& token = peek();
        if (token.type != Tok::number && token.type != Tok::word) {
            return fail(token, "a node key or name expected" + found());
        }
        if (token.type == Tok::number && (token.text[0] == '-' || token.text.find('x') != std::string::npos ||
                                          token.text.find('X') != std::string::npos)) {
            return fail(token, "'" + token.text + "' is no node key");
        }
        CScreenRef ref;
        ref.text = token.text;
        ref.byName = token.type == Tok::word;
        ref.line = line();
        ref.column = column(token);
        arg.type = CScreenArg::Type::node;
        arg.text = token.text;
        arg.index = static_cast<std::int32_t>(m_draft.refs.size());
        m_draft.refs.push_back(std::move(ref));
        m_draft.refOfUse.push_back(m_span.ofUse);
        next();
        return true;
    }

    // A plain value: number, text or word (KEY=VALUE allowed for words).
    bool value(CScreenArg& arg)
    {
        const Token& token = peek();
        if (token.type == Tok::number) {
            arg.type = CScreenArg::Type::number;
            arg.text = token.text;
            return number(arg.number);
        }
        if (token.type == Tok::text) {
            arg.type = CScreenArg::Type::text;
            arg.text = token.text;
            next();
            return true;
        }
        if (token.type == Tok::word) {
            arg.type = CScreenArg::Type::name;
            arg.text = token.text;
            next();
            if (isPunct("=")) {
                next();
                arg.key = arg.text;
                const Token& v = peek();
                if (v.type != Tok::word && v.type != Tok::number && v.type != Tok::text) {
                    return fail(v, "a value expected after '='" + found());
                }
                arg.text = v.text;
                if (v.type == Tok::number) {
                    sfrParseDouble(v.text, arg.number);
                }
                next();
            }
            return true;
        }
        return fail(token, "a value expected" + found());
    }

    bool text(CScreenArg& arg)
    {
        const Token& token = peek();
        if (token.type != Tok::text) {
            return fail(token, "a quoted text expected" + found());
        }
        arg.type = CScreenArg::Type::text;
        arg.text = token.text;
        next();
        return true;
    }

    bool word(CScreenArg& arg)
    {
        const Token& token = peek();
        if (token.type != Tok::word) {
            return fail(token, "a name expected" + found());
        }
        arg.type = CScreenArg::Type::name;
        arg.text = token.text;
        next();
        return true;
    }

    enum class Ctx { model, action };

    // A model or an action, as a call record; `index` receives its place in calls().
    bool call(Ctx ctx, std::int32_t& index, int depth = 0);

private:
    bool callArgs(const std::string& signature, CScreenCall& call, int depth);
    // The arguments in parentheses after a W: name or a class name, when there are any: values
    // or models.
    bool nameArgs(CScreenCall& record, int depth);
    std::int32_t store(CScreenCall&& call)
    {
        m_draft.calls.push_back(std::move(call));
        return static_cast<std::int32_t>(m_draft.calls.size() - 1);
    }

    Draft& m_draft;
    const Span& m_span;
    Fault& m_fault;
    std::vector<Token> m_tokens;
    std::size_t m_pos = 0;
};

struct CallForm {
    std::string_view word;
    ScreenCallKind kind;
    bool model;         // a model form; else an action
    const char* args;   // nullptr: no parentheses; "" : empty parentheses allowed
};

// Argument letters: M model, A action, N number, T text, W word, V value (number, text or word),
// R node, X model or node, K model or number, ? the rest is optional, + the last repeats.
constexpr CallForm kCallForms[] = {
    {"inc", ScreenCallKind::incremented, true, "MK"},
    {"max", ScreenCallKind::maximum, true, "MN"},
    {"sel", ScreenCallKind::selected, true, "MN"},
    {"vs", ScreenCallKind::valueState, true, "MM"},
    {"either", ScreenCallKind::either, true, "MK"},
    {"numtext", ScreenCallKind::numericText, true, "MTN"},
    {"vec", ScreenCallKind::vectorParam, true, "VWT"},
    {"bmpOf", ScreenCallKind::paramBitmap, true, "WT"},
    {"pct", ScreenCallKind::percentage, true, "M"},
    {"scroll", ScreenCallKind::scroll, true, "R"},
    {"debug", ScreenCallKind::debug, true, nullptr},
    {"languages", ScreenCallKind::languages, true, nullptr},
    {"themes", ScreenCallKind::themes, true, nullptr},
    {"deck", ScreenCallKind::deckModel, true, "R"},
    {"card", ScreenCallKind::card, false, "RN"},
    {"set", ScreenCallKind::set, false, "XV"},
    {"runMode", ScreenCallKind::runMode, false, "VV"},
    {"previousRunMode", ScreenCallKind::previousRunMode, false, nullptr},
    {"knob", ScreenCallKind::knob, false, "NXNN"},
    {"knobOff", ScreenCallKind::knobOff, false, "N"},
    {"knobAction", ScreenCallKind::knobAction, false, "NAN"},
    {"after", ScreenCallKind::after, false, "NA"},
    {"stopTimed", ScreenCallKind::stopTimed, false, nullptr},
    {"press", ScreenCallKind::press, false, "R"},
    {"favourite", ScreenCallKind::favourite, false, "N"},
    {"unfavourite", ScreenCallKind::unfavourite, false, nullptr},
    {"addText", ScreenCallKind::addText, false, nullptr},  // addText "x": see call()
    {"backspace", ScreenCallKind::backspace, false, nullptr},
    {"clearText", ScreenCallKind::clearText, false, nullptr},
    {"textDone", ScreenCallKind::textDone, false, nullptr},
    {"close", ScreenCallKind::close, false, nullptr},
    {"sendMsg", ScreenCallKind::sendMsg, false, "TT"},
    {"cmd", ScreenCallKind::cmd, false, "T"},
    {"incParam", ScreenCallKind::incParam, false, "WN?WN"},
    {"setParam", ScreenCallKind::setParam, false, "WV"},
    {"editParam", ScreenCallKind::editParam, false, "W"},
    {"saveParams", ScreenCallKind::saveParams, false, "W+"},
    {"restoreParams", ScreenCallKind::restoreParams, false, nullptr},
    {"snapshot", ScreenCallKind::snapshot, false, "M"},
    {"writeSnapshot", ScreenCallKind::writeSnapshot, false, "M"},
    {"deleteAll", ScreenCallKind::deleteAll, false, "M"},
    {"reset", ScreenCallKind::reset, false, "M"},
};

bool sfrIdentifier(const std::string& text, bool allowScope)
{
    if (text.empty() || !sfrWordStart(text[0])) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if ((sfrAlpha(c) || sfrDigit(c)) || c == '_') {
            continue;
        }
        if (allowScope && c == ':' && i + 1 < text.size() && text[i + 1] == ':' && i + 2 < text.size()) {
            ++i;
            continue;
        }
        return false;
    }
    return true;
}


const CallForm* sfrFindForm(const std::string& word)
{
    for (const auto& form : kCallForms) {
        if (word == form.word) {
            return &form;
        }
    }
    return nullptr;
}

bool sfrStartsWith(const std::string& text, const char* prefix)
{
    return text.rfind(prefix, 0) == 0;
}

// `x2(M)`, `x0.5(M)`: the factor of a multiplied model, when the word is one.
bool sfrMultiplier(const std::string& word, double& factor)
{
    return word.size() > 1 && word[0] == 'x' && sfrParseDouble(word.substr(1), factor);
}

bool CellParser::call(Ctx ctx, std::int32_t& index, int depth)
{
    const Token& token = peek();
    if (depth > kMaxDepth) {
        return fail(token, "calls nested too deeply");
    }
    const char* wanted = ctx == Ctx::model ? "a model" : "an action";
    if (token.type != Tok::word) {
        return fail(token, std::string(wanted) + " expected" + found());
    }
    const std::string& word = token.text;  // the tokens stay while the parser lives
    CScreenCall record;
    record.line = line();
    record.column = column(token);

    if (sfrStartsWith(word, "P:")) {
        if (ctx != Ctx::model) {
            return fail(token, "'" + word + "' is a model, not an action");
        }
        record.kind = ScreenCallKind::param;
        record.name = word.substr(2);
        std::int64_t id = 0;
        if (!sfrIdentifier(record.name, false) && !sfrParseInt(record.name, 0, 32767, id)) {
            return fail(token, "'" + word + "' names no parameter");
        }
        next();
        index = store(std::move(record));
        return true;
    }
    if (sfrStartsWith(word, "W:")) {
        record.kind = ScreenCallKind::window;
        record.name = word.substr(2);
        if (!sfrIdentifier(record.name, false)) {
            return fail(token, "'" + word + "' is no window name");
        }
        next();
        if (!nameArgs(record, depth)) {
            return false;
        }
        index = store(std::move(record));
        return true;
    }
    double factor = 0.0;
    if (ctx == Ctx::model && isPunct("(", 1) && sfrMultiplier(word, factor)) {
        record.kind = ScreenCallKind::multiplied;
        next();
        next();
        CScreenArg f;
        f.type = CScreenArg::Type::number;
        f.number = factor;
        f.text = word.substr(1);
        record.args.push_back(f);
        if (!callArgs("M", record, depth) || !expectPunct(")")) {
            return false;
        }
        index = store(std::move(record));
        return true;
    }
    if (const CallForm* form = sfrFindForm(word)) {
        if (form->model != (ctx == Ctx::model)) {
            return fail(token, "'" + word + "' is " + (form->model ? "a model" : "an action") + ", not " +
                                   (ctx == Ctx::model ? "a model" : "an action"));
        }
        record.kind = form->kind;
        next();
        if (form->kind == ScreenCallKind::addText) {
            CScreenArg arg;
            if (!text(arg)) {
                return false;
            }
            record.args.push_back(std::move(arg));
        } else if (form->args == nullptr) {
            if (isPunct("(")) {
                return fail(peek(), "'" + word + "' takes no arguments");
            }
        } else {
            if (!expectPunct("(") || !callArgs(form->args, record, depth) || !expectPunct(")")) {
                return false;
            }
        }
        index = store(std::move(record));
        return true;
    }
    if (ctx == Ctx::model && sfrIdentifier(word, true)) {
        // A model by class name, with the arguments of its constructor when it takes any.
        record.kind = ScreenCallKind::byClass;
        record.name = word;
        next();
        if (!nameArgs(record, depth)) {
            return false;
        }
        index = store(std::move(record));
        return true;
    }
    return fail(token, std::string("unknown ") + (ctx == Ctx::model ? "model" : "action") + " '" + word + "'");
}

bool sfrIsModelStart(const CellParser& parser)
{
    const Token& token = parser.peek();
    if (token.type != Tok::word) {
        return false;
    }
    if (sfrStartsWith(token.text, "P:") || sfrStartsWith(token.text, "W:")) {
        return true;
    }
    const CallForm* form = sfrFindForm(token.text);
    double factor = 0.0;
    return (form != nullptr && form->model) || (parser.isPunct("(", 1) && sfrMultiplier(token.text, factor));
}

bool CellParser::nameArgs(CScreenCall& record, int depth)
{
    if (!isPunct("(")) {
        return true;
    }
    next();
    while (true) {
        CScreenArg arg;
        const Token& at = peek();
        const CallForm* form = at.type == Tok::word ? sfrFindForm(at.text) : nullptr;
        const bool nested = at.type == Tok::word &&
                            (sfrStartsWith(at.text, "P:") || sfrStartsWith(at.text, "W:") ||
                             (isPunct("(", 1) && form != nullptr));
        if (nested) {
            // A model, or an action form given to the name as an action.
            arg.type = CScreenArg::Type::call;
            arg.action = form != nullptr && !form->model;
            if (!call(arg.action ? Ctx::action : Ctx::model, arg.index, depth + 1)) {
                return false;
            }
        } else if (!value(arg)) {
            return false;
        }
        record.args.push_back(std::move(arg));
        if (isPunct(",")) {
            next();
            continue;
        }
        break;
    }
    return expectPunct(")");
}

bool CellParser::callArgs(const std::string& signature, CScreenCall& record, int depth)
{
    bool optional = false;
    bool first = true;
    for (std::size_t i = 0; i < signature.size(); ++i) {
        char letter = signature[i];
        if (letter == '?') {
            optional = true;
            continue;
        }
        if (letter == '+') {
            // The letter before repeats while commas follow.
            if (!isPunct(",")) {
                break;
            }
            next();
            letter = signature[i - 1];
            --i;
        } else {
            if (!first) {
                if (optional && !isPunct(",")) {
                    break;
                }
                if (!expectPunct(",")) {
                    return false;
                }
            }
            first = false;
        }
        CScreenArg arg;
        bool ok = true;
        switch (letter) {
        case 'M':
        case 'A':
            arg.type = CScreenArg::Type::call;
            ok = call(letter == 'M' ? Ctx::model : Ctx::action, arg.index, depth + 1);
            break;
        case 'N':
            arg.type = CScreenArg::Type::number;
            arg.text = peek().text;
            ok = number(arg.number);
            break;
        case 'T':
            ok = text(arg);
            break;
        case 'W':
            ok = word(arg);
            break;
        case 'V':
            ok = value(arg);
            break;
        case 'R':
            ok = nodeRef(arg);
            break;
        case 'X':
            if (sfrIsModelStart(*this)) {
                arg.type = CScreenArg::Type::call;
                ok = call(Ctx::model, arg.index, depth + 1);
            } else {
                ok = nodeRef(arg);
            }
            break;
        case 'K':
            if (peek().type == Tok::number) {
                arg.type = CScreenArg::Type::number;
                arg.text = peek().text;
                ok = number(arg.number);
            } else {
                arg.type = CScreenArg::Type::call;
                ok = call(Ctx::model, arg.index, depth + 1);
            }
            break;
        default:
            ok = false;
            break;
        }
        if (!ok) {
            return false;
        }
        record.args.push_back(std::move(arg));
    }
    return true;
}

// ---- Looks ---------------------------------------------------------------------------------

struct StateName {
    std::string_view word;
    std::int8_t state;
};
constexpr StateName kStateNames[] = {{"N", 0}, {"D", 1}, {"S", 2}, {"SD", 3}, {"A", 4}, {"AD", 5}};

bool sfrPictureName(const std::string& word)
{
    if (word.empty()) {
        return false;
    }
    return std::all_of(word.begin(), word.end(), [](char c) {
        return (sfrAlpha(c) || sfrDigit(c)) || c == '_' || c == '-' || c == '.';
    });
}

bool sfrByte(CellParser& parser, std::uint8_t& byte)
{
    std::int64_t value = 0;
    if (!parser.integer(0, 255, value)) {
        return false;
    }
    byte = static_cast<std::uint8_t>(value);
    return true;
}

// r,g,b[/a]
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

// (h,ho,v,vo,f) after `pos`
bool sfrPlacement(CellParser& parser, CScreenPlacement& placement)
{
    std::int64_t values[5] = {};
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
        item.transparency = ScreenTransparency::colour;
        if (!parser.expectPunct("(") || !sfrByte(parser, item.transparent.r) || !parser.expectPunct(",") ||
            !sfrByte(parser, item.transparent.g) || !parser.expectPunct(",") ||
            !sfrByte(parser, item.transparent.b)) {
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

bool sfrIsPicture(const CScreenLookItem& item)
{
    return item.kind == ScreenLookItemKind::picture1 || item.kind == ScreenLookItemKind::picture2;
}

// A `<word><digits>` form such as st4 or f3.
bool sfrNumbered(const std::string& word, const char* prefix, std::int64_t high, std::int32_t& value)
{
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

bool sfrLookItem(CellParser& parser, CScreenLookStep& step)
{
    const Token& token = parser.peek();
    CScreenLookItem* last = step.items.empty() ? nullptr : &step.items.back();
    CScreenLookItem item;
    std::int32_t number = 0;
    if ((token.type == Tok::word && token.text == "plain") || (token.type == Tok::punct && token.text == "-")) {
        parser.next();
        item.kind = ScreenLookItemKind::plain;
    } else if (token.type == Tok::punct && token.text == "+") {
        parser.next();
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
        if (parser.isPunct(",")) {
            parser.next();
            if (!sfrByte(parser, last->colour.a)) {
                return false;
            }
        }
        return parser.expectPunct(")");
    } else if (sfrNumbered(token.text, "f", 255, number)) {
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

// A whole look cell (or a `look L:x = ...` line) into `look`.
bool sfrLook(CellParser& parser, CScreenLook& look)
{
    bool open = false;  // the last step takes items
    while (!parser.atEnd()) {
        const Token& token = parser.peek();
        if (token.type == Tok::punct && token.text == "|") {
            parser.next();
            continue;
        }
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
            open = false;
            continue;
        }
        if (!open) {
            look.steps.emplace_back();  // items before any state are the normal state's
            open = true;
        }
        if (!sfrLookItem(parser, look.steps.back())) {
            return false;
        }
    }
    return true;
}

// ---- Kind, rectangle, small cells ----------------------------------------------------------

bool sfrFileName(const std::string& word)
{
    return !word.empty() && std::all_of(word.begin(), word.end(), [](char c) {
        return (sfrAlpha(c) || sfrDigit(c)) || c == '_' || c == '-';
    });
}

// `NAME=value, ...` up to the closing parenthesis, values kept as written (they replace $NAME in
// a component's cells). The parser stands after '('.
bool sfrBindings(CellParser& parser, std::vector<CScreenBinding>& bindings)
{
    while (true) {
        const Token& name = parser.peek();
        if (name.type != Tok::word || !sfrIdentifier(name.text, false)) {
            return parser.fail(name, "a parameter name expected" + parser.found());
        }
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
        parser.next();  // ')'
        return true;
    }
}

struct KindWords {
    std::string_view first;
    std::string_view second;  // empty: one word
    ScreenNodeKind kind;
};
constexpr KindWords kKinds[] = {
    {"panel", {}, ScreenNodeKind::panel},
    {"list", {}, ScreenNodeKind::list},
    {"card", "deck", ScreenNodeKind::cardDeck},
    {"action", "button", ScreenNodeKind::actionButton},
    {"value", "button", ScreenNodeKind::valueButton},
    {"bar", "graph", ScreenNodeKind::barGraph},
    {"help", "panel", ScreenNodeKind::helpPanel},
};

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
        if (name.type != Tok::word || !(component ? sfrIdentifier(name.text, false) : sfrFileName(name.text))) {
            return parser.fail(name, std::string(component ? "a component" : "a file") + " name expected" +
                                         parser.found());
        }
        node.ref = name.text;
        parser.next();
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
        if (parser.isWord("id") && !seenId) {
            parser.next();
            if (!parser.integer(INT16_MIN, INT16_MAX, value)) {
                return false;
            }
            node.id = static_cast<std::int32_t>(value);
            seenId = true;
        } else if (parser.isWord("style") && !seenStyle) {
            parser.next();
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
        const std::int64_t low = k < 2 ? INT16_MIN : 0;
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

// A name or help cell: a quoted text or one bare word.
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
    char args;  // 0 none, 'N' a number after a space, 'I' a whole number >= 0, 'T' a text, 'M' (model), 'R' (node)
    std::int64_t low = 0;
    std::int64_t high = 0;
};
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

bool sfrIntArg(CellParser& parser, std::int64_t low, std::int64_t high, CScreenArg& arg)
{
    std::int64_t value = 0;
    arg.type = CScreenArg::Type::number;
    arg.text = parser.peek().text;
    if (!parser.integer(low, high, value)) {
        return false;
    }
    arg.number = static_cast<double>(value);
    return true;
}

bool sfrSetting(CellParser& parser, const SettingForm& form, CScreenSetting& setting)
{
    parser.next();
    setting.kind = form.kind;
    CScreenArg arg;
    switch (form.args) {
    case 0:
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

// One `;`-separated item of an actions cell, already known not to be `but` or `drop`.
bool sfrActionItem(CellParser& parser, CScreenNode& node)
{
    const Token& token = parser.peek();
    if (token.type != Tok::word) {
        return parser.fail(token, "an action or setting expected" + parser.found());
    }
    const std::string& word = token.text;  // the tokens stay while the parser lives
    const std::uint32_t column = parser.column(token);
    for (const auto& trigger : kTriggers) {
        if (word == trigger.word && parser.peek(1).type == Tok::arrow) {
            parser.next();
            parser.next();
            CScreenAction action;
            action.trigger = trigger.trigger;
            action.line = parser.line();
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
            if (!sfrSetting(parser, form, setting)) {
                return false;
            }
            node.settings.push_back(std::move(setting));
            return true;
        }
    }
    return parser.fail(token, "unknown keyword '" + word + "'");
}

// Splits a cell at the `;` that lie outside quotes, parentheses and braces; empty items are left
// out.
std::vector<Span> sfrSplitItems(const Span& cell)
{
    std::vector<Span> items;
    const std::string& s = cell.text;
    int depth = 0;
    bool quoted = false;
    std::size_t start = 0;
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
            items.push_back({s.substr(a, b - a), cell.line, cell.columnAt(a), cell.exact, cell.ofUse});
        }
    };
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (quoted) {
            if (c == '\\' && i + 1 < s.size()) {
                ++i;
            } else if (c == '"') {
                quoted = false;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == '(' || c == '{') {
            ++depth;
        } else if ((c == ')' || c == '}') && depth > 0) {
            --depth;
        } else if (c == ';' && depth == 0) {
            flush(i);
            start = i + 1;
        }
    }
    flush(s.size());
    return items;
}

bool sfrNodeKey(const std::string& key, bool dotted)
{
    if (key.empty() || key.front() == '.' || key.back() == '.' || key.size() > 64) {
        return false;
    }
    for (std::size_t i = 0; i < key.size(); ++i) {
        if (sfrDigit(key[i])) {
            continue;
        }
        if (dotted && key[i] == '.' && key[i - 1] != '.') {
            continue;
        }
        return false;
    }
    return true;
}

// `but KEY.col=TEXT` and `drop KEY` of a component row.
bool sfrUseItem(const Span& item, CScreenNode& node, Fault& fault)
{
    const bool isBut = sfrStartsWith(item.text, "but ");
    const std::size_t rest = isBut ? 4 : 5;
    const auto fail = [&](std::size_t at, std::string message) {
        fault = {item.line, item.columnAt(at), std::move(message)};
        return false;
    };
    if (node.kind != ScreenNodeKind::component) {
        return fail(0, std::string("'") + (isBut ? "but" : "drop") + "' belongs on a component row");
    }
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
    const std::size_t equals = item.text.find('=', i);
    if (equals == std::string::npos) {
        return fail(i, "'but KEY.column=...' expected");
    }
    std::string target = item.text.substr(i, equals - i);
    while (!target.empty() && target.back() == ' ') {
        target.pop_back();
    }
    const std::size_t dot = target.rfind('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == target.size() ||
        !sfrNodeKey(target.substr(0, dot), true)) {
        return fail(i, "'but KEY.column=...' expected");
    }
    std::size_t v = equals + 1;
    while (v < item.text.size() && item.text[v] == ' ') {
        ++v;
    }
    std::string value = item.text.substr(v);
    if (value.size() >= 2 && value.front() == '{' && value.back() == '}') {
        value = value.substr(1, value.size() - 2);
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

// ---- Tables --------------------------------------------------------------------------------

struct Row {
    std::vector<Span> cells;
    std::uint32_t line = 0;
};

enum Col : int { cKey, cParent, cKind, cRect, cName, cHelp, cCard, cModel, cLook, cActions, cCount };

struct Columns {
    int at[cCount] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    bool dotted = true;
};

std::string sfrLower(std::string text)
{
    for (char& c : text) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

// The column a header names; -1 for none. `dotted` tells Node from No.
int sfrColumnOf(const std::string& header, bool* dotted = nullptr)
{
    std::string h;
    for (char c : sfrLower(header)) {
        if (c != '`') {
            h += c;
        }
    }
    struct Alias {
        const char* text;
        int column;
    };
    static constexpr Alias kAliases[] = {
        {"node", cKey},      {"no.", cKey},        {"no", cKey},       {"parent", cParent},
        {"kind", cKind},     {"class", cKind},     {"rect", cRect},    {"x, y, w, h", cRect},
        {"x,y,w,h", cRect},  {"name", cName},      {"help", cHelp},    {"card", cCard},
        {"model", cModel},   {"look", cLook},      {"actions and settings", cActions},
        {"actions", cActions}, {"binding", cActions}, {"settings", cActions},
    };
    for (const auto& alias : kAliases) {
        if (h == alias.text) {
            if (dotted != nullptr && alias.column == cKey) {
                *dotted = h == "node";
            }
            return alias.column;
        }
    }
    return -1;
}

bool sfrColumns(const Row& header, Columns& columns, Fault& fault)
{
    for (std::size_t i = 0; i < header.cells.size(); ++i) {
        const Span& cell = header.cells[i];
        bool dotted = true;
        const int column = sfrColumnOf(cell.text, &dotted);
        if (column < 0) {
            fault = {header.line, cell.column, "unknown column '" + cell.text + "'"};
            return false;
        }
        if (columns.at[column] >= 0) {
            fault = {header.line, cell.column, "column '" + cell.text + "' given twice"};
            return false;
        }
        columns.at[column] = static_cast<int>(i);
        if (column == cKey) {
            columns.dotted = dotted;
        }
    }
    const char* missing = columns.at[cKey] < 0 ? "Node or No." : columns.at[cKind] < 0 ? "Kind" : nullptr;
    if (missing != nullptr) {
        fault = {header.line, 0, std::string("the table has no ") + missing + " column"};
        return false;
    }
    return true;
}

bool sfrAllSeparators(const Row& row)
{
    return std::all_of(row.cells.begin(), row.cells.end(), [](const Span& cell) {
        return !cell.text.empty() &&
               cell.text.find_first_not_of("-: ") == std::string::npos && cell.text.find('-') != std::string::npos;
    });
}

std::string sfrParentKey(const std::string& key)
{
    const std::size_t dot = key.rfind('.');
    return dot == std::string::npos ? std::string() : key.substr(0, dot);
}

class TableReader {
public:
    TableReader(Draft& draft, Fault& fault, const std::vector<std::string>& dropped)
        : m_draft(draft), m_fault(fault), m_dropped(dropped)
    {
    }

    bool read(const Row& header, const std::vector<Row>& rows)
    {
        if (!sfrColumns(header, m_columns, m_fault)) {
            return false;
        }
        for (const Row& row : rows) {
            const auto at = static_cast<std::size_t>(m_columns.at[cKey]);
            if (at < row.cells.size()) {
                m_keys.insert(row.cells[at].text);
            }
        }
        for (const Row& row : rows) {
            if (row.cells.size() != header.cells.size()) {
                return fail(row.line, row.cells.empty() ? 0 : row.cells.back().column,
                            "the row has " + std::to_string(row.cells.size()) + " cells, the header " +
                                std::to_string(header.cells.size()));
            }
            if (m_draft.nodes.size() >= kMaxNodes) {
                return fail(row.line, 0, "too many rows");
            }
            if (!readRow(row)) {
                return false;
            }
        }
        return resolveRefs();
    }

private:
    bool fail(std::uint32_t line, std::uint32_t column, std::string message)
    {
        m_fault = {line, column, std::move(message)};
        return false;
    }
    bool fail(const Span& at, std::string message)
    {
        m_fault = {at.line, at.column, std::move(message), at.ofUse};
        return false;
    }

    const Span* cell(const Row& row, Col column) const
    {
        const int at = m_columns.at[column];
        return at < 0 || row.cells[static_cast<std::size_t>(at)].text.empty()
                   ? nullptr
                   : &row.cells[static_cast<std::size_t>(at)];
    }

    template <typename Fn>
    bool parse(const Span& span, Fn&& fn)
    {
        CellParser parser(m_draft, span, m_fault);
        return parser.lex() && fn(parser);
    }

    bool hasKey(const std::string& key) const { return m_keys.count(key) != 0; }

    bool isDropped(const std::string& key) const
    {
        return std::find(m_dropped.begin(), m_dropped.end(), key) != m_dropped.end();
    }

    // Places the row in the tree: its parent, and the pre-order check.
    bool place(const Row& row, const Span& keyCell, std::int32_t& parent)
    {
        const std::string& key = keyCell.text;
        if (!sfrNodeKey(key, m_columns.dotted)) {
            return fail(keyCell, "bad node key '" + key + "'");
        }
        const Span* parentCell = cell(row, cParent);
        std::string parentKey;
        std::string role;  // "(card)" or "(item)" as written
        if (parentCell != nullptr) {
            const std::string& text = parentCell->text;
            const std::size_t space = text.find_first_of(" (");
            parentKey = text.substr(0, space);
            if (space != std::string::npos) {
                role = text.substr(text.find_first_not_of(' ', space));
                if (role != "(card)" && role != "(item)") {
                    return fail(*parentCell, "bad parent '" + text + "'");
                }
            }
            if (!sfrNodeKey(parentKey, m_columns.dotted)) {
                return fail(*parentCell, "bad parent '" + text + "'");
            }
        }
        if (m_draft.nodes.empty()) {
            if (parentCell != nullptr) {
                return fail(*parentCell, "missing parent " + parentKey + ": the first row is the root");
            }
            parent = -1;
            return true;
        }
        if (m_columns.dotted) {
            const std::string implied = sfrParentKey(key);
            if (implied.empty()) {
                return fail(keyCell, "a second root '" + key + "'");
            }
            if (parentCell != nullptr && parentKey != implied) {
                return fail(*parentCell, "the parent " + parentKey + " does not match the key " + key);
            }
            parentKey = implied;
        } else {
            std::int64_t number = 0;
            std::int64_t previous = 0;
            sfrParseInt(key, 0, INT32_MAX, number);
            sfrParseInt(m_draft.nodes.back().key, 0, INT32_MAX, previous);
            // A `file` row stands for the numbered rows of its file: the next row may go on past them.
            const bool afterFile = m_draft.nodes.back().kind == ScreenNodeKind::file && number > previous;
            if (number != previous + 1 && !afterFile) {
                return fail(keyCell,
                            "rows out of pre-order: No. " + std::to_string(previous + 1) + " expected, found " + key);
            }
            if (parentCell == nullptr) {
                const int at = m_columns.at[cParent];
                return fail(at < 0 ? keyCell : row.cells[static_cast<std::size_t>(at)],
                            "missing parent: only the first row is a root");
            }
            std::int64_t parentNumber = 0;
            sfrParseInt(parentKey, 0, INT32_MAX, parentNumber);
            if (!hasKey(parentKey)) {
                return fail(*parentCell, "missing parent " + parentKey);
            }
            if (parentNumber >= number) {
                return fail(*parentCell, "rows out of pre-order: the parent " + parentKey + " comes after its child");
            }
        }
        while (!m_path.empty() && m_draft.nodes[static_cast<std::size_t>(m_path.back())].key != parentKey) {
            m_path.pop_back();
        }
        const Span& at = parentCell != nullptr ? *parentCell : keyCell;
        if (m_path.empty()) {
            const bool known = hasKey(parentKey);
            return fail(at, known ? "rows out of pre-order: " + parentKey + " is not an open ancestor of " + key
                                  : "missing parent " + parentKey);
        }
        parent = m_path.back();
        const CScreenNode& up = m_draft.nodes[static_cast<std::size_t>(parent)];
        if (up.kind == ScreenNodeKind::component || up.kind == ScreenNodeKind::file) {
            return fail(at, "a " + std::string(up.kind == ScreenNodeKind::file ? "file" : "component") +
                                " row takes no rows below it");
        }
        if ((role == "(card)" && up.kind != ScreenNodeKind::cardDeck) ||
            (role == "(item)" && up.kind != ScreenNodeKind::list)) {
            return fail(at, role + " below " + parentKey + ", which is no " +
                                (role == "(card)" ? "card deck" : "list"));
        }
        if (m_columns.dotted) {
            // The child after the last one, past the rows a component use dropped.
            std::int64_t expected = 1;
            if (!up.children.empty()) {
                const std::string& last = m_draft.nodes[static_cast<std::size_t>(up.children.back())].key;
                sfrParseInt(last.substr(last.rfind('.') + 1), 0, INT32_MAX, expected);
                ++expected;
            }
            while (isDropped(parentKey + "." + std::to_string(expected))) {
                ++expected;
            }
            const std::string wanted = parentKey + "." + std::to_string(expected);
            if (key != wanted) {
                return fail(keyCell, "rows out of pre-order: " + wanted + " expected, found " + key);
            }
        }
        return true;
    }

    bool readRow(const Row& row)
    {
        const Span& keyCell = row.cells[static_cast<std::size_t>(m_columns.at[cKey])];
        CScreenNode node;
        node.key = keyCell.text;
        node.line = row.line;
        // The kind first: the parent's kind decides the roles below it.
        const Span* kind = cell(row, cKind);
        if (kind == nullptr) {
            return fail(row.cells[static_cast<std::size_t>(m_columns.at[cKind])], "the row has no kind");
        }
        if (!parse(*kind, [&](CellParser& p) { return sfrKind(p, node); })) {
            return false;
        }
        std::int32_t parent = -1;
        if (!place(row, keyCell, parent)) {
            return false;
        }
        node.parent = parent;
        if (const Span* rect = cell(row, cRect)) {
            if (!parse(*rect, [&](CellParser& p) { return sfrRect(p, node.rect); })) {
                return false;
            }
            node.hasRect = true;
        } else if (node.kind != ScreenNodeKind::file) {
            const int at = m_columns.at[cRect];
            return fail(at < 0 ? keyCell : row.cells[static_cast<std::size_t>(at)], "bad rectangle: none given");
        }
        if (const Span* name = cell(row, cName)) {
            if (!parse(*name, [&](CellParser& p) { return sfrNameCell(p, node.baseName, "a base name"); })) {
                return false;
            }
        }
        if (const Span* help = cell(row, cHelp)) {
            if (!parse(*help, [&](CellParser& p) { return sfrNameCell(p, node.help, "a help page"); })) {
                return false;
            }
        }
        if (const Span* card = cell(row, cCard)) {
            node.hasCardValue = true;
            if (!parse(*card, [&](CellParser& p) { return p.cardNumber(node.cardValue) && p.expectEnd(); })) {
                return false;
            }
        }
        if (const Span* model = cell(row, cModel)) {
            if (!parse(*model, [&](CellParser& p) {
                    return p.call(CellParser::Ctx::model, node.model) && p.expectEnd();
                })) {
                return false;
            }
        }
        if (const Span* look = cell(row, cLook)) {
            CScreenLook parsed;
            if (!parse(*look, [&](CellParser& p) { return sfrLook(p, parsed); })) {
                return false;
            }
            node.look = static_cast<std::int32_t>(m_draft.looks.size());
            m_draft.looks.push_back(std::move(parsed));
        }
        if (const Span* actions = cell(row, cActions)) {
            for (const Span& item : sfrSplitItems(*actions)) {
                if (sfrStartsWith(item.text, "but ") || sfrStartsWith(item.text, "drop ")) {
                    if (!sfrUseItem(item, node, m_fault)) {
                        return false;
                    }
                } else if (!parse(item, [&](CellParser& p) { return sfrActionItem(p, node); })) {
                    return false;
                }
            }
        }
        const auto index = static_cast<std::int32_t>(m_draft.nodes.size());
        if (!node.name.empty()) {
            if (!m_draft.nameIndex.emplace(node.name, index).second) {
                return fail(row.line, keyCell.column, "duplicate name '" + node.name + "'");
            }
            m_draft.names.push_back({node.name, index});
        }
        if (node.kind == ScreenNodeKind::file) {
            m_draft.fileNodes.push_back(index);
        }
        if (parent >= 0) {
            m_draft.nodes[static_cast<std::size_t>(parent)].children.push_back(index);
        }
        m_draft.nodes.push_back(std::move(node));
        m_path.push_back(index);
        return true;
    }

    bool resolveRefs()
    {
        for (std::size_t i = 0; i < m_draft.refs.size(); ++i) {
            CScreenRef& ref = m_draft.refs[i];
            if (ref.byName) {
                const auto found = m_draft.nameIndex.find(ref.text);
                ref.node = found == m_draft.nameIndex.end() ? -1 : found->second;
                continue;
            }
            if (m_index.empty()) {
                for (std::size_t n = 0; n < m_draft.nodes.size(); ++n) {
                    m_index.emplace(m_draft.nodes[n].key, static_cast<std::int32_t>(n));
                }
            }
            const auto found = m_index.find(ref.text);
            ref.node = found == m_index.end() ? -1 : found->second;
            if (ref.node < 0) {
                m_fault = {ref.line, ref.column, "no node " + ref.text + " in the table", m_draft.refOfUse[i]};
                return false;
            }
        }
        return true;
    }

    Draft& m_draft;
    Fault& m_fault;
    const std::vector<std::string>& m_dropped;
    Columns m_columns;
    std::vector<std::int32_t> m_path;  // from the root to the last row
    std::unordered_set<std::string> m_keys;  // every row's key: a missing parent or a late one
    std::unordered_map<std::string, std::int32_t> m_index;  // key to node, for the references
};

// ---- Files ---------------------------------------------------------------------------------

// Splits a table row ("| a | b |") into its trimmed cells. A bar inside quotes or written `\|`
// belongs to the cell.
bool sfrSplitRow(const Span& line, Row& row, Fault& fault)
{
    const std::string& s = line.text;
    std::size_t i = s.find('|');
    row.line = line.line;
    bool quoted = false;
    std::size_t start = i + 1;
    for (++i; i < s.size(); ++i) {
        const char c = s[i];
        if (quoted) {
            if (c == '\\' && i + 1 < s.size()) {
                ++i;
            } else if (c == '"') {
                quoted = false;
            }
            continue;
        }
        if (c == '"') {
            quoted = true;
        } else if (c == '\\' && i + 1 < s.size() && s[i + 1] == '|') {
            ++i;
        } else if (c == '|') {
            std::size_t a = start;
            std::size_t b = i;
            while (a < b && (s[a] == ' ' || s[a] == '\t')) {
                ++a;
            }
            while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t')) {
                --b;
            }
            row.cells.push_back({s.substr(a, b - a), line.line, line.columnAt(a), true});
            start = i + 1;
        }
    }
    // Whitespace after the last bar is fine; anything else means the row was cut or is open.
    const bool trailingBlank = s.find_first_not_of(" \t", start) == std::string::npos;
    if (quoted || !trailingBlank || row.cells.empty()) {
        fault = {line.line, line.columnAt(s.size()),
                 quoted ? "the text has no closing quote" : "the row does not end with '|'"};
        return false;
    }
    return true;
}

struct PendingTable {
    bool active = false;
    bool component = false;  // the table of m_draft.components.back()
    bool hasHeader = false;
    bool separatorAllowed = false;
    Row header;
    std::vector<Row> rows;
    std::uint32_t line = 0;
};

class FileReader {
public:
    FileReader(Draft& draft, Fault& fault) : m_draft(draft), m_fault(fault) {}

    bool read(std::string_view text)
    {
        if (text.size() > CScreenFileReader::kMaxFileSize) {
            return fail(0, 0, "the file is larger than " + std::to_string(CScreenFileReader::kMaxFileSize) + " bytes");
        }
        if (text.substr(0, 3) == "\xEF\xBB\xBF") {
            text.remove_prefix(3);
        }
        std::uint32_t number = 0;
        std::size_t pos = 0;
        while (pos < text.size()) {
            std::size_t end = text.find('\n', pos);
            if (end == std::string_view::npos) {
                end = text.size();
            }
            std::string_view line = text.substr(pos, end - pos);
            if (!line.empty() && line.back() == '\r') {
                line.remove_suffix(1);
            }
            ++number;
            if (!readLine(Span{std::string(line), number, 1, true})) {
                return false;
            }
            pos = end + 1;
        }
        if (!endTable(number + 1)) {
            return false;
        }
        if (m_pendingComponent) {
            return fail(m_draft.components.back().line, 0,
                        "the file ends before the table of component " + m_draft.components.back().name);
        }
        return checkHeader();
    }

private:
    bool fail(std::uint32_t line, std::uint32_t column, std::string message)
    {
        m_fault = {line, column, std::move(message)};
        return false;
    }

    bool readLine(const Span& line)
    {
        // Valid UTF-8 throughout; quoted texts are converted when they are read.
        for (std::size_t i = 0; i < line.text.size();) {
            if (static_cast<unsigned char>(line.text[i]) < 0x80) {
                ++i;
                continue;
            }
            std::uint32_t codePoint = 0;
            const std::size_t length = sfrDecodeUtf8(line.text, i, codePoint);
            if (length == 0) {
                return fail(line.line, line.columnAt(i), "malformed UTF-8");
            }
            i += length;
        }
        const std::size_t first = line.text.find_first_not_of(" \t");
        if (first == std::string::npos) {
            return endTable(line.line);
        }
        if (line.text[first] == '#') {
            return true;
        }
        if (line.text[first] == '|') {
            return tableRow(line);
        }
        return endTable(line.line) && headerLine(line);
    }

    bool tableRow(const Span& line)
    {
        Row row;
        if (!sfrSplitRow(line, row, m_fault)) {
            return false;
        }
        if (!m_table.active) {
            if (!m_pendingComponent && m_hasTable) {
                return fail(line.line, 1, "a second table; a file holds one table besides its components'");
            }
            m_table = PendingTable{};
            m_table.active = true;
            m_table.component = m_pendingComponent;
            m_table.line = line.line;
            m_pendingComponent = false;
            m_table.header = std::move(row);
            m_table.hasHeader = true;
            m_table.separatorAllowed = true;
            return true;
        }
        if (m_table.separatorAllowed && sfrAllSeparators(row)) {
            m_table.separatorAllowed = false;
            return true;
        }
        m_table.separatorAllowed = false;
        m_table.rows.push_back(std::move(row));
        return true;
    }

    bool endTable(std::uint32_t line)
    {
        if (!m_table.active) {
            return true;
        }
        PendingTable table = std::move(m_table);
        m_table = PendingTable{};
        if (table.rows.empty()) {
            return fail(line, 0, "the table that starts on line " + std::to_string(table.line) + " has no rows");
        }
        if (table.component) {
            CScreenComponent& component = m_draft.components.back();
            Columns columns;
            if (!sfrColumns(table.header, columns, m_fault)) {
                return false;
            }
            for (const Span& cell : table.header.cells) {
                component.header.push_back(cell.text);
            }
            for (const Row& row : table.rows) {
                CScreenComponentRow stored;
                stored.line = row.line;
                for (const Span& cell : row.cells) {
                    stored.cells.push_back({cell.text, cell.column});
                }
                component.rows.push_back(std::move(stored));
            }
            return true;
        }
        m_hasTable = true;
        static const std::vector<std::string> kNone;
        TableReader reader(m_draft, m_fault, kNone);
        return reader.read(table.header, table.rows);
    }

    bool headerLine(const Span& raw)
    {
        // A '#' outside quotes starts a comment.
        Span line = raw;
        bool quoted = false;
        for (std::size_t i = 0; i < line.text.size(); ++i) {
            if (line.text[i] == '"') {
                quoted = !quoted;
            } else if (line.text[i] == '#' && !quoted) {
                line.text.resize(i);
                break;
            }
        }
        if (m_pendingComponent) {
            return fail(line.line, 1, "component " + m_draft.components.back().name + " has no table");
        }
        CellParser parser(m_draft, line, m_fault);
        if (!parser.lex()) {
            return false;
        }
        const Token keyword = parser.peek();
        if (keyword.type != Tok::word) {
            return parser.fail(keyword, "a keyword expected" + parser.found());
        }
        parser.next();
        const auto once = [&](bool seen) {
            return seen ? parser.fail(keyword, "a second '" + keyword.text + "' line") : true;
        };
        if (keyword.text == "window" || keyword.text == "base") {
            std::string& target = keyword.text == "window" ? m_draft.windowClass : m_draft.base;
            (keyword.text == "window" ? m_windowLine : m_baseLine) = line.line;
            const Token& name = parser.peek();
            if (!once(!target.empty())) {
                return false;
            }
            if (name.type != Tok::word || !sfrIdentifier(name.text, true)) {
                return parser.fail(name, "a class name expected" + parser.found());
            }
            target = name.text;
            parser.next();
            return parser.expectEnd();
        }
        if (keyword.text == "form") {
            if (!once(m_draft.form != ScreenForm::unset)) {
                return false;
            }
            m_formLine = line.line;
            if (parser.isWord("inplace") || parser.isWord("content")) {
                m_draft.form = parser.isWord("inplace") ? ScreenForm::inplace : ScreenForm::content;
                parser.next();
                return parser.expectEnd();
            }
            return parser.fail(parser.peek(), "'inplace' or 'content' expected" + parser.found());
        }
        if (keyword.text == "pictures") {
            const bool table = parser.isWord("table");
            if (!table && !parser.isWord("shared")) {
                return parser.fail(parser.peek(), "'shared' or 'table' expected" + parser.found());
            }
            if (!once(m_draft.picturesShared)) {
                return false;
            }
            if (table && !m_draft.pictures.empty()) {
                return parser.fail(parser.peek(), "'pictures table' must come before the picture lines");
            }
            m_draft.picturesShared = true;
            m_draft.picturesTable = table;
            parser.next();
            return parser.expectEnd();
        }
        if (keyword.text == "picture") {
            return pictureLine(parser);
        }
        if (keyword.text == "look") {
            return lookLine(parser, line);
        }
        if (keyword.text == "component") {
            return componentLine(parser);
        }
        return parser.fail(keyword, "unknown keyword '" + keyword.text + "'");
    }

    bool pictureLine(CellParser& parser)
    {
        CScreenPicture picture;
        picture.line = parser.line();
        const Token& name = parser.peek();
        if (name.type != Tok::word || !sfrPictureName(name.text)) {
            return parser.fail(name, "a picture name expected" + parser.found());
        }
        // A picture table may name a picture twice: each line is one factory of the window.
        if (!m_draft.headerNames.insert("picture " + name.text).second && !m_draft.picturesTable) {
            return parser.fail(name, "picture " + name.text + " listed twice");
        }
        picture.name = name.text;
        parser.next();
        if (parser.isWord("opaque")) {
            if (m_draft.picturesTable) {
                // A shared provider keeps its transparent colour once it has one.
                return parser.fail(parser.peek(), "the pictures of a picture table are transparent");
            }
            picture.transparency = ScreenTransparency::opaque;
            parser.next();
        } else if (parser.isWord("transparent")) {
            parser.next();
            picture.transparency = ScreenTransparency::colour;
            if (!sfrColour(parser, picture.colour)) {
                return false;
            }
            if (picture.colour.r == 255 && picture.colour.g == 255 && picture.colour.b == 255 &&
                picture.colour.a == 0) {
                picture.transparency = ScreenTransparency::white;
            }
        } else if (!parser.atEnd()) {
            return parser.fail(parser.peek(), "'opaque' or 'transparent r,g,b' expected" + parser.found());
        }
        if (!parser.expectEnd()) {
            return false;
        }
        m_draft.pictures.push_back(std::move(picture));
        return true;
    }

    bool lookLine(CellParser& parser, const Span& line)
    {
        const Token& name = parser.peek();
        if (name.type != Tok::word || !sfrStartsWith(name.text, "L:") || !sfrIdentifier(name.text.substr(2), false)) {
            return parser.fail(name, "'L:name' expected" + parser.found());
        }
        const std::string lookName = name.text.substr(2);
        if (!m_draft.headerNames.insert("look " + lookName).second) {
            return parser.fail(name, "look L:" + lookName + " defined twice");
        }
        parser.next();
        if (!parser.isPunct("=")) {
            return parser.fail(parser.peek(), "'=' expected" + parser.found());
        }
        // The look is everything after '=', read as a look cell.
        const std::size_t start = parser.peek().offset + 1;
        Span rest{line.text.substr(start), line.line, line.columnAt(start), true};
        CellParser lookParser(m_draft, rest, m_fault);
        CScreenLook look;
        if (!lookParser.lex() || !sfrLook(lookParser, look)) {
            return false;
        }
        if (look.steps.empty()) {
            return fail(line.line, rest.column, "the look is empty");
        }
        m_draft.namedLooks.push_back({lookName, static_cast<std::int32_t>(m_draft.looks.size()), line.line});
        m_draft.looks.push_back(std::move(look));
        return true;
    }

    bool componentLine(CellParser& parser)
    {
        CScreenComponent component;
        component.line = parser.line();
        const Token& name = parser.peek();
        if (name.type != Tok::word || !sfrIdentifier(name.text, false)) {
            return parser.fail(name, "a component name expected" + parser.found());
        }
        if (!m_draft.headerNames.insert("component " + name.text).second) {
            return parser.fail(name, "component " + name.text + " defined twice");
        }
        component.name = name.text;
        parser.next();
        if (parser.isPunct("(")) {
            parser.next();
            if (!sfrBindings(parser, component.params)) {
                return false;
            }
        }
        if (!parser.expectEnd()) {
            return false;
        }
        m_draft.components.push_back(std::move(component));
        m_pendingComponent = true;
        return true;
    }

    bool checkHeader()
    {
        const bool any = !m_draft.windowClass.empty() || !m_draft.base.empty() || m_draft.form != ScreenForm::unset;
        if (!any) {
            return true;
        }
        const std::uint32_t line = std::max({m_windowLine, m_baseLine, m_formLine});
        if (m_draft.windowClass.empty()) {
            return fail(line, 0, "a 'base' or 'form' line without a 'window' line");
        }
        if (m_draft.base.empty()) {
            return fail(m_windowLine, 0, "the window has no 'base' line");
        }
        if (m_draft.form == ScreenForm::unset) {
            return fail(m_windowLine, 0, "the window has no 'form' line");
        }
        return true;
    }

    Draft& m_draft;
    Fault& m_fault;
    PendingTable m_table;
    bool m_pendingComponent = false;
    bool m_hasTable = false;
    std::uint32_t m_windowLine = 0;
    std::uint32_t m_baseLine = 0;
    std::uint32_t m_formLine = 0;
};

// ---- Component uses ------------------------------------------------------------------------

// Replaces each $NAME of a cell by its binding; false with the fault's column at an unknown one.
bool sfrBind(const std::string& text, const std::vector<CScreenBinding>& bindings, std::string& out,
             std::size_t& badAt)
{
    out.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '$') {
            out += text[i];
            continue;
        }
        std::size_t j = i + 1;
        while (j < text.size() && ((sfrAlpha(text[j]) || sfrDigit(text[j])) || text[j] == '_')) {
            ++j;
        }
        if (j == i + 1) {
            out += '$';  // no parameter name follows: a plain dollar sign
            continue;
        }
        const std::string name = text.substr(i + 1, j - i - 1);
        const auto binding = std::find_if(bindings.begin(), bindings.end(),
                                           [&](const CScreenBinding& b) { return b.name == name; });
        if (binding == bindings.end()) {
            badAt = i;
            return false;
        }
        out += binding->value;
        i = j - 1;
    }
    return true;
}

bool sfrIsBelow(const std::string& key, const std::string& ancestor)
{
    return key == ancestor || (key.size() > ancestor.size() && key.compare(0, ancestor.size(), ancestor) == 0 &&
                               key[ancestor.size()] == '.');
}

// The component's table for one use, read into `draft`. `useFault` is set instead of `fault` for
// faults of the use row itself.
bool sfrReadUse(const CScreenComponent& component, const CScreenNode& use, Draft& draft, Fault& fault,
                bool& faultOfUse)
{
    faultOfUse = true;
    std::vector<CScreenBinding> bindings = component.params;
    for (const auto& arg : use.componentArgs) {
        auto binding = std::find_if(bindings.begin(), bindings.end(),
                                     [&](const CScreenBinding& b) { return b.name == arg.name; });
        if (binding == bindings.end()) {
            fault = {use.line, 0, "component " + component.name + " has no parameter " + arg.name};
            return false;
        }
        binding->value = arg.value;
    }
    Columns columns;
    Row header;
    for (const auto& text : component.header) {
        header.cells.push_back({text, component.line, 1, false});
    }
    header.line = component.line;
    if (!sfrColumns(header, columns, fault)) {
        faultOfUse = false;
        return false;
    }
    const auto keyOf = [&](const CScreenComponentRow& row) {
        return row.cells.size() > static_cast<std::size_t>(columns.at[cKey])
                   ? row.cells[static_cast<std::size_t>(columns.at[cKey])].text
                   : std::string();
    };
    const auto hasKey = [&](const std::string& key) {
        return std::any_of(component.rows.begin(), component.rows.end(),
                           [&](const CScreenComponentRow& row) { return keyOf(row) == key; });
    };
    for (const auto& drop : use.drops) {
        if (!hasKey(drop)) {
            fault = {use.line, 0, "drop " + drop + ": component " + component.name + " has no such row"};
            return false;
        }
        if (!columns.dotted) {
            fault = {use.line, 0, "drop " + drop + ": component " + component.name + " numbers its rows"};
            return false;
        }
    }
    for (const auto& change : use.overrides) {
        const bool dropped = std::any_of(use.drops.begin(), use.drops.end(),
                                         [&](const std::string& d) { return sfrIsBelow(change.key, d); });
        if (!hasKey(change.key) || dropped) {
            fault = {change.line, change.column,
                     "but " + change.key + ": component " + component.name + " has no such row"};
            return false;
        }
        const int column = sfrColumnOf(change.columnName);
        const bool present = std::any_of(component.header.begin(), component.header.end(), [&](const std::string& h) {
            return sfrLower(h) == sfrLower(change.columnName) || (column >= 0 && sfrColumnOf(h) == column);
        });
        if (!present || column == cKey || column == cParent) {
            fault = {change.line, change.column,
                     "but " + change.key + "." + change.columnName + ": no such column to change"};
            return false;
        }
    }
    faultOfUse = false;
    std::vector<Row> rows;
    for (const auto& stored : component.rows) {
        const std::string key = keyOf(stored);
        if (std::any_of(use.drops.begin(), use.drops.end(), [&](const std::string& d) { return sfrIsBelow(key, d); })) {
            continue;
        }
        Row row;
        row.line = stored.line;
        for (std::size_t c = 0; c < stored.cells.size(); ++c) {
            const CScreenComponentCell& source = stored.cells[c];
            std::string text = source.text;
            std::uint32_t line = stored.line;
            std::uint32_t column = source.column;
            bool ofUse = false;
            for (const auto& change : use.overrides) {
                const int wanted = sfrColumnOf(change.columnName);
                const std::string h = c < component.header.size() ? component.header[c] : std::string();
                if (change.key == key &&
                    (sfrLower(h) == sfrLower(change.columnName) || (wanted >= 0 && sfrColumnOf(h) == wanted))) {
                    // The new cell's place is the use's: its faults are told there.
                    text = change.text;
                    line = change.line;
                    column = change.column;
                    ofUse = true;
                }
            }
            std::string bound;
            std::size_t badAt = 0;
            if (!sfrBind(text, bindings, bound, badAt)) {
                const Span at{text, line, column, true, ofUse};
                fault = {line, at.columnAt(badAt), "unknown component parameter in '" + text.substr(badAt) + "'",
                         ofUse};
                return false;
            }
            const bool exact = bound == text;
            row.cells.push_back({std::move(bound), line, column, exact, ofUse});
        }
        rows.push_back(std::move(row));
    }
    if (rows.empty()) {
        faultOfUse = true;
        fault = {use.line, 0, "every row of component " + component.name + " is dropped"};
        return false;
    }
    TableReader reader(draft, fault, use.drops);
    return reader.read(header, rows);
}

} // namespace sfr
} // namespace

// Moves a finished draft into a layout (the layout's fields are the reader's to set).
struct CScreenFileReader::Access {
    static std::unique_ptr<const CScreenLayout> make(sfr::Draft&& draft)
    {
        auto layout = std::make_unique<CScreenLayout>();
        layout->m_file = std::move(draft.file);
        layout->m_windowClass = std::move(draft.windowClass);
        layout->m_base = std::move(draft.base);
        layout->m_form = draft.form;
        layout->m_picturesShared = draft.picturesShared;
        layout->m_picturesTable = draft.picturesTable;
        layout->m_pictures = std::move(draft.pictures);
        layout->m_namedLooks = std::move(draft.namedLooks);
        layout->m_components = std::move(draft.components);
        layout->m_nodes = std::move(draft.nodes);
        layout->m_calls = std::move(draft.calls);
        layout->m_looks = std::move(draft.looks);
        layout->m_lookContents = screenLookContents(layout->m_looks);
        layout->indexNames();
        layout->m_refs = std::move(draft.refs);
        layout->m_names = std::move(draft.names);
        layout->m_fileNodes = std::move(draft.fileNodes);
        return layout;
    }
};

bool CScreenFileReader::listStepsFit(const CScreenLayout& layout, CScreenReadError& error)
{
    const std::vector<CScreenNode>& nodes = layout.nodes();
    for (std::size_t index = 0; index < nodes.size(); ++index) {
        const CScreenNode& list = nodes[index];
        if (list.kind != ScreenNodeKind::list) {
            continue;
        }
        for (const CScreenSetting& setting : list.settings) {
            if (setting.kind != ScreenSettingKind::scrollStep || setting.args.empty()) {
                continue;
            }
            const auto step = static_cast<std::int64_t>(setting.args.front().number);
            const auto rows = std::count_if(nodes.begin(), nodes.end(), [index](const CScreenNode& row) {
                return row.parent == static_cast<std::int32_t>(index);
            });
            if (step > rows) {
                error = {layout.file(), setting.line, setting.column,
                         "scrollStep " + std::to_string(step) + " is larger than the " + std::to_string(rows) +
                             " rows of list " + list.key};
                return false;
            }
        }
    }
    return true;
}

std::string CScreenReadError::text() const
{
    return file + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " + message;
}

CScreenReadResult CScreenFileReader::read(std::string_view text, const std::string& file)
{
    CScreenReadResult result;
    sfr::Draft draft;
    draft.file = file;
    sfr::Fault fault;
    sfr::FileReader reader(draft, fault);
    if (!reader.read(text)) {
        result.error = {file, fault.line, fault.column, fault.message};
        return result;
    }
    // Each component is read once with its defaults, so that a fault in its table shows at load.
    for (const auto& component : draft.components) {
        sfr::Draft trial;
        CScreenNode use;
        use.line = component.line;
        bool faultOfUse = false;
        if (!sfr::sfrReadUse(component, use, trial, fault, faultOfUse)) {
            result.error = {file, fault.line, fault.column, fault.message};
            return result;
        }
    }
    result.layout = Access::make(std::move(draft));
    return result;
}

CScreenReadResult CScreenFileReader::readComponentUse(const CScreenComponent& component, const CScreenNode& use,
                                                      const std::string& file)
{
    return readComponentUse(component, use, file, file);
}

CScreenReadResult CScreenFileReader::readComponentUse(const CScreenComponent& component, const CScreenNode& use,
                                                      const std::string& file, const std::string& useFile)
{
    CScreenReadResult result;
    sfr::Draft draft;
    draft.file = file;
    sfr::Fault fault;
    bool faultOfUse = false;
    if (!sfr::sfrReadUse(component, use, draft, fault, faultOfUse)) {
        result.error = {faultOfUse || fault.ofUse ? useFile : file, fault.line, fault.column, fault.message};
        return result;
    }
    result.layout = Access::make(std::move(draft));
    return result;
}

} // namespace UICTalix0

// NOTE 1: choices of the format.
// - Keys: a `Node` column holds dotted paths (child k of N is N.k, k from 1, consecutive); a
//   `No.` column numbers the rows 1, 2, ... and needs a `Parent` column ("N", "N (card)",
//   "N (item)"; the suffix must match the parent's kind). Either way each row's parent must lie
//   on the path from the root to the row before it, so the rows are the tree's pre-order.
// - Cells are split at `|`; a bar inside a quoted text or written `\|` stays in the cell (looks
//   join their states by it). An actions cell is split at `;` outside quotes, parentheses and
//   braces.
// - `#` starts a comment on a header line (outside quotes) and as the first character of any
//   line; a comment line does not end a table.
// - Quoted texts take `\"` and `\\`; `&#N;` stays as written, for the drawing to resolve.
// - A component's parameters are bound as text: `$P` is replaced by the use's value as written
//   (quotes included), else the default. `but KEY.col=TEXT` replaces a cell of the component's
//   row KEY (the column by its header or the short names node, kind, rect, name, help, card,
//   model, look, actions); TEXT may be wrapped in braces to hold `;`. `drop KEY` removes the row
//   and its subtree; the keys of the rows after it stay as written.
// - The Name column and `base X` give the base name, the Card column and `cardValue v` the card
//   value, `name X` the window-wide name; these are fields of the node, not settings.
