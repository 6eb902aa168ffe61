#include "persistence/PLA/CFileBasedDeviceNodeFactory.h"

#include "framework/BTI/CMutexGuard.h"
#include "messaging/TCSI/assertionFailed.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CRwParamSet.h"
#include "parameters/PARI/CVariant.h"
#include "parameters/PARI/IParameterSet.h"
#include "persistence/FSAI/CFileInfo.h"
#include "persistence/FSAI/IAbstractFactory.h"
#include "persistence/FSAI/IFileEnumerator.h"
#include "persistence/PCC/CCatalogEntry.h"
#include "persistence/PCC/CCatalogFolder.h"
#include "persistence/PLA/EntryFiles.h"
#include "persistence/PLA/IInternalCatalogStorage.h"
#include "persistence/PLA/PLATrace.h"
#include "persistence/SDDI/EntryNames.h"

namespace PLA {

CFileBasedDeviceNodeFactory::CFileBasedDeviceNodeFactory(const SDDI::SharedParamSetPtr& properties,
                                                         IInternalCatalogStorage& storage)
    : CInternalCatalogNodeFactory(properties, storage)
{
}

std::unique_ptr<CInternalCatalogNodeFactory> CFileBasedDeviceNodeFactory::createChildFactory()
{
    auto factory = std::make_unique<CFileBasedDeviceNodeFactory>(getFilter(), getStorage());
    TCSI_ASSERT_AT(factory != nullptr, 100);
    return factory;
}

PCC::CatalogEntryPtr CFileBasedDeviceNodeFactory::createEntry(const std::string& name)
{
    return createEntry(name, PARI::CRwParamSet());
}

PCC::CatalogEntryPtr CFileBasedDeviceNodeFactory::createEntry(const std::string& name,
                                                              const PARI::IParameterSet& properties)
{
    BTI::CMutexGuard lock(getMutex());
    if (!SDDI::checkEntryName(name, "createEntry") || !loadChildren() || !findLoaded(name, NodeKind::any).isNull() ||
        !hasRoomFor(name)) {
        return PCC::CatalogEntryPtr();
    }
    PCC::CatalogEntryPtr entry(new PCC::CCatalogEntry(name, getFolder()));
    TCSI_ASSERT_AT(!entry.isNull(), 56);
    PARI::IParameterSet::Iterator position;
    properties.begin(position);
    while (properties.hasNext(position)) {
        const PARI::ParameterPtr& parameter = position->second;
        ++position;
        if (parameter->getId() != PCC::kPropertyIsReadOnly) {
            entry->setProperty(PARI::ParameterConstPtr(parameter.get()));
            continue;
        }
        const PARI::VariantConstPtr value = parameter->getValue(PARI::CParameter::eTemporaryLayer, true);
        entry->setReadOnly(!value.isNull() && value->isScalar() && value->getBool());
    }
    addChild(PCC::CatalogNodePtr(entry.get()));
    if (!commit()) {
        return PCC::CatalogEntryPtr();
    }
    return entry;
}

void CFileBasedDeviceNodeFactory::dropEntriesWithoutFiles(std::vector<PCC::CatalogFolderPtr>& folders)
{
    FSAI::IAbstractFactory* files = FSAI::IAbstractFactory::getInstance();
    BTI::CMutexGuard lock(getMutex());
    if (files == nullptr || !loadChildren()) {
        clearChildren();
        return;
    }
    const std::string& parent = getStorage().getParentPath();
    std::vector<PCC::CatalogNodePtr> unwritten;
    for (const PCC::CatalogNodePtr& child : PCC::IChildNodeFactory::NodeList(loadedChildren())) {
        if (!child->isEntry()) {
            folders.emplace_back(static_cast<PCC::CCatalogFolder*>(child.get()));
        } else if (!files->exists(entryFilePathOf(entryPathNameOf(parent, *child), child->getNodeName()))) {
            unwritten.push_back(child);
        }
    }
    for (const PCC::CatalogNodePtr& entry : unwritten) {
        g_trace.line(TCSI::kTraceWarning,
                     "listed without its file, from a store that never ended: ", entry->getNodeName());
        removeChild(entry);
    }
    if (!unwritten.empty() && !commit()) {
        g_trace.line(TCSI::kTraceError,
                     "CFileBasedDeviceNodeFactory::dropEntriesWithoutFiles: ", "the list was not stored");
    }
    clearChildren();
}

void CFileBasedDeviceNodeFactory::describeEntry(PCC::CCatalogNode& entry)
{
    FSAI::IAbstractFactory* files = FSAI::IAbstractFactory::getInstance();
    if (files == nullptr) {
        return;
    }
    // The path the entry's reader reads from: the device's parent folder, the entry's folders
    // from the device's root, the entry's name.
    std::string folders;
    entry.getParentPath(folders);
    const std::string& parent = getStorage().getParentPath();
    const std::string path = "V:\\" + (parent.empty() ? folders : parent + "\\" + folders) + "\\" + entry.getNodeName();
    MMU::CRcPtr<FSAI::IFileEnumerator> found;
    files->createEnumerator(found, path);
    if (found.isNull() || !found->hasMoreFiles()) {
        return;
    }
    FSAI::CFileInfo info;
    found->getNextFile(info);
    entry.setSize(static_cast<std::int32_t>(info.size));
}

bool CFileBasedDeviceNodeFactory::removeEntry(const std::string& name)
{
    BTI::CMutexGuard lock(getMutex());
    if (!SDDI::checkEntryName(name, "removeEntry") || !loadChildren()) {
        return false;
    }
    const PCC::CatalogNodePtr entry = findLoaded(name, NodeKind::entry);
    if (!entry.isNull()) {
        // The entry's file in its folder and the copy that reading made (see NOTE 2).
        FSAI::IAbstractFactory* files = FSAI::IAbstractFactory::getInstance();
        const std::string pathName = entryPathNameOf(getStorage().getParentPath(), *entry);
        if (files == nullptr || !files->deleteFile(entryFilePathOf(pathName, name))) {
            g_trace.line(TCSI::kTraceError, "CFileBasedDeviceNodeFactory::removeEntry: ", name + " failed");
        }
        if (files != nullptr) {
            files->deleteFile(entryCopyPathOf(pathName, name));
        }
        removeChild(entry);
    }
    return commit();
}

bool CFileBasedDeviceNodeFactory::renameNode(PCC::CCatalogNode& node, const std::string& name)
{
    BTI::CMutexGuard lock(getMutex());
    const std::string oldName = node.getNodeName();
    FSAI::IAbstractFactory* files = FSAI::IAbstractFactory::getInstance();
    if (!node.isEntry() || !SDDI::checkEntryName(name, "renameEntry") || !loadChildren() ||
        !findLoaded(name, NodeKind::any).isNull() || files == nullptr) {
        return false;
    }
    // The entry's file in its folder moves; an entry that was never written has nothing to move.
    // The destination is never replaced (see NOTE 2).
    const std::string pathName = entryPathNameOf(getStorage().getParentPath(), node);
    const std::string from = entryFilePathOf(pathName, oldName);
    const std::string to = entryFilePathOf(pathName, name);
    const bool moved = files->exists(from);
    if (moved && !files->moveFile(from, to)) {
        return false;
    }
    // A copy under the old name would be read for an entry of that name made later: it goes, and
    // the next read copies the file again.
    files->deleteFile(entryCopyPathOf(pathName, oldName));
    node.setNodeName(name);
    // See NOTE 1.
    const PCC::CatalogNodePtr stored = findLoaded(oldName, NodeKind::entry);
    if (stored.isNull()) {
        return true;
    }
    stored->setNodeName(name);
    if (commit()) {
        return true;
    }
    stored->setNodeName(oldName);
    if (moved) {
        files->moveFile(to, from);
    }
    node.setNodeName(oldName);
    return false;
}

} // namespace PLA

// NOTE 3: a new entry is listed, its folder's list stored, before its file is written: its writer
// needs the listed entry. A process that ends between the two leaves a name listed whose file
// never came, which would load nothing and keep the name from being stored again. The device takes
// such names out at its first request after the start; the factory data's entries and every whole
// store have their files, so nothing that was stored goes.
//
// NOTE 1: The stored list keeps the entry under the name of its file: a rename that changed only
// the file and the node in hand would leave the stored entry naming a file that is gone once the
// list is loaded again. So the stored list follows the rename, and a list that cannot be stored
// moves the file back.
//
// NOTE 2: the names are the client's (a PC names the designs it stores), so the files they reach
// are those of the node's own folder below "V:\" and the node's copy in the copies' folder
// (EntryFiles.h), never a bare name of the working folder: there the file access, which matches
// names without regard to case, deleted and moved the machine's own files ("SEWSTITCHES.OBA" was
// "SewStitches.oba"). A rename onto a name that the folder holds in any case is refused by the
// move, which replaces nothing.
