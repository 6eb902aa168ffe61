// Fuzz target: the XMLENV parser (CXMLENVParser) on its own. The input is parsed from memory, from
// a typed text reader and from a file reader that hands it over in pieces of odd sizes; the three
// trees must be the same, so that no answer depends on where the input's chunks end. The parse is
// repeated with the name of an element of the tree as the stop element, and the tree is searched
// and split as the XMLENV reader does.
#include "fuzz/common/FuzzEnvironment.h"
#include "fuzz/common/FuzzTarget.h"
#include "persistence/FSAI/IReader.h"
#include "serialisation/SERI/CStringBufferReader.h"
#include "serialisation/SERI/CXMLENVElement.h"
#include "serialisation/SERI/CXMLENVParser.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

// A file of the given bytes that answers each read with fewer bytes than asked, in a cycle of
// piece sizes.
class PieceReader : public FSAI::IReader {
public:
    PieceReader(const char* data, std::size_t size) : m_data(data), m_size(size) {}

    std::int32_t tell() override { return static_cast<std::int32_t>(m_position); }
    bool isOk() const override { return m_position < m_size; }
    std::uint32_t read(void* buffer, std::uint32_t length) override
    {
        static constexpr std::size_t kPieces[] = {1, 7, 511, 2, 64, 513, 3};
        const std::size_t piece = kPieces[m_reads++ % std::size(kPieces)];
        const std::size_t count = std::min({static_cast<std::size_t>(length), piece, m_size - m_position});
        if (count != 0) {
            std::memcpy(buffer, m_data + m_position, count);
        }
        m_position += count;
        return static_cast<std::uint32_t>(count);
    }
    void seek(std::int32_t, std::int32_t) override {}

private:
    const char* m_data;
    std::size_t m_size;
    std::size_t m_position = 0;
    std::size_t m_reads = 0;
};

// A text reader in memory that the parser reads in chunks, as any typed reader other than the
// string reader itself: where it leaves its cursor is where the string reader must be left.
class ChunkedStringReader final : public SERI::CStringBufferReader {
public:
    using SERI::CStringBufferReader::CStringBufferReader;
};

// The whole tree as text, walked without recursion: every element's name, text, attributes and
// number of children, in document order.
std::string dump(const SERI::CXMLENVElement* root)
{
    if (root == nullptr) {
        return "(no tree)";
    }
    std::string text;
    std::vector<std::pair<const SERI::CXMLENVElement*, std::size_t>> stack{{root, 0}};
    while (!stack.empty()) {
        auto [element, depth] = stack.back();
        stack.pop_back();
        text += std::to_string(depth) + " <";
        text += element->getName();
        text += ">";
        for (const SERI::CXMLENVAttribute& attribute : element->getAttributes()) {
            text += " [";
            text += attribute.getName();
            text += "=";
            text += attribute.getValue();
            text += "]";
        }
        text += " {";
        text += element->getText();
        text += "} " + std::to_string(element->childCount()) + "\n";
        const auto children = element->getChildren();
        for (auto child = children.rbegin(); child != children.rend(); ++child) {
            stack.emplace_back(*child, depth + 1);
        }
    }
    return text;
}

[[noreturn]] void reportDifference(const char* how, const std::string& expected, const std::string& got)
{
    std::fprintf(stderr, "kvd-fuzz: FINDING: the tree parsed %s differs\n--- from memory:\n%s--- %s:\n%s", how,
                 expected.c_str(), how, got.c_str());
    std::fflush(stderr);
    std::abort();
}

// Searches and splits as the XMLENV reader does: by the names the tree holds and by one it
// does not, consuming what it finds.
void search(SERI::CXMLENVElement& root)
{
    std::vector<std::string> names;
    for (const auto& child : root.getChildren()) {
        names.emplace_back(child->getName());
        if (names.size() == 4) {
            break;
        }
    }
    names.push_back("e");
    names.push_back("no such element");
    for (const std::string& name : names) {
        if (SERI::CXMLENVElement* found = root.findChild(name.c_str(), true)) {
            found->findAttribute("TYPE");
            if (found->childCount() == 0) {
                found->splitText();
            }
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    kvdfuzz::installEnvironment();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const char* text = reinterpret_cast<const char*>(data);
    SERI::CXMLENVParser parser;
    const std::string expected = dump(parser.parse(text, size));

    SERI::CStringBufferReader typed(size != 0 ? text : "", static_cast<std::int32_t>(size));
    const std::string fromTyped = dump(parser.parse(typed));
    if (fromTyped != expected) {
        reportDifference("from the typed reader", expected, fromTyped);
    }
    ChunkedStringReader chunked(size != 0 ? text : "", static_cast<std::int32_t>(size));
    const std::string fromChunks = dump(parser.parse(chunked));
    if (fromChunks != expected) {
        reportDifference("from the typed reader in chunks", expected, fromChunks);
    }
    if (chunked.getCurrentPos() != typed.getCurrentPos()) {
        reportDifference("cursor of the typed reader", std::to_string(chunked.getCurrentPos()) + "\n",
                         std::to_string(typed.getCurrentPos()) + "\n");
    }
    PieceReader pieces(text, size);
    const std::string fromPieces = dump(parser.parse(&pieces));
    if (fromPieces != expected) {
        reportDifference("in odd pieces", expected, fromPieces);
    }

    SERI::CXMLENVElement* root = parser.getRoot();
    if (root == nullptr) {
        return 0;
    }
    // The last child's name: parsing stops once the first element of that name is closed.
    const std::string stop(root->childCount() != 0 ? root->getChildren().back()->getName() : root->getName());
    SERI::CXMLENVParser stopping;
    stopping.setStopElement(stop);
    if (SERI::CXMLENVElement* partial = stopping.parse(text, size)) {
        search(*partial);
    }
    // The reader is left behind the chunk that held the stop element's end.
    SERI::CStringBufferReader stoppedTyped(text, static_cast<std::int32_t>(size));
    ChunkedStringReader stoppedChunked(text, static_cast<std::int32_t>(size));
    const std::string stoppedInPlace = dump(stopping.parse(stoppedTyped));
    const std::string stoppedInChunks = dump(stopping.parse(stoppedChunked));
    if (stoppedInChunks != stoppedInPlace || stoppedChunked.getCurrentPos() != stoppedTyped.getCurrentPos()) {
        reportDifference("up to the stop element in chunks",
                         stoppedInPlace + std::to_string(stoppedTyped.getCurrentPos()),
                         stoppedInChunks + std::to_string(stoppedChunked.getCurrentPos()));
    }
    search(*root);
    return 0;
}
