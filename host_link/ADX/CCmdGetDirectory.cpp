#include "host_link/ADX/CCmdGetDirectory.h"

#include "host_link/ADX/AdxTrace.h"
#include "host_link/ADX/CDevicePath.h"
#include "host_link/ADX/CMessage.h"
#include "persistence/PCC/CCatalogEntry.h"
#include "persistence/PCC/CCatalogFolder.h"
#include "persistence/SDDI/CDeviceEnumerator.h"
#include "persistence/SDDI/IDeviceMGR.h"
#include "persistence/SDDI/ILogicDevice.h"

namespace ADX {

namespace {

// Codes of the Status reply.
constexpr std::uint32_t kDirectoryCodeNoFolder = 17;
constexpr std::uint32_t kDirectoryCodeNoDevice = 20;

const char* directoryFlagText(bool flag)
{
    return flag ? "true" : "false";
}

} // namespace

CCmdGetDirectory::CCmdGetDirectory(BTI::ITypedReader& reader, std::uint32_t bodyLength)
{
    std::uint32_t remaining = bodyLength;
    std::string tag;
    std::uint32_t valueLength = 0;
    while (readItemHeader(reader, remaining, tag, valueLength)) {
        if (tag == "Path") {
            if (!readValueText(reader, valueLength, m_path)) {
                break;
            }
            m_active = true;
        } else {
            skipUnknownTag(reader, "Unknown tag in DirectoryRequest message: ", tag, valueLength);
        }
    }
}

bool CCmdGetDirectory::execute()
{
    normalizePath(m_path);
    SDDI::IDeviceMGR* devices = SDDI::IDeviceMGR::getInstance();
    if (devices == nullptr) {
        traceError("CCmdGetDirectory: no storage-device manager");
        return false;
    }
    // A device name alone lists the root: the path "/" gives one empty segment.
    std::string rest("/");
    const std::size_t slash = m_path.find('/');
    if (slash == std::string::npos) {
        m_deviceName = m_path;
    } else {
        m_deviceName = m_path.substr(0, slash);
        rest = m_path.substr(slash + 1);
    }
    m_path.swap(rest);
    beginRequest();
    devices->getDeviceByName(m_deviceName.c_str(), this);
    return true;
}

void CCmdGetDirectory::deviceNotificationKnownDevices(std::unique_ptr<SDDI::CDeviceEnumerator>)
{
    // Never asked for: the list goes with the pointer.
}

void CCmdGetDirectory::deviceNotificationReceiveDevice(SDDI::ILogicDevice* device)
{
    const CAnswer answer(*this);
    if (answer.isDetached()) {
        return;
    }
    if (device == nullptr) {
        done(kDirectoryCodeNoDevice);
        return;
    }
    beginRequest();
    device->openCatalog(this);
}

void CCmdGetDirectory::visitFolder(const PCC::CatalogFolderPtr& folder)
{
    if (!m_active) {
        return;
    }
    if (m_path.empty()) {
        // A sub-folder of the folder being listed.
        if (!folder.isNull()) {
            m_folders.push_front({folder->getNodeName(), folder->isReadOnly()});
        }
        return;
    }
    const std::string segment = CDevicePath::takeFirstSegment(m_path);
    if (folder.isNull()) {
        m_complete = true;
        done(0);
        return;
    }
    PCC::CatalogFolderPtr current = folder;
    if (!segment.empty()) {
        current = CDevicePath::childFolder(*folder, segment);
        if (current.isNull()) {
            m_active = false;
            done(kDirectoryCodeNoFolder);
            return;
        }
    }
    if (!m_path.empty()) {
        current->accept(static_cast<PCC::ICatalogVisitor*>(this));
        return;
    }
    list(current);
}

void CCmdGetDirectory::list(const PCC::CatalogFolderPtr& folder)
{
    m_folders.push_front({".", folder->isReadOnly()});
    PCC::CCatalogFolder::CCatalogConstIterator children = folder->getIterator(PCC::kPropertyNodeIndex, true);
    while (folder->hasNext(children)) {
        const PCC::CatalogNodePtr child = folder->getNext(children);
        if (!child.isNull()) {
            child->accept(static_cast<PCC::ICatalogVisitor*>(this));
        }
    }
    if (m_active) {
        m_complete = true;
        done(0);
    }
}

void CCmdGetDirectory::visitEntry(const PCC::CatalogEntryPtr& entry)
{
    if (!m_active || !m_path.empty() || entry.isNull()) {
        return;
    }
    CFileRecord record;
    record.name = entry->getNodeName();
    getEntryType(*entry, record.type);
    record.size = std::to_string(static_cast<std::uint32_t>(entry->getSize()));
    record.readOnly = entry->isReadOnly();
    m_files.push_front(std::move(record));
}

void CCmdGetDirectory::logicDeviceError()
{
    const CAnswer answer(*this);
    if (!answer.isDetached()) {
        done(kDirectoryCodeNoFolder);
    }
}

void CCmdGetDirectory::logicDeviceReceiveEntry(const PCC::CatalogEntryPtr& entry)
{
    const CAnswer answer(*this);
    if (!answer.isDetached()) {
        visitEntry(entry);
    }
}

void CCmdGetDirectory::logicDeviceReceiveFolder(const PCC::CatalogFolderPtr& folder)
{
    const CAnswer answer(*this);
    if (!answer.isDetached()) {
        keepFolder(folder);
        visitFolder(folder);
    }
}

void CCmdGetDirectory::logicDeviceSuccess()
{
    const CAnswer answer(*this);
}

void CCmdGetDirectory::logicDeviceReceiveEntryName(const std::string&)
{
    const CAnswer answer(*this);
}

void CCmdGetDirectory::logicDeviceReceiveReader(const SDDI::DeviceCatalogReaderPtr&)
{
    const CAnswer answer(*this);
}

void CCmdGetDirectory::logicDeviceReceiveWriter(const SDDI::DeviceCatalogWriterPtr&)
{
    const CAnswer answer(*this);
}

std::string& CCmdGetDirectory::getReply()
{
    std::string& out = reply();
    if (!m_complete) {
        writeStatusReply(out, false);
        return out;
    }
    out.clear();
    out.reserve(50 * m_folders.size() + 60 * m_files.size() + 20);
    CMessage::appendLong(out, 13);
    out += "DirectoryInfo";
    const std::size_t infoAt = out.size();
    CMessage::appendLong(out, 0);
    for (const CDirectoryRecord& record : m_folders) {
        CMessage::appendLong(out, 9);
        out += "Directory";
        const std::size_t itemAt = out.size();
        CMessage::appendLong(out, 0);
        CMessage::appendItem(out, "Name", record.name);
        CMessage::appendItem(out, "ReadOnly", directoryFlagText(record.readOnly));
        CMessage::patchLength(out, itemAt);
    }
    for (const CFileRecord& record : m_files) {
        CMessage::appendLong(out, 4);
        out += "File";
        const std::size_t itemAt = out.size();
        CMessage::appendLong(out, 0);
        CMessage::appendItem(out, "Name", record.name);
        CMessage::appendItem(out, "Size", record.size);
        CMessage::appendItem(out, "Type", record.type);
        CMessage::appendItem(out, "ReadOnly", directoryFlagText(record.readOnly));
        CMessage::patchLength(out, itemAt);
    }
    CMessage::patchLength(out, infoAt);
    return out;
}

} // namespace ADX
