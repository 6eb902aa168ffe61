#include "host_link/ADX/CCmdDeleteFile.h"

#include "host_link/ADX/AdxTrace.h"
#include "host_link/ADX/CDevicePath.h"
#include "persistence/PCC/CCatalogEntry.h"
#include "persistence/PCC/CCatalogFolder.h"
#include "persistence/SDDI/CDeviceEnumerator.h"
#include "persistence/SDDI/IDeviceMGR.h"
#include "persistence/SDDI/ILogicDevice.h"
#include "serialisation/SERI/CUtilities.h"

namespace ADX {

namespace {

// Codes of the Status reply.
constexpr std::uint32_t kDeleteCodeBadName = 4;
constexpr std::uint32_t kDeleteCodeDeviceError = 11;
constexpr std::uint32_t kDeleteCodeNoEntry = 16;
constexpr std::uint32_t kDeleteCodeNoFolder = 17;
constexpr std::uint32_t kDeleteCodeNoDevice = 20;

} // namespace

CCmdDeleteFile::CCmdDeleteFile(BTI::ITypedReader& reader, std::uint32_t bodyLength, PLAI::IPersistenceMGR*)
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
            skipUnknownTag(reader, "CCmdDeleteFile: invalid ID-tag in StoreFile message <", tag + ">", valueLength);
        }
    }
    traceInfo("CCmdDeleteFile - Path <", m_path + ">");
}

bool CCmdDeleteFile::execute()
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
        traceError("CCmdDeleteFile: the path names no file: ", "<" + parts.getName() + ">");
        setErrorCode(kDeleteCodeBadName);
        return false;
    }
    SDDI::IDeviceMGR* devices = SDDI::IDeviceMGR::getInstance();
    if (devices == nullptr) {
        traceError("CCmdDeleteFile: no storage-device manager");
        return false;
    }
    traceInfo("CCmdDeleteFile::execute: ", "<" + m_deviceName + "> <" + m_path + "> <" + m_fileName + ">");
    beginRequest();
    devices->getDeviceByName(m_deviceName.c_str(), this);
    return true;
}

std::string& CCmdDeleteFile::getReply()
{
    if (reply().empty()) {
        writeStatusReply(reply(), false);
    }
    return reply();
}

void CCmdDeleteFile::deviceNotificationKnownDevices(std::unique_ptr<SDDI::CDeviceEnumerator>)
{
    // Never asked for: the list goes with the pointer.
}

void CCmdDeleteFile::deviceNotificationReceiveDevice(SDDI::ILogicDevice* device)
{
    const CAnswer answer(*this);
    if (answer.isDetached()) {
        return;
    }
    if (device == nullptr) {
        traceWarning("CCmdDeleteFile::deviceNotificationReceiveDevice: device is null!");
        done(kDeleteCodeNoDevice);
        return;
    }
    traceInfo("CCmdDeleteFile: found device <", m_deviceName + ">");
    m_device = device;
    beginRequest();
    device->openCatalog(this);
}

void CCmdDeleteFile::visitFolder(const PCC::CatalogFolderPtr& folder)
{
    if (!m_active) {
        return;
    }
    traceInfo("CCmdDeleteFile::visitFolder: ", "<" + (folder.isNull() ? std::string() : folder->getNodeName()) + ">");
    // A sub-folder met while the target folder's children are taken: nothing to do.
    if (m_path.empty() && !m_atRoot) {
        return;
    }
    if (folder.isNull()) {
        m_active = false;
        done(kDeleteCodeNoEntry);
        return;
    }
    if (m_atRoot) {
        m_currentFolder = folder;
        m_atRoot = false;
    } else {
        const std::string segment = CDevicePath::takeFirstSegment(m_path);
        m_currentFolder = folder;
        if (!segment.empty()) {
            m_currentFolder = CDevicePath::childFolder(*folder, segment);
            if (m_currentFolder.isNull()) {
                m_active = false;
                done(kDeleteCodeNoFolder);
                return;
            }
        }
    }
    if (!m_path.empty()) {
        m_currentFolder->accept(static_cast<PCC::ICatalogVisitor*>(this));
        return;
    }
    // The path is consumed: the current folder holds the file.
    const PCC::CatalogFolderPtr current = m_currentFolder;
    PCC::CCatalogFolder::CCatalogConstIterator children = current->getIterator(PCC::kPropertyNodeName, false);
    while (!m_found && current->hasNext(children)) {
        current->getNext(children)->accept(static_cast<PCC::ICatalogVisitor*>(this));
    }
    if (!m_found) {
        m_active = false;
        done(kDeleteCodeNoEntry);
    }
}

void CCmdDeleteFile::visitEntry(const PCC::CatalogEntryPtr& entry)
{
    if (!m_active || entry.isNull()) {
        return;
    }
    traceInfo("CCmdDeleteFile::visitEntry: <", entry->getNodeName() + ">");
    if (!m_path.empty() || m_found || m_device == nullptr || m_currentFolder.isNull()) {
        return;
    }
    std::string name = entry->getNodeName();
    SERI::CUtilities::toUpper(name);
    if (name != m_fileName) {
        return;
    }
    traceInfo("CCmdDeleteFile::visitEntry: delete file <", m_fileName + ">");
    m_found = true;
    beginRequest();
    m_device->deleteCatalogEntry(entry->getNodeName(), m_currentFolder, this);
}

// Told to the device's observers, not an answer to a request.
void CCmdDeleteFile::logicDeviceCatalogChanged(const PCC::CatalogFolderPtr&)
{
    succeed();
}

void CCmdDeleteFile::logicDeviceError()
{
    const CAnswer answer(*this);
    if (!answer.isDetached()) {
        done(kDeleteCodeDeviceError);
    }
}

void CCmdDeleteFile::logicDeviceReceiveEntry(const PCC::CatalogEntryPtr& entry)
{
    const CAnswer answer(*this);
    if (!answer.isDetached()) {
        visitEntry(entry);
    }
}

void CCmdDeleteFile::logicDeviceReceiveEntryName(const std::string&)
{
    const CAnswer answer(*this);
}

void CCmdDeleteFile::logicDeviceReceiveFolder(const PCC::CatalogFolderPtr& folder)
{
    const CAnswer answer(*this);
    if (!answer.isDetached()) {
        keepFolder(folder);
        visitFolder(folder);
    }
}

void CCmdDeleteFile::logicDeviceReceiveReader(const SDDI::DeviceCatalogReaderPtr&)
{
    const CAnswer answer(*this);
}

void CCmdDeleteFile::logicDeviceReceiveWriter(const SDDI::DeviceCatalogWriterPtr&)
{
    const CAnswer answer(*this);
}

void CCmdDeleteFile::logicDeviceSuccess()
{
    const CAnswer answer(*this);
    if (!answer.isDetached()) {
        succeed();
    }
}

void CCmdDeleteFile::succeed()
{
    if (isDone()) {
        return;
    }
    writeStatusReply(reply(), true);
    done(0);
}

} // namespace ADX
