// Fuzz target: a screen file (data/screens/<window>/*.scr) through the screen-file reader, and
// each component use the file holds through the component reader.
//
// Input: the file's text, byte for byte.
//
// Checks: no sanitizer report and no assertion; a refusal names the file and a line within the
// text; a layout is a tree in pre-order whose every index (parent, children, model, look, calls,
// references, names, file rows) lies in range; reading is deterministic.
#include "fuzz/common/FuzzEnvironment.h"
#include "fuzz/common/FuzzTarget.h"
#include "ui/UICTalix0/CScreenFileReader.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

using namespace UICTalix0;

// An index of -1 stands for "none" and passes when optional is true; other negative values fail.
// With size 3, the indexes 0 to 2 pass and 3 fails; with size 0, nothing but an optional -1
// passes.
bool sfzInRange(std::int32_t index, std::size_t size, bool optional)
{
    return (optional && index == -1) || (index >= 0 && static_cast<std::size_t>(index) < size);
}

// self is the index of the call that owns the arguments, or -1 when a node's setting owns them. A
// call may use just calls stored before it: call 4 may take 0 to 3, but not 4 itself or 5. This
// rules out cycles and lets one forward pass meet each argument before its user.
void sfzCheckArgs(const CScreenLayout& layout, const std::vector<CScreenArg>& args, std::int32_t self)
{
    for (const auto& arg : args) {
        if (arg.type == CScreenArg::Type::call &&
            (!sfzInRange(arg.index, layout.calls().size(), false) || (self >= 0 && arg.index >= self))) {
            kvdfuzz::reportFinding("a call argument out of range or not stored before its user");
        }
        // A node argument indexes refs(), not nodes(); the node behind the reference is checked in
        // sfzCheckLayout.
        if (arg.type == CScreenArg::Type::node && !sfzInRange(arg.index, layout.refs().size(), false)) {
            kvdfuzz::reportFinding("a node argument out of range");
        }
    }
}

void sfzCheckLayout(const CScreenLayout& layout)
{
    const auto& nodes = layout.nodes();
    const std::size_t n = nodes.size();
    for (std::size_t i = 0; i < n; ++i) {
        const CScreenNode& node = nodes[i];
        const auto self = static_cast<std::int32_t>(i);
        // Node 0 is the one root, and it alone has parent -1. Any other node needs a parent stored
        // before it: for node 3, parents 0 to 2 pass, while 3 and -1 are reported.
        if ((i == 0) != (node.parent == -1) || node.parent >= self || !sfzInRange(node.parent, n, true)) {
            kvdfuzz::reportFinding("node " + node.key + " has a parent out of pre-order");
        }
        if (node.parent >= 0) {
            // Checks the link from the child's side, and the loop over children below checks it
            // from the parent's side. Counting, rather than searching, also catches a child listed
            // twice.
            const auto& siblings = nodes[static_cast<std::size_t>(node.parent)].children;
            if (std::count(siblings.begin(), siblings.end(), self) != 1) {
                kvdfuzz::reportFinding("node " + node.key + " is not once among its parent's children");
            }
        }
        // Starting at the node's own index makes the first child come after its parent; each
        // further child must then have a greater index than the last. For node 2, children 3 and 5
        // pass, while 5 and 3, or 3 twice, are reported.
        std::int32_t previous = self;
        for (std::int32_t child : node.children) {
            // The range test must stand before the lookup of the child's parent, which indexes
            // nodes with the same value.
            if (child <= previous || !sfzInRange(child, n, false) ||
                nodes[static_cast<std::size_t>(child)].parent != self) {
                kvdfuzz::reportFinding("node " + node.key + " has children out of order");
            }
            previous = child;
        }
        // A node may have no model and no look, so -1 is accepted for both; the action calls below
        // must exist.
        if (!sfzInRange(node.model, layout.calls().size(), true) ||
            !sfzInRange(node.look, layout.looks().size(), true)) {
            kvdfuzz::reportFinding("node " + node.key + " has a model or look out of range");
        }
        for (const auto& action : node.actions) {
            if (!sfzInRange(action.call, layout.calls().size(), false)) {
                kvdfuzz::reportFinding("an action out of range");
            }
        }
        for (const auto& setting : node.settings) {
            // A setting is not itself a call, so -1 switches off the rule that arguments come
            // before their user.
            sfzCheckArgs(layout, setting.args, -1);
        }
    }
    for (std::size_t i = 0; i < layout.calls().size(); ++i) {
        sfzCheckArgs(layout, layout.calls()[i].args, static_cast<std::int32_t>(i));
    }
    for (const auto& ref : layout.refs()) {
        // A reference may stay without a node (-1) when it is marked byName; otherwise it must
        // lead to one.
        if (!sfzInRange(ref.node, n, true) || (!ref.byName && ref.node < 0)) {
            kvdfuzz::reportFinding("reference " + ref.text + " is not resolved");
        }
    }
    for (const auto& name : layout.names()) {
        if (!sfzInRange(name.node, n, false) || nodes[static_cast<std::size_t>(name.node)].name != name.name) {
            kvdfuzz::reportFinding("name " + name.name + " names another node");
        }
    }
    for (std::int32_t file : layout.fileNodes()) {
        if (!sfzInRange(file, n, false) || nodes[static_cast<std::size_t>(file)].kind != ScreenNodeKind::file) {
            kvdfuzz::reportFinding("a file row out of range");
        }
    }
    for (const auto& look : layout.namedLooks()) {
        if (!sfzInRange(look.look, layout.looks().size(), false)) {
            kvdfuzz::reportFinding("look " + look.name + " out of range");
        }
    }
}

