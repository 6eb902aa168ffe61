#pragma once
// The child-node factory of a folder of an internal device (or of the device's top list, which
// has no folder): it loads the folder's child list on demand as one stored object of the class
// named after the device (CChildNodeLoader), filters and numbers the list for its users, and
// stores it again after every change. Folder creation and removal live here; the kinds of device
// add their entries. Every operation holds the factory's re-entrant mutex, blocking persistence
// requests included, so no operation may run on the storage handler's thread.
// Owned by its folder, or by its device for the top list.
#include "persistence/PCC/IChildNodeFactory.h"
#include "persistence/SDDI/SddiFwd.h"
#include "serialisation/SERI/IComplexTypeFactory.h"

#include <memory>
#include <string>

namespace PLA {

class CChildNodeLoader;
class CStorageHandler;
class IInternalCatalogStorage;

class CInternalCatalogNodeFactory : public PCC::IChildNodeFactory, public SERI::IComplexTypeFactory {
public:
    ~CInternalCatalogNodeFactory() override;

    // Null when the name is refused, a child of that name exists, the list cannot be loaded, the
    // folder is full (hasRoomFor), or the new folder's list or this list could not be stored (see
    // NOTE 1).
    PCC::CatalogFolderPtr createFolder(const std::string& name) override;
    // Loads the list when it is stale; entries that lack a property of the filter are left out,
    // and every node listed carries its position from 1 (KVD_CATALOG_NODE_INDEX). A list that
    // cannot be loaded stays empty and is reported as a data error.
    const NodeList& getChildren() override;
    // Releases the children; the next use loads the list again.
    void clearChildren() override;
    // Removes the first folder of that name with its stored list; false when the list cannot be
    // loaded, or a store or the deletion failed.
    bool removeFolder(const std::string& name) override;
    // Stores the list; the next use loads it again.
    bool commit() override;

    // SERI::IComplexTypeFactory: the nodes of a list being read, "CatalogFolder" (with a child
    // factory of this kind) or "CatalogEntry"; null, with an Error trace, for any other name.
    std::unique_ptr<SERI::IComplexType> create(const char* typeName) override;

    // A new factory of the same kind for a new folder, sharing the filter and the device.
    virtual std::unique_ptr<CInternalCatalogNodeFactory> createChildFactory() = 0;

protected:
    // Takes a reference on the filter when there is one.
    CInternalCatalogNodeFactory(const SDDI::SharedParamSetPtr& properties, IInternalCatalogStorage& storage);

    // Releases the children and loads the stored list unfiltered; the result of the load.
    bool loadChildren();
    // Completes an entry of a freshly loaded list with what the stored list does not keep; the
    // kinds of device whose entries are files give it its file's size. Nothing by default.
    virtual void describeEntry(PCC::CCatalogNode& entry);
    enum class NodeKind { any, entry, folder };
    // The first loaded child of that name (exact) and kind, or empty.
    PCC::CatalogNodePtr findLoaded(const std::string& name, NodeKind kind) const;
    // The list as loadChildren left it, unfiltered and undescribed.
    const NodeList& loadedChildren() const { return m_children; }
    // Adds the node to the loaded list (one reference).
    void addChild(const PCC::CatalogNodePtr& node);
    // False, with an Error trace naming the new child, when the loaded list holds the most
    // children a folder takes (PCC::CCatalogFolder::kMaxChildren).
    bool hasRoomFor(const std::string& name) const;
    // Releases the node and takes it out of the loaded list.
    void removeChild(const PCC::CatalogNodePtr& node);
    // The name of the folder served (which must exist, assertion).
    const std::string& getFolderName() const;
    IInternalCatalogStorage& getStorage() const { return m_storage; }
    CStorageHandler& getStorageHandler() const;
    const SDDI::SharedParamSetPtr& getFilter() const { return m_properties; }

private:
    // The loader's object id: the folder's, or the device's level for the top list.
    void setLoaderId();
    void refresh();
    void reportNotLoaded() const;

    bool m_stale = true;
    // Whether a list read with more nodes than a folder takes was reported (once per factory).
    bool m_reportedCut = false;
    NodeList m_children;
    SDDI::SharedParamSetPtr m_properties;
    std::unique_ptr<CChildNodeLoader> m_loader;
    IInternalCatalogStorage& m_storage;
};

} // namespace PLA
