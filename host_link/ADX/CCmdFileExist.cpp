#include "host_link/ADX/CCmdFileExist.h"

#include "host_link/ADX/AdxTrace.h"
#include "host_link/ADX/CDevicePath.h"
#include "host_link/ADX/CMessage.h"
#include "persistence/PCC/CCatalogFolder.h"
#include "persistence/SDDI/CDeviceEnumerator.h"
#include "persistence/SDDI/IDeviceMGR.h"
#include "persistence/SDDI/ILogicDevice.h"
#include "serialisation/SERI/CUtilities.h"

namespace ADX {

namespace {

// Codes of a failure (the reply is the result all the same).
constexpr std::uint32_t kExistCodeBadName = 4;
constexpr std::uint32_t kExistCodeDeviceError = 17;
constexpr std::uint32_t kExistCodeNoDevice = 20;

} // namespace

CCmdFileExist::CCmdFileExist(BTI::ITypedReader& reader, std::uint32_t bodyLength, PLAI::IPersistenceMGR*)
{
    std::uint32_t remaining = bodyLength;
    std::string tag;
    std::uint32_t valueLength = 0;
    while (readItemHeader(reader, remaining, tag, valueLength)) {
        std::string* field = nullptr;
        if (tag == "FileName") {
            field = &m_fileName;
        } else if (tag == "Path") {
            field = &m_path;
        } else {
            skipUnknownTag(reader, "CCmdFileExisst: invalid ID-tag in message <", tag + ">", valueLength);
            continue;
        }
        if (!readValueText(reader, valueLength, *field)) {
            break;
        }
        m_active = true;
    }
    traceInfo("CCmdFileExist - FileName <", m_fileName + ">");
}

bool CCmdFileExist::execute()
{
    if (!m_active) {
        return false;
    }
    const CDevicePath parts(m_path);
    m_deviceName = parts.getDevice();
    m_folderPath = parts.getFolderPath();
    m_fileName = parts.getName();
    SERI::CUtilities::toUpper(m_fileName);
    if (CDevicePath::isRefusedName(parts.getName())) {
        traceError("CCmdFileExist: the path names no file: ", "<" + parts.getName() + ">");
        setErrorCode(kExistCodeBadName);
        return false;
    }
    SDDI::IDeviceMGR* devices = SDDI::IDeviceMGR::getInstance();
    if (devices == nullptr) {
        traceError("CCmdFileExist: no storage-device manager");
        return false;
    }
    traceInfo("CCmdFileExist::execute: ", "<" + m_deviceName + "> <" + m_folderPath + "> <" + m_fileName + ">");
    beginRequest();
    devices->getDeviceByName(m_deviceName.c_str(), this);
    return true;
}

void CCmdFileExist::deviceNotificationKnownDevices(std::unique_ptr<SDDI::CDeviceEnumerator>)
{
    // Never asked for: the list goes with the pointer.
}

void CCmdFileExist::deviceNotificationReceiveDevice(SDDI::ILogicDevice* device)
{
    const CAnswer answer(*this);
    if (answer.isDetached()) {
        return;
    }
    if (device == nullptr) {
        traceWarning("CCmdFileExist::deviceNotificationReceiveDevice: device is null!");
        done(kExistCodeNoDevice);
        return;
    }
    traceInfo("CCmdFileExist: found device <", device->getName() + ">");
    m_device = device;
    beginRequest();
    device->openCatalog(this);
}

void CCmdFileExist::visitFolder(const PCC::CatalogFolderPtr& folder)
{
    if (!m_active || isDone()) {
        return;
    }
    // The answer depends only on the device and the name: the folder path is not walked.
    m_found = entryExists(m_deviceName, m_folderPath, m_fileName);
    traceInfo("CCmdFileExist::visitFolder: ", "<" + (folder.isNull() ? std::string() : folder->getNodeName()) + "> <" +
                                                  m_fileName + "> - found: " + (m_found ? "true" : "false"));
    done(0);
}

void CCmdFileExist::logicDeviceError()
{
    const CAnswer answer(*this);
    if (!answer.isDetached()) {
        done(kExistCodeDeviceError);
    }
}

void CCmdFileExist::logicDeviceReceiveEntry(const PCC::CatalogEntryPtr&)
{
    // visitEntry does nothing for this command.
    const CAnswer answer(*this);
}

void CCmdFileExist::logicDeviceReceiveFolder(const PCC::CatalogFolderPtr& folder)
{
    const CAnswer answer(*this);
    if (!answer.isDetached()) {
        keepFolder(folder);
        visitFolder(folder);
    }
}

void CCmdFileExist::logicDeviceSuccess()
{
    const CAnswer answer(*this);
    if (!answer.isDetached()) {
        done(0);
    }
}

void CCmdFileExist::logicDeviceReceiveEntryName(const std::string&)
{
    const CAnswer answer(*this);
}

void CCmdFileExist::logicDeviceReceiveReader(const SDDI::DeviceCatalogReaderPtr&)
{
    const CAnswer answer(*this);
}

void CCmdFileExist::logicDeviceReceiveWriter(const SDDI::DeviceCatalogWriterPtr&)
{
    const CAnswer answer(*this);
}

std::string& CCmdFileExist::getReply()
{
    std::string& out = reply();
    out.clear();
    out.reserve(60);
    CMessage::appendLong(out, 15);
    out += "FileExistResult";
    const std::size_t resultAt = out.size();
    CMessage::appendLong(out, 0);
    std::string path = m_deviceName + "/";
    if (!m_folderPath.empty()) {
        path += m_folderPath + "/";
    }
    path += m_fileName;
    CMessage::appendItem(out, "FileName", path);
    CMessage::appendItem(out, "FileFound", m_found ? "true" : "false");
    CMessage::patchLength(out, resultAt);
    return out;
}

} // namespace ADX
