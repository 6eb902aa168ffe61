#include "host_link/ADX/CCmdLoadIcon.h"

#include "host_link/ADX/AdxTrace.h"
#include "host_link/ADX/CDevicePath.h"
#include "host_link/ADX/CMessage.h"
#include "host_link/ADX/EntryBytes.h"
#include "persistence/PCC/CCatalogEntry.h"
#include "persistence/PCC/CCatalogFolder.h"
#include "persistence/SDDI/CDeviceEnumerator.h"
#include "persistence/SDDI/IDeviceMGR.h"
#include "persistence/SDDI/ILogicDevice.h"
#include "serialisation/SERI/CUtilities.h"

namespace ADX {

namespace {

// Codes of the Status reply.
constexpr std::uint32_t kLoadIconCodeBadName = 4;
constexpr std::uint32_t kLoadIconCodeNoEntry = 16;
constexpr std::uint32_t kLoadIconCodeNoFolder = 17;
constexpr std::uint32_t kLoadIconCodeNoThumbnail = 18;
constexpr std::uint32_t kLoadIconCodeNoDevice = 20;

} // namespace

CCmdLoadIcon::CCmdLoadIcon(BTI::ITypedReader& reader, std::uint32_t bodyLength, PLAI::IPersistenceMGR*)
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
            skipUnknownTag(reader, "Unknown tag in LoadFile message: ", tag, valueLength);
        }
    }
}

bool CCmdLoadIcon::execute()
{
    if (!m_active) {
        return false;
    }
    const CDevicePath parts(m_path);
    m_deviceName = parts.getDevice();
    m_path = parts.getFolderPath();
    m_atRoot = parts.isAtRoot();
    m_fileName = parts.getName();
    SERI::CUtilities::toUpper(m_fileName);
    if (CDevicePath::isRefusedName(parts.getName())) {
        traceError("CCmdLoadIcon: the path names no file: ", "<" + parts.getName() + ">");
        setErrorCode(kLoadIconCodeBadName);
        return false;
    }
    SDDI::IDeviceMGR* devices = SDDI::IDeviceMGR::getInstance();
    if (devices == nullptr) {
        traceError("CCmdLoadIcon: no storage-device manager");
        return false;
    }
    traceInfo("CCmdLoadIcon: load icon from ", "<" + m_deviceName + "> <" + m_path + "> <" + m_fileName + ">");
    beginRequest();
    devices->getDeviceByName(m_deviceName.c_str(), this);
    return true;
}

std::string& CCmdLoadIcon::getReply()
{
    if (reply().empty()) {
        writeStatusReply(reply(), false);
    }
    return reply();
}

void CCmdLoadIcon::deviceNotificationKnownDevices(std::unique_ptr<SDDI::CDeviceEnumerator>)
{
    // Never asked for: the list goes with the pointer.
}

void CCmdLoadIcon::deviceNotificationReceiveDevice(SDDI::ILogicDevice* device)
{
    const CAnswer answer(*this);
    if (answer.isDetached()) {
        return;
    }
    if (device == nullptr) {
        traceWarning("CCmdLoadIcon::deviceNotificationReceiveDevice: device is null!");
        done(kLoadIconCodeNoDevice);
        return;
    }
    traceInfo("CCmdLoadIcon: found device <", device->getName() + ">");
    beginRequest();
    device->openCatalog(this);
}

void CCmdLoadIcon::visitFolder(const PCC::CatalogFolderPtr& folder)
{
    // A sub-folder met while the target folder's children are taken: nothing to do.
    if (!m_active || (m_path.empty() && !m_atRoot)) {
        return;
    }
    // No folder to walk: ends as a file not found.
    if (folder.isNull()) {
        m_active = false;
        done(kLoadIconCodeNoEntry);
        return;
    }
    PCC::CatalogFolderPtr current = folder;
    if (!m_atRoot) {
        const std::string segment = CDevicePath::takeFirstSegment(m_path);
        if (!segment.empty()) {
            current = CDevicePath::childFolder(*folder, segment);
            if (current.isNull()) {
                m_active = false;
                done(kLoadIconCodeNoFolder);
                return;
            }
        }
    }
    m_atRoot = false;
    if (!m_path.empty()) {
        current->accept(static_cast<PCC::ICatalogVisitor*>(this));
        return;
    }
    // The path is consumed: the current folder holds the file.
    PCC::CCatalogFolder::CCatalogConstIterator children = current->getIterator(PCC::kPropertyNodeName, false);
    while (current->hasNext(children)) {
        const PCC::CatalogNodePtr child = current->getNext(children);
        if (child.isNull()) {
            continue;
        }
        traceInfo("CCmdLoadIcon::visitFolder <", folder->getNodeName() + "> - child <" + child->getNodeName() + ">");
        child->accept(static_cast<PCC::ICatalogVisitor*>(this));
    }
    if (!m_found) {
        m_active = false;
        done(kLoadIconCodeNoEntry);
    }
}

void CCmdLoadIcon::visitEntry(const PCC::CatalogEntryPtr& entry)
{
    // The reply is built once: of several entries whose names differ only in case, the first in
    // the walk answers.
    if (!m_active || !m_path.empty() || m_found || entry.isNull()) {
        return;
    }
    std::string name = entry->getNodeName();
    SERI::CUtilities::toUpper(name);
    if (name != m_fileName) {
        return;
    }
    traceInfo("CCmdLoadIcon::visitEntry: loading <", entry->getNodeName() + ">");
    m_fileName = entry->getNodeName();
    m_readOnly = entry->isReadOnly();
    getEntryType(*entry, m_type);
    m_found = true;
    std::string thumbnail;
    if (!readEntryBytes(*entry, kPropertyThumbnail, thumbnail)) {
        traceInfo("CCmdLoadIcon::visitEntry: no icon for <", entry->getNodeName() + ">");
        done(kLoadIconCodeNoThumbnail);
        return;
    }
    std::string& out = reply();
    out.clear();
    out.reserve(60 + thumbnail.size());
    CMessage::appendLong(out, 10);
    out += "LoadResult";
    const std::size_t lengthAt = out.size();
    CMessage::appendLong(out, 0);
    CMessage::appendItem(out, "Valid", "true");
    CMessage::appendItem(out, "DesignInfo", thumbnail);
    CMessage::patchLength(out, lengthAt);
    done(0);
}

void CCmdLoadIcon::logicDeviceError()
{
    const CAnswer answer(*this);
    if (!answer.isDetached()) {
        done(kLoadIconCodeNoFolder);
    }
}

void CCmdLoadIcon::logicDeviceReceiveEntry(const PCC::CatalogEntryPtr& entry)
{
    const CAnswer answer(*this);
    if (!answer.isDetached()) {
        visitEntry(entry);
    }
}

void CCmdLoadIcon::logicDeviceReceiveEntryName(const std::string&)
{
    const CAnswer answer(*this);
}

void CCmdLoadIcon::logicDeviceReceiveFolder(const PCC::CatalogFolderPtr& folder)
{
    const CAnswer answer(*this);
    if (!answer.isDetached()) {
        keepFolder(folder);
        visitFolder(folder);
    }
}

void CCmdLoadIcon::logicDeviceReceiveReader(const SDDI::DeviceCatalogReaderPtr&)
{
    const CAnswer answer(*this);
}

void CCmdLoadIcon::logicDeviceReceiveWriter(const SDDI::DeviceCatalogWriterPtr&)
{
    const CAnswer answer(*this);
}

void CCmdLoadIcon::logicDeviceSuccess()
{
    const CAnswer answer(*this);
}

} // namespace ADX
