#include "host_link/AUC/CAUCDeviceRestore.h"

#include "host_link/AUC/AucTrace.h"
#include "host_link/AUC/CAUCEntry.h"
#include "host_link/AUC/CAUCVersion.h"
#include "host_link/AUC/IAUCTaskResult.h"
#include "messaging/TCSI/assertionFailed.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CVariant.h"
#include "persistence/PCC/CCatalogEntry.h"
#include "persistence/PLAI/IPersistenceMGR.h"
#include "persistence/PLAI/IStorageHandler.h"
#include "persistence/SDDI/CSharedParamSet.h"
#include "persistence/SDDI/ILogicDevice.h"
#include "serialisation/SERI/CBufferedFileReader.h"
#include "serialisation/SERI/CByteStream2Obj.h"
#include "serialisation/SERI/CXML2ObjStreamer.h"

namespace AUC {

namespace {

constexpr std::uint16_t kAucRestoreSewPatternId = 18;       // SEW_PATTERN_ID
constexpr std::uint16_t kAucRestorePersistentObjectId = 45; // KVD_PERSISTENT_OBJECT_ID

// The effective value of the parameter as a number; 0 when it has none.
std::int32_t aucRestoreObjectIdOf(const PARI::ParameterConstPtr& parameter)
{
    if (!PARI::CParameter::hasValue(parameter, 2, true)) {
        return 0;
    }
    PARI::VariantConstPtr value = parameter->getValue(2, true);
    return value->isNumeric() ? value->getLong() : 0;
}

SDDI::SharedParamSetPtr aucRestoreShare(const PARI::IParameterSet& properties)
{
    return SDDI::SharedParamSetPtr(new SDDI::CSharedParamSet(properties));
}

} // namespace

CAUCDeviceRestore::CDummyClientCB* CAUCDeviceRestore::CDummyClientCB::instance()
{
    static CDummyClientCB client;
    return &client;
}

CAUCDeviceRestore::CAUCDeviceRestore(FwThread* thread) : CAUCDevice(thread) {}

CAUCDeviceRestore::~CAUCDeviceRestore() = default;

bool CAUCDeviceRestore::loadRecord(const std::string& folderName)
{
    deleteEntries();
    if (!readRecord(folderName)) {
        deleteEntries();
        return false;
    }
    return true;
}

bool CAUCDeviceRestore::readRecord(const std::string& folderName)
{
    // The record is outside input: a read that fails counts as no record (see NOTE 1).
    const bool binary = CAUCVersion::isVersion3OrLater(folderName);
    const std::string path = makePath(folderName + (binary ? ".bin" : ".xml"), true);
    SERI::CBufferedFileReader reader(path, std::string(), binary ? 3 : 0, false);
    if (!reader.isOk()) {
        return false;
    }
    std::int32_t status = SERI::kStreamGood;
    if (binary) {
        SERI::CByteStream2Obj streamer(&reader, nullptr);
        streamer.streamComplexType(*this);
        status = streamer.getStatus();
    } else {
        SERI::CXML2ObjStreamer streamer(&reader, nullptr);
        streamer.streamComplexType(*this);
        status = streamer.getStatus();
    }
    if (status != SERI::kStreamGood) {
        g_trace.lineIn(TCSI::kTraceError, TCSI::kCategoryIn, "CAUCDeviceRestore: record refused: ", path.c_str());
        return false;
    }
    return true;
}

void CAUCDeviceRestore::onReceiveFolder(const PCC::CatalogFolderPtr& folder)
{
    TCSI_ASSERT(!folder.isNull());
    m_currentFolder = folder;
    const std::string folderName = folder->getNodeName();
    if (!loadRecord(folderName)) {
        g_trace.line(TCSI::kTraceError, "CAUCDeviceRestore: could not load file: ", folderName.c_str(), ".xml/.bin");
        reportFailed(IAUCTaskResult::eTR_InvalidFiles);
        return;
    }
    const std::size_t separator = m_deviceName.find("::");
    if (separator != std::string::npos && separator + 2 < m_deviceName.size()) {
        const std::string pattern = m_deviceName.substr(separator + 2);
        folder->setProperty(PARI::ParameterConstPtr(
            new PARI::CParameter(kAucRestoreSewPatternId, PARI::VariantPtr(new PARI::CVariant(pattern)))));
        PARI::CReadParamSet properties;
        folder->getProperties(properties);
        m_logicDevice->changeCatalogFolder(folder, aucRestoreShare(properties), CDummyClientCB::instance());
    }
    m_cursor = 0;
    PCC::CCatalogFolder::CCatalogConstIterator children = folder->getIterator(PCC::kAllProperties, true);
    while (folder->hasNext(children)) {
        PCC::CatalogNodePtr child = folder->getNext(children);
        if (!child.isNull()) {
            child->accept(static_cast<PCC::IConstCatalogVisitor*>(this));
        }
    }
    restoreNextEntry();
}

void CAUCDeviceRestore::visitEntry(const PCC::CatalogEntryConstPtr&) {}

void CAUCDeviceRestore::visitFolder(const PCC::CatalogFolderConstPtr& folder)
{
    m_folderStack.push_back(toFolder(folder));
}

void CAUCDeviceRestore::restoreNextEntry()
{
    while (m_cursor < m_entries.size()) {
        CAUCEntry* entry = m_entries[m_cursor];
        ++m_cursor;
        if (m_combination) {
            if (entry->getChunkCount() == 0) {
                continue;
            }
            m_currentEntry = entry;
            PCC::CatalogNodePtr existing = m_currentFolder->findChild(entry->getEntryName());
            if (!existing.isNull() && existing->isEntry()) {
                m_logicDevice->changeCatalogEntry(
                    PCC::CatalogEntryPtr(static_cast<PCC::CCatalogEntry*>(existing.get())),
                    aucRestoreShare(entry->getPropertySet()), true, this);
                return;
            }
            if (!existing.isNull()) {
                // Only an entry can be updated; a sub-folder of that name keeps its content.
                g_trace.line(TCSI::kTraceError, "CAUCDeviceRestore: a folder has the name of the entry ",
                             entry->getEntryName().c_str());
                continue;
            }
        }
        m_currentEntry = entry;
        m_logicDevice->createCatalogEntry(entry->getEntryName(), aucRestoreShare(entry->getPropertySet()),
                                          m_currentFolder, this);
        return;
    }
    TCSI_ASSERT(getClient() != nullptr);
    if (PCC::CatalogFolderPtr next = finishCurrentFolder(); !next.isNull()) {
        onReceiveFolder(next);
    }
}

void CAUCDeviceRestore::onReceiveEntry(const PCC::CatalogEntryPtr& entry)
{
    TCSI_ASSERT(!entry.isNull());
    m_logicDevice->openCatalogEntryWriter(entry, this);
    if (m_deviceName == "Personal" && m_currentEntry != nullptr) {
        const std::int32_t oldId =
            aucRestoreObjectIdOf(m_currentEntry->getPropertySet().getParameter(kAucRestorePersistentObjectId));
        const std::int32_t newId = aucRestoreObjectIdOf(entry->getProperty(kAucRestorePersistentObjectId));
        if (oldId != newId) {
            m_objectIdPairs.emplace_back(oldId, newId);
        }
    }
}

void CAUCDeviceRestore::onReceiveWriter(const SDDI::DeviceCatalogWriterPtr& writer)
{
    TCSI_ASSERT(m_currentEntry != nullptr && !writer.isNull());
    m_currentEntry->restoreData(writer);
    restoreNextEntry();
}

void CAUCDeviceRestore::finish()
{
    if (!m_objectIdPairs.empty()) {
        PLAI::IPersistenceMGR* persistence = PLAI::IPersistenceMGR::getInstance();
        PLAI::IStorageHandler* handler = persistence != nullptr ? persistence->getStorageHandler() : nullptr;
        if (handler != nullptr) {
            PLAI::IStorageHandler::ObjectIdRecords records;
            for (const auto& pair : m_objectIdPairs) {
                records.emplace_back(static_cast<std::uint32_t>(pair.first), static_cast<std::uint32_t>(pair.second));
            }
            handler->patchObjectIds("PropertyStream", records, this);
        }
    }
    m_objectIdPairs.clear();
}

} // namespace AUC

// NOTE 1: The record of a folder is read from the memory stick. One that is cut short, names an
// element of another type or holds a chunk that no backup could have written fails its read like
// a missing file: the run ends with invalid files and the folders not yet restored stay as they
// are. The entries it had read so far are deleted before the failure is reported.
