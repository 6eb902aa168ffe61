/*
 * Adds and removes the entries of an archive-based device's folder and keeps a new entry paired
 * with an object id of the class named after the folder. Creating and removing hold the factory's
 * mutex from the first check to the final commit, and load the child list before looking a name up
 * in it. Creating records the assigned id in the entry; removing reads it back to delete the
 * stored object.
 */
#include "persistence/PLA/CArchiveBasedDeviceNodeFactory.h"

#include "framework/BTI/CMutexGuard.h"
#include "messaging/TCSI/assertionFailed.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CRwParamSet.h"
#include "parameters/PARI/CVariant.h"
#include "parameters/PARI/IParameterSet.h"
#include "persistence/PCC/CCatalogEntry.h"
#include "persistence/PCC/CCatalogFolder.h"
#include "persistence/PLA/ArchiveEntries.h"
#include "persistence/PLA/CStorageHandler.h"
#include "persistence/PLA/PLATrace.h"
#include "persistence/SDDI/EntryNames.h"

namespace PLA {

CArchiveBasedDeviceNodeFactory::CArchiveBasedDeviceNodeFactory(const SDDI::SharedParamSetPtr& properties,
                                                               IInternalCatalogStorage& storage)
    : CInternalCatalogNodeFactory(properties, storage)
{
}

std::unique_ptr<CInternalCatalogNodeFactory> CArchiveBasedDeviceNodeFactory::createChildFactory()
{
    auto factory = std::make_unique<CArchiveBasedDeviceNodeFactory>(getFilter(), getStorage());
    TCSI_ASSERT_AT(factory != nullptr, 112);
    return factory;
}

PCC::CatalogEntryPtr CArchiveBasedDeviceNodeFactory::createEntry(const std::string& name)
{
    return createEntry(name, PARI::CRwParamSet());
}

PCC::CatalogEntryPtr CArchiveBasedDeviceNodeFactory::createEntry(const std::string& name,
                                                                 const PARI::IParameterSet& properties)
{
    BTI::CMutexGuard lock(getMutex());
    // The lookup needs the loaded list, so loadChildren() runs before it. All these checks come
    // before the id is assigned, so a refused name uses up no object id. NodeKind::any lets a
    // folder of the same name block the entry too.
    if (!SDDI::checkEntryName(name, "createEntry") || !loadChildren() || !findLoaded(name, NodeKind::any).isNull() ||
        !hasRoomFor(name)) {
        return PCC::CatalogEntryPtr();
    }
    const std::uint16_t id = getStorageHandler().assignNewObjectId(getFolderName());
    if (id == 0) {
        return PCC::CatalogEntryPtr();
    }
    PCC::CatalogEntryPtr entry(new PCC::CCatalogEntry(name, getFolder()));
    TCSI_ASSERT_AT(!entry.isNull(), 71);
    // The 16-bit id is widened to a signed 32-bit value, so even 65535 stays positive.
    PARI::ParameterConstPtr objectId(
        new PARI::CParameter(kPropertyObjectId, PARI::VariantPtr(new PARI::CVariant(static_cast<std::int32_t>(id)))));
    TCSI_ASSERT_AT(!objectId.isNull(), 76);
    entry->setProperty(objectId);
    PARI::IParameterSet::Iterator position;
    properties.begin(position);
    while (properties.hasNext(position)) {
        const PARI::ParameterPtr& parameter = position->second;
        ++position;
        TCSI_ASSERT_AT(!parameter.isNull(), 84);
        // A set taken from another entry may carry that entry's id, say 7. If 12 was assigned
        // here, copying the 7 would make two entries share one stored object.
        if (parameter->getId() != kPropertyObjectId) {
            entry->setProperty(PARI::ParameterConstPtr(parameter.get()));
        }
    }
    addChild(PCC::CatalogNodePtr(entry.get()));
    if (!commit()) {
        return PCC::CatalogEntryPtr();
    }
    return entry;
}

bool CArchiveBasedDeviceNodeFactory::removeEntry(const std::string& name)
{
    BTI::CMutexGuard lock(getMutex());
    if (!SDDI::checkEntryName(name, "removeEntry") || !loadChildren()) {
        return false;
    }
    const PCC::CatalogNodePtr entry = findLoaded(name, NodeKind::entry);
    if (!entry.isNull()) {
        const std::uint16_t id = archiveObjectIdOf(*entry);
        if (id == 0) {
            return false;
        }
        if (!getStorageHandler().deleteObjectAndWait(getFolderName(), id)) {
            g_trace.line(TCSI::kTraceError, "CArchiveBasedDeviceNodeFactory::removeEntry: ", name + " failed");
        }
        removeChild(entry);
    }
    // A name without an entry also gets here: the list is unchanged and the result is that of
    // commit().
    return commit();
}

} // namespace PLA
