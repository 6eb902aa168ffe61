#pragma once
// Package-internal: what the parts of the screen-file reader share. The reader's limits and its
// fault record, a piece of a line with its columns, the tokens of a cell and the numbers they
// spell, the draft a file is read into, the cell parser with the cell forms built on it, and the
// table forms. Nothing outside the screen-file reader (CScreenFileReader.cpp and the
// ScreenFile*.cpp beside it) includes this header. Stateless functions; any thread.
#include "ui/UICTalix0/CScreenLayout.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace UICTalix0::sfr {

constexpr int kMaxDepth = 16; // nesting of calls, e.g. inc(inc(M,1),1)
constexpr std::size_t kMaxNodes = 100000;
constexpr std::size_t kMaxUseChanges = 1000; // `but` and `drop` items of one component row

struct Fault {
    std::uint32_t line = 0;
    std::uint32_t column = 0;
    std::string message;
    bool ofUse = false; // the place lies in the file of a component's use (a `but` cell)
};

// ---- Text positions ------------------------------------------------------------------------

// A piece of one line: its text and the column of its first character. `exact` is false when
// the text was rewritten ($P bound), so that offsets no longer map onto the line.
struct Span {
    std::string text;
    std::uint32_t line = 0;
    std::uint32_t column = 1;
    bool exact = true;
    bool ofUse = false; // a cell a component's use gave (`but`): its place is in the use's file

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
std::size_t sfrDecodeUtf8(std::string_view text, std::size_t i, std::uint32_t& codePoint);

// ---- Tokens --------------------------------------------------------------------------------

enum class Tok : std::uint8_t { end, word, number, text, punct, arrow };

struct Token {
    Tok type = Tok::end;
    std::string text; // word, number (as written), text (ISO 8859-1), punct
    std::size_t offset = 0;
};

// ASCII only, and without the locale: names in screen files are ASCII.
inline bool sfrDigit(char c)
{
    return c >= '0' && c <= '9';
}
inline bool sfrAlpha(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
inline bool sfrWordStart(char c)
{
    return sfrAlpha(c) || c == '_';
}

// Splits a span into tokens. Words take letters, digits, '_', '-', and ':' or '.' when a word
// character follows (P:NAME, UICUtil::CUIModelParams, x0.5). Numbers: -?digits(.digits)* or 0x..
// (a dotted node key lexes as one number). Texts are quoted, with \" and \\, and become ISO
// 8859-1 bytes.
bool sfrLex(const Span& span, std::vector<Token>& out, Fault& fault);

// ---- Numbers -------------------------------------------------------------------------------

bool sfrParseDouble(const std::string& text, double& value);
bool sfrParseInt(const std::string& text, std::int64_t low, std::int64_t high, std::int64_t& value);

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
    std::unordered_set<std::string> headerNames; // "picture X", "look X", "component X"
    std::vector<bool> refOfUse;                  // beside refs: written in a cell a component's use gave
};

// ---- The cell parser -----------------------------------------------------------------------

// Parses the tokens of one cell (or one item of an actions cell) into the layout under
// construction.
class CellParser {
public:
    CellParser(Draft& draft, const Span& span, Fault& fault) : m_draft(draft), m_span(span), m_fault(fault) {}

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
    std::string found() const { return atEnd() ? " at the end of the cell" : ", found '" + peek().text + "'"; }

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
bool sfrIdentifier(const std::string& text, bool allowScope);
bool sfrStartsWith(const std::string& text, const char* prefix);

// ---- Looks ---------------------------------------------------------------------------------

bool sfrPictureName(const std::string& word);

// r,g,b[/a]
bool sfrColour(CellParser& parser, CScreenColour& colour);

// A whole look cell (or a `look L:x = ...` line) into `look`.
bool sfrLook(CellParser& parser, CScreenLook& look);

// ---- Kind, rectangle, small cells ----------------------------------------------------------

// `NAME=value, ...` up to the closing parenthesis, values kept as written (they replace $NAME in
// a component's cells). The parser stands after '('.
bool sfrBindings(CellParser& parser, std::vector<CScreenBinding>& bindings);
bool sfrKind(CellParser& parser, CScreenNode& node);
bool sfrRect(CellParser& parser, CScreenRect& rect);

// A name or help cell: a quoted text or one bare word.
bool sfrNameCell(CellParser& parser, std::string& out, const char* what);

// ---- Actions and settings ------------------------------------------------------------------

// One `;`-separated item of an actions cell, already known not to be `but` or `drop`.
bool sfrActionItem(CellParser& parser, CScreenNode& node);

// Splits a cell at the `;` that lie outside quotes, parentheses and braces; empty items are left
// out.
std::vector<Span> sfrSplitItems(const Span& cell);
bool sfrNodeKey(const std::string& key, bool dotted);

// `but KEY.col=TEXT` and `drop KEY` of a component row.
bool sfrUseItem(const Span& item, CScreenNode& node, Fault& fault);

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
std::string sfrLower(std::string text);

// The column a header names; -1 for none. `dotted` tells Node from No.
int sfrColumnOf(const std::string& header, bool* dotted = nullptr);
bool sfrColumns(const Row& header, Columns& columns, Fault& fault);
bool sfrAllSeparators(const Row& row);

// Reads a table (its header and rows, `dropped` naming the rows a component's use drops) into the
// draft; false with the fault.
bool sfrReadTable(Draft& draft, Fault& fault, const std::vector<std::string>& dropped, const Row& header,
                  const std::vector<Row>& rows);

} // namespace UICTalix0::sfr