// The line limit is the count of newlines plus 2: "a\nb" has one newline and two lines, and lines
// up to 3 are accepted, so an error reported just past the end still passes.
void sfzCheckRefusal(const CScreenReadResult& result, std::string_view text, const std::string& file)
{
    const auto lines = static_cast<std::uint32_t>(std::count(text.begin(), text.end(), '\n')) + 2;
    if (result.error.file != file || result.error.line > lines || result.error.message.empty()) {
        kvdfuzz::reportFinding("a refusal that does not say where: " + result.error.text());
    }
}

} // namespace

// libFuzzer calls this once, before the first input.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    kvdfuzz::installEnvironment();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string file = "CUIWinFuzz/fuzz.scr";
    const CScreenReadResult result = CScreenFileReader::read(text, file);
    const CScreenReadResult again = CScreenFileReader::read(text, file);
    // Success is compared first, so when the node counts are reached both results are known to
    // agree, and testing one is enough before both layouts are dereferenced.
    if (static_cast<bool>(result) != static_cast<bool>(again) || result.error.text() != again.error.text() ||
        (result && result.layout->nodes().size() != again.layout->nodes().size())) {
        kvdfuzz::reportFinding("two readings of one text differ");
    }
    // Most byte strings are no valid screen file, so a refusal is a normal outcome, as long as it
    // says where it arose.
    if (!result) {
        sfzCheckRefusal(result, text, file);
        return 0;
    }
    const CScreenLayout& layout = *result.layout;
    sfzCheckLayout(layout);
    // Each use of a component of this file, as the library would expand it.
    for (const auto& node : layout.nodes()) {
        if (node.kind != ScreenNodeKind::component) {
            continue;
        }
        const CScreenComponent* component = layout.findComponent(node.ref);
        // A use whose component this file does not define cannot be expanded here and is passed
        // over.
        if (component == nullptr) {
            continue;
        }
        const CScreenReadResult use = CScreenFileReader::readComponentUse(*component, node, file, "use.scr");
        if (use) {
            // Two file names went into the expansion, so a refusal may name either; an expansion
            // that succeeds must meet the same rules as a whole file.
            sfzCheckLayout(*use.layout);
        } else if (use.error.file != file && use.error.file != "use.scr") {
            kvdfuzz::reportFinding("a component refusal names no file: " + use.error.text());
        }
    }
    return 0;
}
