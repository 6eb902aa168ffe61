#pragma once
// Fills and changes the children of one folder of a catalog tree and supplies the properties of
// its nodes on demand; a storage device implements it for the way it stores its contents. The
// folder owns its factory. The factory's re-entrant mutex guards the folder: the tree holds it
// for every operation on the children, and implementations lock it in their own operations.
// The tree calls updateProperty, getChildren, clearChildren and setFolder; the storage devices
// call the rest.
#include "framework/BTI/CMutex.h"
#include "persistence/PCC/PccFwd.h"

#include <cstdint>
#include <string>
#include <vector>

namespace PARI {
class CRwParamSet;
class IParameterSet;
} // namespace PARI

namespace PCC {

class IChildNodeFactory {
public:
    using NodeList = std::vector<CatalogNodePtr>;

    IChildNodeFactory() = default;
    IChildNodeFactory(const IChildNodeFactory&) = delete;
    IChildNodeFactory& operator=(const IChildNodeFactory&) = delete;
    virtual ~IChildNodeFactory() = default;

    // Puts the property id (kAllProperties: every property the device knows) of node into
    // properties, the node's own set. Does nothing by default.
    virtual void updateProperty(const CCatalogNode& node, PARI::CRwParamSet& properties, std::int32_t id);
    // Each creates the node, adds it to the children and answers it; empty on failure.
    virtual CatalogEntryPtr createEntry(const std::string& name, const PARI::IParameterSet& properties) = 0;
    virtual CatalogEntryPtr createEntry(const std::string& name) = 0;
    // The new folder has a factory of its own.
    virtual CatalogFolderPtr createFolder(const std::string& name) = 0;
    // The children, each held with one reference; an implementation may rebuild the list here
    // when its stored contents changed. Called with the mutex held.
    virtual const NodeList& getChildren() = 0;
    // Releases every child and empties the list.
    virtual void clearChildren() = 0;
    virtual bool removeEntry(const std::string& name) = 0;
    virtual bool removeFolder(const std::string& name) = 0;
    // False by default: the device cannot rename.
    virtual bool renameNode(CCatalogNode& node, const std::string& name);
    // The folder this factory serves, which becomes the parent of the nodes it creates.
    virtual void setFolder(CCatalogFolder* folder) { m_folder = folder; }
    // Makes the changes lasting (writes the device's catalog where it keeps one).
    virtual bool commit() = 0;

    BTI::CMutex& getMutex() const { return m_mutex; }
    CCatalogFolder* getFolder() const { return m_folder; }

private:
    mutable BTI::CMutex m_mutex;
    CCatalogFolder* m_folder = nullptr;
};

} // namespace PCC
