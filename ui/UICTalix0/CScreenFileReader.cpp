#include "ui/UICTalix0/CScreenFileReader.h"

#include "ui/UICTalix0/ScreenFileParsing.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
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
//
// The parts of the reader: ScreenFileTokens.cpp (positions, tokens, numbers),
// ScreenFileCellParser.cpp (models and actions), ScreenFileCells.cpp (looks, kinds, actions cells),
// ScreenFileTables.cpp (tables), and this file (the file's lines and a component's use).

namespace UICTalix0 {
namespace sfr {

// ---- Files ---------------------------------------------------------------------------------

namespace {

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
    bool component = false; // the table of m_draft.components.back()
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
        return sfrReadTable(m_draft, m_fault, kNone, table.header, table.rows);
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

} // namespace

// ---- Component uses ------------------------------------------------------------------------

namespace {

// Replaces each $NAME of a cell by its binding; false with the fault's column at an unknown one.
bool sfrBind(const std::string& text, const std::vector<CScreenBinding>& bindings, std::string& out, std::size_t& badAt)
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
            out += '$'; // no parameter name follows: a plain dollar sign
            continue;
        }
        const std::string name = text.substr(i + 1, j - i - 1);
        const auto binding =
            std::find_if(bindings.begin(), bindings.end(), [&](const CScreenBinding& b) { return b.name == name; });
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
bool sfrReadUse(const CScreenComponent& component, const CScreenNode& use, Draft& draft, Fault& fault, bool& faultOfUse)
{
    faultOfUse = true;
    std::vector<CScreenBinding> bindings = component.params;
    for (const auto& arg : use.componentArgs) {
        auto binding =
            std::find_if(bindings.begin(), bindings.end(), [&](const CScreenBinding& b) { return b.name == arg.name; });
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
    return sfrReadTable(draft, fault, use.drops, header, rows);
}

} // namespace

} // namespace sfr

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
