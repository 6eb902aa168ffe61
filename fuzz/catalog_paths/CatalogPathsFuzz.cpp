// Fuzz target: path lookup in a catalog tree (PCC::CCatalogFolder::findNode), which serves paths
// that the PC and scripts name, and the walker's search by name. The input is one path. A node
// found must be the one the path names: a folder only for the whole path, an entry for a path that
// names it or continues below it; the walker finds only an entry of exactly that name.
#include "fuzz/common/FuzzEnvironment.h"
#include "fuzz/common/FuzzTarget.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CVariant.h"
#include "persistence/PCC/CCatalogEntry.h"
#include "persistence/PCC/CCatalogFolder.h"
#include "persistence/PCC/CCatalogWalker.h"
#include "persistence/PCC/IChildNodeFactory.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// Children in memory, as a device's factory holds what it read.
class CFixedFactory : public PCC::IChildNodeFactory {
public:
    PCC::CatalogEntryPtr createEntry(const std::string& name, const PARI::IParameterSet&) override
    {
        return createEntry(name);
    }
    PCC::CatalogEntryPtr createEntry(const std::string& name) override
    {
        PCC::CatalogEntryPtr entry(new PCC::CCatalogEntry(name, getFolder()));
        m_children.emplace_back(entry.get());
        return entry;
    }
    PCC::CatalogFolderPtr createFolder(const std::string& name) override
    {
        PCC::CatalogFolderPtr folder(new PCC::CCatalogFolder(name, getFolder(), std::make_unique<CFixedFactory>()));
        m_children.emplace_back(folder.get());
        return folder;
    }
    const NodeList& getChildren() override { return m_children; }
    void clearChildren() override
    {
        NodeList children;
        children.swap(m_children);
    }
    bool removeEntry(const std::string&) override { return false; }
    bool removeFolder(const std::string&) override { return false; }
    bool commit() override { return true; }

private:
    NodeList m_children;
};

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

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    kvdfuzz::installEnvironment();
    g_root = PCC::CatalogFolderPtr(new PCC::CCatalogFolder("V:", nullptr, std::make_unique<CFixedFactory>()));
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
    PCC::CCatalogWalker walker;
    const PARI::ParameterPtr name(new PARI::CParameter(PCC::kPropertyNodeName, PARI::VariantPtr(new PARI::CVariant(path))));
    const PCC::CatalogNodeConstPtr match = walker.findNode(g_root.get(), *name);
    if (!match.isNull() && (!match->isEntry() || match->getNodeName() != path)) {
        kvdfuzz::reportFinding("the walker finds another node", path, match->getNodeName());
    }
    return 0;
}
