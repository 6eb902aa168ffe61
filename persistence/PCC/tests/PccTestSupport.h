/*
 * Trees start with makeRoot, and factoryOf gets a folder's factory back so that a test can add or
 * remove children through it. Each folder has its own CMemoryFactory with its own child list, and
 * createFolder repeats this one level down. Changes to a list are made under the mutex from
 * getMutex(). longProperty and stringProperty build the parameters that tests set on nodes or put
 * into supplied.
 */
#pragma once
// A child-node factory that keeps its children in memory, as the storage devices' factories do
// with what they read: enough to build trees for the catalog-tree tests. It counts the property
// requests it answers and the factories alive, so that tests see on-demand fetching and that
// every folder (which owns its factory) went.
#include "framework/BTI/CMutexGuard.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CRwParamSet.h"
#include "parameters/PARI/CVariant.h"
#include "persistence/PCC/CCatalogEntry.h"
#include "persistence/PCC/CCatalogFolder.h"
#include "persistence/PCC/IChildNodeFactory.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>

namespace pcctest {

// Inline gives all sources that include this header the same counter; it is atomic because
// factories may come and go on several threads.
inline std::atomic<int> g_factoriesAlive{0};

class CMemoryFactory : public PCC::IChildNodeFactory {
public:
    CMemoryFactory() { ++g_factoriesAlive; }
    ~CMemoryFactory() override { --g_factoriesAlive; }

    // Properties that updateProperty supplies, by node name and id.
    std::map<std::pair<std::string, std::int32_t>, PARI::ParameterPtr> supplied;
    // Counts calls, including those that find nothing to supply. It is written under the mutex but
    // is a plain int, so read it while no other thread requests properties.
    int updateRequests = 0;

    void updateProperty(const PCC::CCatalogNode& node, PARI::CRwParamSet& properties, std::int32_t id) override
    {
        BTI::CMutexGuard lock(getMutex());
        ++updateRequests;
        for (const auto& [key, parameter] : supplied) {
            if (key.first == node.getNodeName() && (id == PCC::kAllProperties || id == key.second)) {
                properties.addParameter(parameter);
            }
        }
    }
    PCC::CatalogEntryPtr createEntry(const std::string& name, const PARI::IParameterSet& properties) override
    {
        // The overload below locks and lists the entry, so no lock is taken here. The entry then
        // takes ownership of a new set built from the given one.
        PCC::CatalogEntryPtr entry = createEntry(name);
        entry->setPropertySet(std::make_unique<PARI::CRwParamSet>(properties));
        return entry;
    }
    PCC::CatalogEntryPtr createEntry(const std::string& name) override
    {
        BTI::CMutexGuard lock(getMutex());
        PCC::CatalogEntryPtr entry(new PCC::CCatalogEntry(name, getFolder()));
        // Names are not checked for duplicates: a second entry of the same name is listed too, and
        // removeEntry takes out the first one only.
        m_children.emplace_back(entry.get());
        return entry;
    }
    PCC::CatalogFolderPtr createFolder(const std::string& name) override
    {
        BTI::CMutexGuard lock(getMutex());
        PCC::CatalogFolderPtr folder(new PCC::CCatalogFolder(name, getFolder(), std::make_unique<CMemoryFactory>()));
        m_children.emplace_back(folder.get());
        return folder;
    }
    // Returns the live list without locking, so a caller that shares the tree must hold the mutex
    // while it iterates.
    const NodeList& getChildren() override { return m_children; }
    void clearChildren() override
    {
        // Declared before the lock and so destroyed after it: the old children are released once
        // the mutex is free again.
        NodeList children;
        BTI::CMutexGuard lock(getMutex());
        children.swap(m_children);
    }
    bool removeEntry(const std::string& name) override { return remove(name, true); }
    bool removeFolder(const std::string& name) override { return remove(name, false); }
    bool commit() override { return true; }

private:
    bool remove(const std::string& name, bool entry)
    {
        BTI::CMutexGuard lock(getMutex());
        auto found = std::find_if(m_children.begin(), m_children.end(), [&](const PCC::CatalogNodePtr& child) {
            // An entry and a folder may have the same name, so the kind is compared as well.
            return child->getNodeName() == name && child->isEntry() == entry;
        });
        if (found == m_children.end()) {
            return false;
        }
        m_children.erase(found);
        return true;
    }

    NodeList m_children;
};

inline PCC::CatalogFolderPtr makeRoot(const std::string& name)
{
    return PCC::CatalogFolderPtr(new PCC::CCatalogFolder(name, nullptr, std::make_unique<CMemoryFactory>()));
}

inline CMemoryFactory& factoryOf(const PCC::CatalogFolderPtr& folder)
{
    // The cast is unchecked, so the folder must come from makeRoot or from createFolder of this
    // factory.
    return static_cast<CMemoryFactory&>(*folder->getFactory());
}

inline PARI::ParameterPtr longProperty(std::uint16_t id, std::int32_t value)
{
    return PARI::ParameterPtr(new PARI::CParameter(id, PARI::VariantPtr(new PARI::CVariant(value))));
}

inline PARI::ParameterPtr stringProperty(std::uint16_t id, const std::string& value)
{
    return PARI::ParameterPtr(new PARI::CParameter(id, PARI::VariantPtr(new PARI::CVariant(value))));
}

} // namespace pcctest
