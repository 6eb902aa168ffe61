// The screen-file reader's tables: the columns a header row names and the rows that become the
// layout's nodes, each row's parent found from its key, with the references between the cells
// resolved once the table is read.
#include "ui/UICTalix0/ScreenFileParsing.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace UICTalix0::sfr {

// ---- Tables --------------------------------------------------------------------------------

std::string sfrLower(std::string text)
{
    // The cast to unsigned char is needed because plain char may be signed, and std::tolower has
    // undefined behaviour for negative values other than EOF, which bytes of 0x80 and above would
    // become.
    for (char& c : text) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

int sfrColumnOf(const std::string& header, bool* dotted)
{
    std::string h;
    // Backticks are dropped wherever they stand, so a header written as code still matches. Spaces
    // are kept, so the comparison below needs the rest of the text to fit exactly.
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
        {"node", cKey},        {"no.", cKey},         {"no", cKey},
        {"parent", cParent},   {"kind", cKind},       {"class", cKind},
        {"rect", cRect},       {"x, y, w, h", cRect}, {"x,y,w,h", cRect},
        {"name", cName},       {"help", cHelp},       {"card", cCard},
        {"model", cModel},     {"look", cLook},       {"actions and settings", cActions},
        {"actions", cActions}, {"binding", cActions}, {"settings", cActions},
    };
    for (const auto& alias : kAliases) {
        if (h == alias.text) {
            // `dotted` is written only for a key column; for other headers the caller's value
            // stays as it was. "Node" means keys like 1.2.3, "No" and "No." mean plain running
            // numbers.
            if (dotted != nullptr && alias.column == cKey) {
                *dotted = h == "node";
            }
            return alias.column;
        }
    }
    return -1;
}

// Expects `columns` fresh, with -1 in each place, because a place already filled counts as a
// repeated column. On failure it may be partly filled.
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
        // Aliases share one place, so a header with both "Kind" and "Class" is refused just like
        // one with "Kind" twice.
        if (columns.at[column] >= 0) {
            fault = {header.line, cell.column, "column '" + cell.text + "' given twice"};
            return false;
        }
        columns.at[column] = static_cast<int>(i);
        if (column == cKey) {
            columns.dotted = dotted;
        }
    }
    // Only the key and the kind are demanded here. Other absent columns stay at -1, and cell()
    // later treats them like empty cells.
    const char* missing = columns.at[cKey] < 0 ? "Node or No." : columns.at[cKind] < 0 ? "Kind" : nullptr;
    if (missing != nullptr) {
        fault = {header.line, 0, std::string("the table has no ") + missing + " column"};
        return false;
    }
    return true;
}

bool sfrAllSeparators(const Row& row)
{
    // Accepts the rule under a header, such as "---" or ":--:". A dash is required, so a cell of
    // colons or spaces alone does not count. A row without cells gives true, as all_of does on an
    // empty range.
    return std::all_of(row.cells.begin(), row.cells.end(), [](const Span& cell) {
        return !cell.text.empty() && cell.text.find_first_not_of("-: ") == std::string::npos &&
               cell.text.find('-') != std::string::npos;
    });
}

namespace {

std::string sfrParentKey(const std::string& key)
{
    // The parent is what stands before the last dot: "1.2.3" gives "1.2", and "1" gives an empty
    // string, which place() takes as a root key.
    const std::size_t dot = key.rfind('.');
    return dot == std::string::npos ? std::string() : key.substr(0, dot);
}

// Reads one table in a single forward pass. m_path holds the open ancestors, so a row's parent is
// found by closing branches instead of searching the nodes. Nodes refer to each other by index
// into the draft, since the vector moves its elements as it grows. After a failure the draft may
// hold looks, calls and references of a row that never became a node.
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
        // All keys are gathered before any row is placed, so that place() can tell a parent that
        // is nowhere in the table from one that merely stands in the wrong spot. Cell counts are
        // not checked yet, hence the bounds test.
        for (const Row& row : rows) {
            const auto at = static_cast<std::size_t>(m_columns.at[cKey]);
            if (at < row.cells.size()) {
                m_keys.insert(row.cells[at].text);
            }
        }
        for (const Row& row : rows) {
            // cell() and readRow() index a row by the header's column positions without a test of
            // their own; they rest on this equality.
            if (row.cells.size() != header.cells.size()) {
                return fail(row.line, row.cells.empty() ? 0 : row.cells.back().column,
                            "the row has " + std::to_string(row.cells.size()) + " cells, the header " +
                                std::to_string(header.cells.size()));
            }
            // Tested before the row is added: with kMaxNodes at 100000, the row that would become
            // node 100001 fails.
            if (m_draft.nodes.size() >= kMaxNodes) {
                return fail(row.line, 0, "too many rows");
            }
            if (!readRow(row)) {
                return false;
            }
        }
        // References wait until the last row is in, so a cell may point at a node further down the
        // table.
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

