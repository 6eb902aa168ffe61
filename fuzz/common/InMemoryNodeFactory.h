#pragma once
// A child-node factory that keeps its children in memory, as a device's factory holds what it
// read: for targets that build a catalog tree of their own. The tree is its own medium, so the
// children stay when a walker drops the loaded ones (it could not read them again); nothing is
// removed. With renames on, a node takes its new name in memory; otherwise renaming fails, as the
// factory interface answers by default. Thread: the one that builds and walks the tree.
#include "persistence/PCC/CCatalogEntry.h"
#include "persistence/PCC/CCatalogFolder.h"
#include "persistence/PCC/IChildNodeFactory.h"

#include <memory>
#include <string>

namespace kvdfuzz {

class InMemoryNodeFactory : public PCC::IChildNodeFactory {
public:
    explicit InMemoryNodeFactory(bool renames = false) : m_renames(renames) {}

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
        PCC::CatalogFolderPtr folder(
            new PCC::CCatalogFolder(name, getFolder(), std::make_unique<InMemoryNodeFactory>(m_renames)));
        m_children.emplace_back(folder.get());
        return folder;
    }
    const NodeList& getChildren() override { return m_children; }
    void clearChildren() override {}
    bool removeEntry(const std::string&) override { return false; }
    bool removeFolder(const std::string&) override { return false; }
    bool renameNode(PCC::CCatalogNode& node, const std::string& name) override
    {
        if (!m_renames) {
            return PCC::IChildNodeFactory::renameNode(node, name);
        }
        node.setNodeName(name);
        return true;
    }
    bool commit() override { return true; }
    // Lets the tree go (the nodes hold their folders through child links).
    void release() { m_children.clear(); }

private:
    bool m_renames;
    NodeList m_children;
};

} // namespace kvdfuzz
