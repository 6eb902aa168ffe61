#include "host_link/ADX/CCmdDeleteFolder.h"

#include "host_link/ADX/AdxTrace.h"
#include "host_link/ADX/CDevicePath.h"
#include "persistence/PCC/CCatalogFolder.h"
#include "persistence/SDDI/CDeviceEnumerator.h"
#include "persistence/SDDI/IDeviceMGR.h"
#include "persistence/SDDI/ILogicDevice.h"
#include "serialisation/SERI/CUtilities.h"

namespace ADX {

namespace {

// Codes of the Status reply.
constexpr std::uint32_t kFolderCodeBadName = 4;
constexpr std::uint32_t kFolderCodeNoFolder = 17;
constexpr std::uint32_t kFolderCodeNoDevice = 20;
constexpr std::uint32_t kFolderCodeNoDeviceName = 21;
constexpr std::uint32_t kFolderCodeNotFound = 23;
constexpr std::uint32_t kFolderCodeNotEmpty = 24;
constexpr std::uint32_t kFolderCodeNotAllowed = 25;

} // namespace

CCmdDeleteFolder::CCmdDeleteFolder(BTI::ITypedReader& reader, std::uint32_t bodyLength, PLAI::IPersistenceMGR*)
{
    keepReader(&reader);
    std::uint32_t remaining = bodyLength;
    std::string tag;
    std::uint32_t valueLength = 0;
    while (readItemHeader(reader, remaining, tag, valueLength)) {
        if (tag == "Path") {
            if (!readValueText(reader, valueLength, m_path)) {
                break;
            }
            m_active = true;
            traceInfo("CCmdDeleteFolder - Path      >", m_path + "<");
        } else {
            skipUnknownTag(reader, "Invalid ID-tag in DeleteFolder message: ", tag, valueLength);
        }
    }
}

bool CCmdDeleteFolder::execute()
{
    traceInfo("CCmdDeleteFolder::execute...");
    if (!m_active) {
        return false;
    }
    const CDevicePath parts(m_path);
    m_deviceName = parts.getDevice();
    m_path = parts.getFolderPath();
    m_atRoot = parts.isAtRoot();
    m_folderName = parts.getName();
    if (m_deviceName.empty()) {
        traceInfo("No device name given.");
        setErrorCode(kFolderCodeNoDeviceName);
        return false;
    }
    if (m_deviceName != kDevice) {
        traceInfo("Deleting a folder on device <", m_deviceName + "> is not allowed!");
        setErrorCode(kFolderCodeNotAllowed);
        return false;
    }
    if (CDevicePath::isRefusedName(m_folderName)) {
        traceError("CCmdDeleteFolder: the path names no folder: ", "<" + m_folderName + ">");
        setErrorCode(kFolderCodeBadName);
        return false;
    }
    SDDI::IDeviceMGR* devices = SDDI::IDeviceMGR::getInstance();
    if (devices == nullptr) {
        traceError("CCmdDeleteFolder: no storage-device manager");
        return false;
    }
    traceInfo("CCmdDeleteFolder::execute: Device ", "<" + m_deviceName + "> <" + m_path + "> <" + m_folderName + ">");
    beginRequest();
    devices->getDeviceByName(m_deviceName.c_str(), this);
    return true;
}

std::string& CCmdDeleteFolder::getReply()
{
    if (reply().empty()) {
        writeStatusReply(reply(), false);
    }
    return reply();
}

void CCmdDeleteFolder::deviceNotificationKnownDevices(std::unique_ptr<SDDI::CDeviceEnumerator>)
{
    // Never asked for: the list goes with the pointer.
}

void CCmdDeleteFolder::deviceNotificationReceiveDevice(SDDI::ILogicDevice* device)
{
    const CAnswer answer(*this);
    if (answer.isDetached()) {
        return;
    }
    if (device == nullptr) {
        traceWarning("CCmdDeleteFolder::deviceNotificationReceiveDevice: device is null!");
        done(kFolderCodeNoDevice);
        return;
    }
    traceInfo("CCmdDeleteFolder: found device <", device->getName() + ">");
    m_device = device;
    beginRequest();
    device->openCatalog(this);
}

void CCmdDeleteFolder::visitFolder(const PCC::CatalogFolderPtr& folder)
{
    if (!m_active || (m_path.empty() && !m_atRoot)) {
        return;
    }
    if (folder.isNull()) {
        m_active = false;
        done(kFolderCodeNotFound);
        return;
    }
    PCC::CatalogFolderPtr current = folder;
    if (!m_atRoot) {
        const std::string segment = CDevicePath::takeFirstSegment(m_path);
        if (!segment.empty()) {
            current = CDevicePath::childFolder(*folder, segment);
            if (current.isNull()) {
                traceError("CCmdDeleteFolder::visitFolder - no childs found for <", folder->getNodeName() + ">");
                m_active = false;
                done(kFolderCodeNoFolder);
                return;
            }
        }
    }
    m_atRoot = false;
    if (!m_path.empty()) {
        current->accept(static_cast<PCC::ICatalogVisitor*>(this));
        return;
    }
    deleteChildOf(current);
}

void CCmdDeleteFolder::deleteChildOf(const PCC::CatalogFolderPtr& parent)
{
    // The requested name is compared upper-cased with the stored name as it is.
    std::string wanted = m_folderName;
    SERI::CUtilities::toUpper(wanted);
    PCC::CCatalogFolder::CCatalogConstIterator children = parent->getIterator(PCC::kPropertyNodeName, false);
    while (!m_found && parent->hasNext(children)) {
        const PCC::CatalogNodePtr child = parent->getNext(children);
        const std::string& name = child->getNodeName();
        // An entry of that name is no folder to delete.
        if (name != wanted || child->isEntry()) {
            traceInfo("CCmdDeleteFolder::visitFolder - <", name + "> ignoring");
            continue;
        }
        traceInfo("CCmdDeleteFolder::visitFolder - <", name + "> check if empty");
        const auto& target = static_cast<const PCC::CCatalogFolder&>(*child);
        const PCC::CCatalogFolder::CCatalogConstIterator inside = target.getIterator(PCC::kAllProperties, true);
        if (target.hasNext(inside)) {
            traceError("CCmdDeleteFolder::visitFolder - <", name + "> is NOT empty!");
            m_active = false;
            done(kFolderCodeNotEmpty);
            return;
        }
        traceInfo("CCmdDeleteFolder::visitFolder - <", name + "> deleting");
        m_found = true;
        beginRequest();
    m_device->deleteCatalogFolder(name, parent, this);
    }
    if (!m_found) {
        traceError("CCmdDeleteFolder::visitFolder - <", parent->getNodeName() + "> NOT found!");
        m_active = false;
        done(kFolderCodeNotFound);
    }
}

void CCmdDeleteFolder::logicDeviceError()
{
    const CAnswer answer(*this);
    if (!answer.isDetached()) {
        done(kFolderCodeNoFolder);
    }
}

void CCmdDeleteFolder::logicDeviceReceiveEntry(const PCC::CatalogEntryPtr& entry)
{
    const CAnswer answer(*this);
    if (!answer.isDetached()) {
        visitEntry(entry);
    }
}

void CCmdDeleteFolder::logicDeviceReceiveEntryName(const std::string&)
{
    const CAnswer answer(*this);
}

void CCmdDeleteFolder::logicDeviceReceiveFolder(const PCC::CatalogFolderPtr& folder)
{
    const CAnswer answer(*this);
    if (answer.isDetached()) {
        return;
    }
    if (m_found) {
        succeed();
        return;
    }
    keepFolder(folder);
    visitFolder(folder);
}

void CCmdDeleteFolder::logicDeviceReceiveReader(const SDDI::DeviceCatalogReaderPtr&)
{
    const CAnswer answer(*this);
}

void CCmdDeleteFolder::logicDeviceReceiveWriter(const SDDI::DeviceCatalogWriterPtr&)
{
    const CAnswer answer(*this);
}

void CCmdDeleteFolder::logicDeviceSuccess()
{
    const CAnswer answer(*this);
    if (!answer.isDetached()) {
        succeed();
    }
}

void CCmdDeleteFolder::succeed()
{
    if (isDone()) {
        return;
    }
    writeStatusReply(reply(), true);
    done(0);
}

} // namespace ADX