    // Null stands for both an absent column and an empty cell, so callers that report a place must
    // look at m_columns to tell them apart. The pointer goes into `row`.
    const Span* cell(const Row& row, Col column) const
    {
        const int at = m_columns.at[column];
        return at < 0 || row.cells[static_cast<std::size_t>(at)].text.empty()
                   ? nullptr
                   : &row.cells[static_cast<std::size_t>(at)];
    }

    // The parser keeps a reference to `span`, which therefore has to live until `fn` returns. What
    // `fn` adds to the draft's calls or references stays there even if it then fails.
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
        std::string role; // "(card)" or "(item)" as written
        if (parentCell != nullptr) {
            const std::string& text = parentCell->text;
            // Splits at the first space or parenthesis: "7 (card)" and "7(card)" both give the key
            // "7" and the role "(card)". Without either character find_first_of returns npos, and
            // substr takes the whole text as the key.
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
        // The test is on the draft and not on the row's position, so the draft has to come in
        // without nodes for the first row to become the root. The root's key may be any that
        // sfrNodeKey accepts.
        if (m_draft.nodes.empty()) {
            if (parentCell != nullptr) {
                return fail(*parentCell, "missing parent " + parentKey + ": the first row is the root");
            }
            parent = -1;
            return true;
        }
        // With dotted keys the key alone decides the parent; a Parent cell may only confirm it or
        // add a role. With running numbers the Parent cell is the sole source.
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
            // hasKey also knows rows further down, so for row 4 a parent 9 that exists later gets
            // the ordering message below, and one that exists nowhere is called missing.
            if (!hasKey(parentKey)) {
                return fail(*parentCell, "missing parent " + parentKey);
            }
            if (parentNumber >= number) {
                return fail(*parentCell, "rows out of pre-order: the parent " + parentKey + " comes after its child");
            }
        }
        // Closes branches until the parent is on top. With 1, 1.2 and 1.2.1 open, a row 1.3 closes
        // 1.2.1 and 1.2 and stops at 1. A closed row can take no more children, which keeps the
        // nodes in pre-order. Each row is pushed and popped at most once, so the whole table costs
        // linear time.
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
        // A reference into the node vector; it holds only because nothing is added to the nodes
        // before place() returns.
        const CScreenNode& up = m_draft.nodes[static_cast<std::size_t>(parent)];
        if (up.kind == ScreenNodeKind::component || up.kind == ScreenNodeKind::file) {
            return fail(at, "a " + std::string(up.kind == ScreenNodeKind::file ? "file" : "component") +
                                " row takes no rows below it");
        }
        // The role is checked only when written: a row below a card deck that leaves out "(card)"
        // passes.
        if ((role == "(card)" && up.kind != ScreenNodeKind::cardDeck) ||
            (role == "(item)" && up.kind != ScreenNodeKind::list)) {
            return fail(at,
                        role + " below " + parentKey + ", which is no " + (role == "(card)" ? "card deck" : "list"));
        }
        if (m_columns.dotted) {
            // The child after the last one, past the rows a component use dropped.
            std::int64_t expected = 1;
            // Counts on from the last child's own number, not from the number of children, because
            // dropped rows leave gaps. After a last child 2.3 the next is 2.4.
            if (!up.children.empty()) {
                const std::string& last = m_draft.nodes[static_cast<std::size_t>(up.children.back())].key;
                sfrParseInt(last.substr(last.rfind('.') + 1), 0, INT32_MAX, expected);
                ++expected;
            }
            // If 2.4 was dropped, 2.5 is expected instead. A dropped key is thus never accepted
            // here, so `rows` has to arrive without the dropped rows. Tables with running numbers
            // do not consult the list.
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
            // An empty cell is reported at its own place; without a Rect column there is no such
            // cell, so the key cell serves. Only `file` rows may go without a rectangle.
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
            // The call records go into the draft's calls, and node.model receives the index of
            // this one.
            if (!parse(*model,
                       [&](CellParser& p) { return p.call(CellParser::Ctx::model, node.model) && p.expectEnd(); })) {
                return false;
            }
        }
        if (const Span* look = cell(row, cLook)) {
            CScreenLook parsed;
            if (!parse(*look, [&](CellParser& p) { return sfrLook(p, parsed); })) {
                return false;
            }
            // The index is taken before the push, so it is the place the look is about to get.
            node.look = static_cast<std::int32_t>(m_draft.looks.size());
            m_draft.looks.push_back(std::move(parsed));
        }
        if (const Span* actions = cell(row, cActions)) {
            for (const Span& item : sfrSplitItems(*actions)) {
                // The trailing space keeps longer words that merely begin with "but" or "drop" out
                // of this branch. These items go to sfrUseItem as raw text, without being split
                // into tokens here.
                if (sfrStartsWith(item.text, "but ") || sfrStartsWith(item.text, "drop ")) {
                    if (!sfrUseItem(item, node, m_fault)) {
                        return false;
                    }
                } else if (!parse(item, [&](CellParser& p) { return sfrActionItem(p, node); })) {
                    return false;
                }
            }
        }
        // The place the node will have after the push_back below; no node may be added in between,
        // or the name, the file list and the parent's children would point at the wrong one.
        const auto index = static_cast<std::int32_t>(m_draft.nodes.size());
        if (!node.name.empty()) {
            // emplace leaves an existing entry alone and reports false, so a name belongs to one
            // node in the whole draft.
            if (!m_draft.nameIndex.emplace(node.name, index).second) {
                return fail(row.line, keyCell.column, "duplicate name '" + node.name + "'");
            }
            m_draft.names.push_back({node.name, index});
        }
        if (node.kind == ScreenNodeKind::file) {
            m_draft.fileNodes.push_back(index);
        }
        // Children are appended in table order; place() relies on the last one being the latest
        // sibling.
        if (parent >= 0) {
            m_draft.nodes[static_cast<std::size_t>(parent)].children.push_back(index);
        }
        m_draft.nodes.push_back(std::move(node));
        // Rows without children are pushed too; the next row's search for its parent removes them.
        m_path.push_back(index);
        return true;
    }

    // The two kinds of reference end differently: an unknown name is left at -1 without a fault,
    // while an unknown key stops the read.
    bool resolveRefs()
    {
        for (std::size_t i = 0; i < m_draft.refs.size(); ++i) {
            CScreenRef& ref = m_draft.refs[i];
            if (ref.byName) {
                const auto found = m_draft.nameIndex.find(ref.text);
                ref.node = found == m_draft.nameIndex.end() ? -1 : found->second;
                continue;
            }
            // Built at the first reference by key, so a table without such references does not pay
            // for the map. By now the nodes are complete and their indexes final.
            if (m_index.empty()) {
                for (std::size_t n = 0; n < m_draft.nodes.size(); ++n) {
                    m_index.emplace(m_draft.nodes[n].key, static_cast<std::int32_t>(n));
                }
            }
            const auto found = m_index.find(ref.text);
            ref.node = found == m_index.end() ? -1 : found->second;
            if (ref.node < 0) {
                // refOfUse runs parallel to refs, so the same index tells whether the reported
                // place lies in the file of the component's use.
                m_fault = {ref.line, ref.column, "no node " + ref.text + " in the table", m_draft.refOfUse[i]};
                return false;
            }
        }
        return true;
    }

    Draft& m_draft;
    Fault& m_fault;
    // Held by reference like the draft and the fault, so the caller's list must outlive the
    // reader.
    const std::vector<std::string>& m_dropped;
    Columns m_columns;
    std::vector<std::int32_t> m_path;                      // from the root to the last row
    std::unordered_set<std::string> m_keys;                // every row's key: a missing parent or a late one
    std::unordered_map<std::string, std::int32_t> m_index; // key to node, for the references
};

} // namespace

bool sfrReadTable(Draft& draft, Fault& fault, const std::vector<std::string>& dropped, const Row& header,
                  const std::vector<Row>& rows)
{
    // A new reader for each table: the columns, open path and key sets start empty and must not
    // carry over from another one.
    TableReader reader(draft, fault, dropped);
    return reader.read(header, rows);
}

} // namespace UICTalix0::sfr
