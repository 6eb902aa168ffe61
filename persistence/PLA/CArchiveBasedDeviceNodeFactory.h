#pragma once
// The child-node factory of an archive-based internal device, whose entries are stored objects
// of the class named after the entry's folder: creating an entry assigns the object id that its
// writer will store under (KVD_PERSISTENT_OBJECT_ID), removing one deletes the object. Entries
// are not renamed. Thread and ownership as the base.
#include "persistence/PLA/CInternalCatalogNodeFactory.h"

namespace PLA {

class CArchiveBasedDeviceNodeFactory : public CInternalCatalogNodeFactory {
public:
    // Archive-based devices filter nothing: properties is usually empty.
    CArchiveBasedDeviceNodeFactory(const SDDI::SharedParamSetPtr& properties, IInternalCatalogStorage& storage);

    // Every parameter of the set but KVD_PERSISTENT_OBJECT_ID becomes a property. Null when the
    // name is refused or taken, the list cannot be loaded, no object id can be assigned, or the
    // class catalog or the list could not be stored.
    PCC::CatalogEntryPtr createEntry(const std::string& name, const PARI::IParameterSet& properties) override;
    PCC::CatalogEntryPtr createEntry(const std::string& name) override;
    // Deletes the entry's object (a failure is traced) and the entry; the result of storing the
    // list. False without a change for an entry without object id; false when the name is
    // refused or the list cannot be loaded.
    bool removeEntry(const std::string& name) override;

    std::unique_ptr<CInternalCatalogNodeFactory> createChildFactory() override;
};

} // namespace PLA
