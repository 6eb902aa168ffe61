// Fuzz target: path lookup in a catalog tree (PCC::CCatalogFolder::findNode), which serves paths
// that the PC and scripts name, the storage devices' finder (SDD::CCatalogEntryFinder), and the
// walker's search by name. The input is one path. A node found must be the one the path names: a
// folder only for the whole path, an entry for a path that names it or continues below it; the
// finder, whose separators are "/" and "\", finds only what the whole path names (a folder also
// with one separator after it) and never steps through "." or ".."; the walker finds only an
// entry of exactly that name.
#include "fuzz/common/FuzzEnvironment.h"
#include "fuzz/common/FuzzTarget.h"
#include "fuzz/common/InMemoryNodeFactory.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CVariant.h"
#include "persistence/PCC/CCatalogEntry.h"
#include "persistence/PCC/CCatalogFolder.h"
#include "persistence/PCC/CCatalogWalker.h"
#include "persistence/SDD/CCatalogEntryFinder.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// Lives to the process's end: nodes are never released while the process exits.
PCC::CatalogFolderPtr& g_root = *new PCC::CatalogFolderPtr;

PCC::IChildNodeFactory& factoryOf(const PCC::CatalogFolderPtr& folder)
{
    return *folder->getFactory();
}

// The node's path below the root, its names joined by "/".
std::string pathOf(const PCC::CCatalogNode& node)
{
    std::string path = node.getNodeName();
    for (PCC::CatalogFolderPtr folder = node.getParent(); folder.get() != g_root.get(); folder = folder->getParent()) {
        path = folder->getNodeName() + "/" + path;
    }
    return path;
}

// The names that a finder's path walks: split at every "/" or "\\", a last empty name (a separator
// at the end) dropped; none for the empty path.
std::vector<std::string> namesOfPath(const std::string& path)
{
    std::vector<std::string> names;
    if (path.empty()) {
        return names;
    }
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = path.find_first_of("/\\", start);
        names.push_back(path.substr(start, end - start));
        if (end == std::string::npos) {
            break;
        }
        start = end + 1;
    }
    if (names.size() > 1 && names.back().empty()) {
        names.pop_back();
    }
    return names;
}

// The names of the node's folders below the root and its own; none for the root.
std::vector<std::string> namesOfNode(const PCC::CCatalogNode& node)
{
    std::vector<std::string> names;
    if (&node == g_root.get()) {
        return names;
    }
    names.push_back(node.getNodeName());
    for (PCC::CatalogFolderPtr folder = node.getParent(); folder.get() != g_root.get(); folder = folder->getParent()) {
        names.insert(names.begin(), folder->getNodeName());
    }
    return names;
}

// The finder finds only the node that the whole path names; no tree name is "." or "..", so a
// path that steps with them finds nothing.
void checkFinder(const std::string& path)
{
    const std::vector<std::string> names = namesOfPath(path);
    SDD::CCatalogEntryFinder finder;
    const PCC::CatalogEntryPtr entry = finder.findEntry(g_root, path);
    if (!entry.isNull() && namesOfNode(*entry) != names) {
        kvdfuzz::reportFinding("the finder finds another entry", path, pathOf(*entry));
    }
    const PCC::CatalogFolderPtr folder = finder.findFolder(g_root, path);
    if (!folder.isNull() && namesOfNode(*folder) != names) {
        kvdfuzz::reportFinding("the finder finds another folder", path, folder->getNodeName());
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    kvdfuzz::installEnvironment();
    g_root =
        PCC::CatalogFolderPtr(new PCC::CCatalogFolder("V:", nullptr, std::make_unique<kvdfuzz::InMemoryNodeFactory>()));
    PCC::CatalogFolderPtr scripts = factoryOf(g_root).createFolder("Scripts");
    factoryOf(scripts).createEntry("Enter.xml");
    PCC::CatalogFolderPtr deeper = factoryOf(scripts).createFolder("Deeper");
    factoryOf(deeper).createEntry("Last.xml");
    factoryOf(deeper).createFolder("");
    factoryOf(g_root).createEntry("notes.txt");
    factoryOf(g_root).createEntry("");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string path(reinterpret_cast<const char*>(data), size);
    const PCC::CatalogNodePtr found = g_root->findNode(path);
    if (!found.isNull()) {
        const std::string named = pathOf(*found);
        const bool whole = named == path;
        const bool below = path.compare(0, named.size() + 1, named + "/") == 0;
        if (!whole && !(found->isEntry() && below)) {
            kvdfuzz::reportFinding("the path finds another node", path, named);
        }
    }
    checkFinder(path);
    PCC::CCatalogWalker walker;
    const PARI::ParameterPtr name(
        new PARI::CParameter(PCC::kPropertyNodeName, PARI::VariantPtr(new PARI::CVariant(path))));
    const PCC::CatalogNodeConstPtr match = walker.findNode(g_root.get(), *name);
    if (!match.isNull() && (!match->isEntry() || match->getNodeName() != path)) {
        kvdfuzz::reportFinding("the walker finds another node", path, match->getNodeName());
    }
    return 0;
}
