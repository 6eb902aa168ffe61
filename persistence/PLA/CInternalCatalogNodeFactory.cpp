/*
 * Keeps one child list in memory that serves two ends: as read from storage it is the basis for
 * changes, and filtered and numbered it is what getChildren answers. The stale flag keeps the two
 * apart: loadChildren and commit leave it set, so the next getChildren reads the stored list
 * again, and only getChildren clears it. A change to the folders therefore runs as load, look up,
 * alter, commit under one hold of the mutex. The loader works on this same list, so commit writes
 * what it holds at that moment.
 */
#include "persistence/PLA/CInternalCatalogNodeFactory.h"

#include "framework/BTI/CMutexGuard.h"
#include "messaging/TCSI/assertionFailed.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CVariant.h"
#include "persistence/PCC/CCatalogEntry.h"
#include "persistence/PCC/CCatalogFolder.h"
#include "persistence/PLA/CChildNodeLoader.h"
#include "persistence/PLA/CStorageHandler.h"
#include "persistence/PLA/IInternalCatalogStorage.h"
#include "persistence/PLA/PLATrace.h"
#include "persistence/SDDI/CSharedParamSet.h"
#include "persistence/SDDI/EntryNames.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

namespace PLA {

// Members are initialised in the order of their declaration, so m_storage is not bound yet when
// the loader is made; the device name has to come from the parameter.
CInternalCatalogNodeFactory::CInternalCatalogNodeFactory(const SDDI::SharedParamSetPtr& properties,
                                                         IInternalCatalogStorage& storage)
    : m_properties(properties), m_loader(std::make_unique<CChildNodeLoader>(m_children, this, storage.getDeviceName())),
      m_storage(storage)
{
}

CInternalCatalogNodeFactory::~CInternalCatalogNodeFactory()
{
    clearChildren();
}

const std::string& CInternalCatalogNodeFactory::getFolderName() const
{
    TCSI_ASSERT_AT(getFolder() != nullptr, 181);
    return getFolder()->getNodeName();
}

CStorageHandler& CInternalCatalogNodeFactory::getStorageHandler() const
{
    CStorageHandler* handler = m_storage.getStorageHandler();
    TCSI_ASSERT_AT(handler != nullptr, 197);
    return *handler;
}

// The nodes start with an empty name, which reading the stored list has to fill in. A null type
// name is treated like an unknown one.
std::unique_ptr<SERI::IComplexType> CInternalCatalogNodeFactory::create(const char* typeName)
{
    const char* name = typeName != nullptr ? typeName : "";
    if (std::strcmp(name, "CatalogFolder") == 0) {
        return std::unique_ptr<SERI::IComplexType>(new PCC::CCatalogFolder("", getFolder(), createChildFactory()));
    }
    if (std::strcmp(name, "CatalogEntry") == 0) {
        return std::unique_ptr<SERI::IComplexType>(new PCC::CCatalogEntry("", getFolder()));
    }
    g_trace.line(TCSI::kTraceError, "CInternalCatalogNodeFactory failed to create Instance. Unknown calssName ", name);
    return nullptr;
}

void CInternalCatalogNodeFactory::clearChildren()
{
    NodeList released;
    {
        BTI::CMutexGuard lock(getMutex());
        released.swap(m_children);
        m_stale = true;
    }
    // The nodes go here, outside the lock: a folder that goes deletes its own factory.
}

void CInternalCatalogNodeFactory::setLoaderId()
{
    const std::int32_t id = getFolder() != nullptr ? getFolder()->getObjectId() : m_storage.getLevel();
    // The id must fit the 16 bits of a stored object id, and 0 stands for none, so the cast below
    // loses nothing.
    TCSI_ASSERT_AT(id > 0 && id <= 0xFFFF, 226);
    m_loader->setObjectId(static_cast<std::uint16_t>(id));
}

bool CInternalCatalogNodeFactory::loadChildren()
{
    BTI::CMutexGuard lock(getMutex());
    clearChildren();
    setLoaderId();
    const bool loaded = getStorageHandler().loadObject(*m_loader, m_storage.getDeviceName().c_str());
    if (m_loader->getDroppedOnRead() != 0 && !m_reportedCut) {
        m_reportedCut = true;
        const std::string limit = std::to_string(PCC::CCatalogFolder::kMaxChildren);
        reportDataError("The folder " +
                        (getFolder() != nullptr ? getFolder()->getNodeName() : m_storage.getDeviceName()) +
                        " holds more than " + limit + " entries: only the first " + limit + " are listed");
    }
    return loaded;
}

// The reference answered is to the live list, not a copy: a later load, change or clearChildren
// alters what the caller sees through it.
const PCC::IChildNodeFactory::NodeList& CInternalCatalogNodeFactory::getChildren()
{
    BTI::CMutexGuard lock(getMutex());
    if (!m_stale) {
        return m_children;
    }
    const bool loaded = loadChildren();
    m_stale = false;
    if (loaded) {
        refresh();
    } else {
        clearChildren();
        // clearChildren has just set the flag again. Resetting it makes the empty list count as
        // current, so a failing load is not repeated and reported on every call, but only after
        // something marks the list stale.
        m_stale = false;
        reportNotLoaded();
    }
    return m_children;
}

void CInternalCatalogNodeFactory::describeEntry(PCC::CCatalogNode&) {}

const std::string& IInternalCatalogStorage::getParentPath() const
{
    static const std::string none;
    return none;
}

void CInternalCatalogNodeFactory::refresh()
{
    NodeList kept;
    kept.reserve(m_children.size());
    for (const PCC::CatalogNodePtr& node : m_children) {
        // The filter applies to entries only; folders stay listed whatever it asks for.
        if (node->isEntry() && !m_properties.isNull() && !node->matches(*m_properties)) {
            continue;
        }
        if (node->isEntry()) {
            describeEntry(*node);
        }
        // Positions count the nodes kept, not those stored: of a folder, an entry filtered out and
        // a second entry, the last gets 2, not 3.
        const auto index = static_cast<std::int32_t>(kept.size() + 1);
        node->setProperty(PARI::ParameterConstPtr(
            new PARI::CParameter(PCC::kPropertyNodeIndex, PARI::VariantPtr(new PARI::CVariant(index)))));
        kept.push_back(node);
    }
    m_children.swap(kept);
}

void CInternalCatalogNodeFactory::reportNotLoaded() const
{
    const std::string text =
        getFolder() != nullptr ? "Catalog " + getFolder()->getNodeName() + " was not loaded" : "Catalog was not loaded";
    reportDataError(text);
}

bool CInternalCatalogNodeFactory::commit()
{
    BTI::CMutexGuard lock(getMutex());
    // A factory that has loaded nothing yet, such as that of a new folder, has no loader id before
    // its first store.
    if (m_loader->getObjectId() == 0) {
        setLoaderId();
    }
    const bool stored = getStorageHandler().storeObjectAndWait(*m_loader);
    // Set after a failed store too, so that changes which did not reach the storage are dropped by
    // the next load.
    m_stale = true;
    return stored;
}

PCC::CatalogNodePtr CInternalCatalogNodeFactory::findLoaded(const std::string& name, NodeKind kind) const
{
    for (const PCC::CatalogNodePtr& child : m_children) {
        const bool kindMatches = kind == NodeKind::any || (kind == NodeKind::entry) == child->isEntry();
        if (kindMatches && child->getNodeName() == name) {
            return child;
        }
    }
    return PCC::CatalogNodePtr();
}

void CInternalCatalogNodeFactory::addChild(const PCC::CatalogNodePtr& node)
{
    m_children.push_back(node);
}

bool CInternalCatalogNodeFactory::hasRoomFor(const std::string& name) const
{
    if (m_children.size() < PCC::CCatalogFolder::kMaxChildren) {
        return true;
    }
    g_trace.line(
        TCSI::kTraceError,
        ("The folder holds " + std::to_string(PCC::CCatalogFolder::kMaxChildren) + " entries, no more: ").c_str(),
        m_storage.getDeviceName() + "\\" + name);
    return false;
}

void CInternalCatalogNodeFactory::removeChild(const PCC::CatalogNodePtr& node)
{
    m_children.erase(std::remove_if(m_children.begin(), m_children.end(),
                                    [&node](const PCC::CatalogNodePtr& child) { return child.get() == node.get(); }),
                     m_children.end());
}

PCC::CatalogFolderPtr CInternalCatalogNodeFactory::createFolder(const std::string& name)
{
    BTI::CMutexGuard lock(getMutex());
    // The load must precede the lookup: the list in memory may be filtered, which would hide a
    // name already taken and make the commit below store the list without the hidden entries.
    if (!SDDI::checkEntryName(name, "createFolder") || !loadChildren() || !findLoaded(name, NodeKind::any).isNull() ||
        !hasRoomFor(name)) {
        return PCC::CatalogFolderPtr();
    }
    std::unique_ptr<CInternalCatalogNodeFactory> childFactory = createChildFactory();
    const std::uint16_t id = getStorageHandler().assignNewObjectId(m_storage.getDeviceName());
    if (id == 0) {
        return PCC::CatalogFolderPtr();
    }
    PCC::CatalogFolderPtr folder(new PCC::CCatalogFolder(name, getFolder(), std::move(childFactory)));
    TCSI_ASSERT_AT(!folder.isNull(), 91);
    // The id must be set before the commit below, where the child's factory takes its loader id
    // from its folder.
    folder->setObjectId(id);
    // See NOTE 1.
    if (!folder->getFactory()->commit()) {
        return PCC::CatalogFolderPtr();
    }
    addChild(PCC::CatalogNodePtr(folder.get()));
    if (!commit()) {
        getStorageHandler().deleteObjectAndWait(m_storage.getDeviceName(), id);
        return PCC::CatalogFolderPtr();
    }
    return folder;
}

bool CInternalCatalogNodeFactory::removeFolder(const std::string& name)
{
    BTI::CMutexGuard lock(getMutex());
    if (!loadChildren()) {
        return false;
    }
    const PCC::CatalogNodePtr folder = findLoaded(name, NodeKind::folder);
    if (folder.isNull()) {
        // A folder that is not there counts as removed, so the answer depends only on storing the
        // unchanged list.
        return commit();
    }
    // The list no longer names the folder before its own list goes (see NOTE 1).
    removeChild(folder);
    if (!commit()) {
        return false;
    }
    // The local pointer still holds the node after removeChild, so its id can be read here.
    return getStorageHandler().deleteObjectAndWait(m_storage.getDeviceName(), folder->getObjectId());
}

} // namespace PLA

// NOTE 1: A folder is a stored list of its own and an element of its parent's list. Creation
// stores the new (empty) list first and names it in the parent's list only then; removal takes
// it out of the parent's list first and deletes its list only then. So the parent's list never
// names a folder whose list is missing, and a failed store or deletion makes the operation fail
// instead of answering a folder or a success that the store does not hold. A list stored for a
// folder that its parent's list then failed to take is deleted again.
