#include "host_link/AUC/CAUCDeviceBackup.h"

#include "host_link/AUC/AUCEvents.h"
#include "host_link/AUC/AucTrace.h"
#include "host_link/AUC/CAUCEntry.h"
#include "host_link/AUC/CAUCVersion.h"
#include "messaging/TCSI/assertionFailed.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CVariant.h"
#include "persistence/PCC/CCatalogEntry.h"
#include "persistence/SDDI/ILogicDevice.h"
#include "serialisation/SERI/CBufferedFileWriter.h"
#include "serialisation/SERI/CObj2ByteStream.h"
#include "serialisation/SERI/CObj2XMLStreamer.h"

namespace AUC {

namespace {

constexpr std::uint16_t kAucBackupSewPatternId = 18; // SEW_PATTERN_ID

} // namespace

CAUCDeviceBackup::CAUCDeviceBackup(FwThread* thread) : CAUCDevice(thread) {}

CAUCDeviceBackup::~CAUCDeviceBackup() = default;

void CAUCDeviceBackup::onReceiveFolder(const PCC::CatalogFolderPtr& folder)
{
    TCSI_ASSERT(!folder.isNull());
    folder->accept(static_cast<PCC::IConstCatalogVisitor*>(this));
}

void CAUCDeviceBackup::visitFolder(const PCC::CatalogFolderConstPtr& folder)
{
    g_trace.lineIn(TCSI::kTraceInfo, TCSI::kCategoryIn, "visitFolder( '", folder->getNodeName().c_str(), "');");
    takeVisitedFolder(folder);
}

void CAUCDeviceBackup::visitEntry(const PCC::CatalogEntryConstPtr& entry)
{
    g_trace.lineIn(TCSI::kTraceInfo, TCSI::kCategoryIn, "visitEntry( '", entry->getNodeName().c_str(), "');");
    m_entryNode = toEntry(entry);
    m_currentEntry = newEntry();
    TCSI_ASSERT(m_currentEntry != nullptr);
    m_entries.push_back(m_currentEntry);
    m_currentEntry->setName(entry->getNodeName());
    PARI::CReadParamSet properties;
    entry->getProperties(properties);
    m_currentEntry->setPropertySet(properties);
    m_logicDevice->openCatalogEntryReader(m_entryNode, this);
}

void CAUCDeviceBackup::onGetNextChild()
{
    if (!acceptNextChild(this)) {
        finishFolder();
    }
}

void CAUCDeviceBackup::onReceiveReader(const SDDI::DeviceCatalogReaderPtr& reader)
{
    TCSI_ASSERT(m_currentEntry != nullptr);
    m_currentEntry->backupData(reader);
    post(new evAUCGetNextChild);
}

void CAUCDeviceBackup::finishFolder()
{
    const std::string fileName = m_currentFolder->getNodeName();
    const std::string savedName = m_deviceName;
    PARI::ParameterConstPtr pattern = m_currentFolder->getProperty(kAucBackupSewPatternId);
    if (PARI::CParameter::hasValue(pattern, 2, true)) {
        PARI::VariantConstPtr value = pattern->getValue(2, true);
        std::string text;
        if (value->isString()) {
            text = value->getString();
        } else {
            value->toString(text);
        }
        m_deviceName += "::" + text;
    }
    if (CAUCVersion::isVersion3OrLater(fileName)) {
        SERI::CBufferedFileWriter writer(0, makePath(fileName + ".bin", true), true);
        if (writer.isOk()) {
            SERI::CObj2ByteStream streamer(&writer, nullptr);
            streamer.streamComplexType(*this);
        }
    } else {
        SERI::CBufferedFileWriter writer(0, makePath(fileName + ".xml", true), false);
        if (writer.isOk()) {
            SERI::CObj2XMLStreamer streamer(&writer, nullptr);
            streamer.streamComplexType(*this);
        }
    }
    m_deviceName = savedName;
    if (PCC::CatalogFolderPtr next = finishCurrentFolder(); !next.isNull()) {
        visitFolder(next);
    }
}

} // namespace AUC
