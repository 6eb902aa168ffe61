#include "host_link/ADX/CDeviceCatalogCommand.h"

#include "host_link/ADX/AdxTrace.h"
#include "host_link/ADX/CDevicePath.h"
#include "persistence/PCC/CCatalogFolder.h"
#include "persistence/SDDI/CDeviceEnumerator.h"
#include "persistence/SDDI/IDeviceMGR.h"
#include "persistence/SDDI/ILogicDevice.h"
#include "serialisation/SERI/CUtilities.h"

#include <string>

namespace ADX {

namespace {

// Codes of the Status reply.
constexpr std::uint32_t kDeviceCommandCodeBadName = 4;
constexpr std::uint32_t kDeviceCommandCodeNoDevice = 20;

} // namespace

CDeviceCatalogCommand::CDeviceCatalogCommand(const char* traceName, std::uint32_t deviceErrorCode)
    : m_traceName(traceName), m_deviceErrorCode(deviceErrorCode)
{
}

std::string& CDeviceCatalogCommand::getReply()
{
    if (reply().empty()) {
        writeStatusReply(reply(), false);
    }
    return reply();
}

void CDeviceCatalogCommand::readPathBody(BTI::ITypedReader& reader, std::uint32_t bodyLength,
                                         const char* unknownTagWarning, const char* tagEnd)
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
            skipUnknownTag(reader, unknownTagWarning, tag + tagEnd, valueLength);
        }
    }
}

std::string CDeviceCatalogCommand::splitPath()
{
    const CDevicePath parts(m_path);
    m_deviceName = parts.getDevice();
    m_path = parts.getFolderPath();
    m_atRoot = parts.isAtRoot();
    return parts.getName();
}

bool CDeviceCatalogCommand::refuseName(const std::string& name, const char* kind)
{
    if (!CDevicePath::isRefusedName(name)) {
        return false;
    }
    g_trace.line(TCSI::kTraceError, m_traceName, std::string(": the path names no ") + kind + ": <" + name + ">");
    setErrorCode(kDeviceCommandCodeBadName);
    return true;
}

std::size_t CDeviceCatalogCommand::folderDepth(const std::string& path)
{
    std::size_t depth = 0;
    std::size_t start = 0;
    while (start < path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) {
            end = path.size();
        }
        depth += end > start ? 1 : 0;
        start = end + 1;
    }
    return depth;
}

bool CDeviceCatalogCommand::refuseDepth(std::size_t added)
{
    if (folderDepth(m_path) + added <= kMaxFolderDepth) {
        return false;
    }
    g_trace.line(TCSI::kTraceError, m_traceName,
                 ": the path passes more than " + std::to_string(kMaxFolderDepth) + " folders: <" + m_deviceName + "/" +
                     m_path.substr(0, 64) + "...>");
    setErrorCode(kDeviceCommandCodeBadName);
    return true;
}

bool CDeviceCatalogCommand::requestDevice(const char* infoText, const std::string& infoDetail)
{
    if (refuseDepth(0)) {
        return false;
    }
    SDDI::IDeviceMGR* devices = SDDI::IDeviceMGR::getInstance();
    if (devices == nullptr) {
        g_trace.line(TCSI::kTraceError, m_traceName, ": no storage-device manager");
        return false;
    }
    if (infoText != nullptr) {
        g_trace.line(TCSI::kTraceInfo, infoText, infoDetail);
    }
    beginRequest();
    devices->getDeviceByName(m_deviceName.c_str(), this);
    return true;
}

bool CDeviceCatalogCommand::executeOnFile(std::string& fileName, const char* infoText)
{
    if (!m_active) {
        return false;
    }
    const std::string name = splitPath();
    fileName = name;
    SERI::CUtilities::toUpper(fileName);
    if (refuseName(name, "file")) {
        return false;
    }
    m_entryNames.push_back(fileName);
    return requestDevice(infoText, "<" + m_deviceName + "> <" + m_path + "> <" + fileName + ">");
}

void CDeviceCatalogCommand::succeed()
{
    if (isDone()) {
        return;
    }
    writeStatusReply(reply(), true);
    done(0);
}

PCC::CatalogFolderPtr CDeviceCatalogCommand::stepAlongPath(const PCC::CatalogFolderPtr& folder,
                                                           std::uint32_t noFolderCode, std::uint32_t noChildCode,
                                                           const char* noChildTrace)
{
    if (folder.isNull()) {
        m_active = false;
        done(noFolderCode);
        return PCC::CatalogFolderPtr();
    }
    PCC::CatalogFolderPtr current = folder;
    if (!m_atRoot) {
        const std::string segment = CDevicePath::takeFirstSegment(m_path);
        if (!segment.empty()) {
            current = CDevicePath::childFolder(*folder, segment);
            if (current.isNull()) {
                if (noChildTrace != nullptr) {
                    g_trace.line(TCSI::kTraceError, noChildTrace, folder->getNodeName() + ">");
                }
                m_active = false;
                done(noChildCode);
                return PCC::CatalogFolderPtr();
            }
        }
    }
    m_atRoot = false;
    if (!m_path.empty()) {
        current->accept(static_cast<PCC::ICatalogVisitor*>(this));
        return PCC::CatalogFolderPtr();
    }
    return current;
}

void CDeviceCatalogCommand::deviceNotificationKnownDevices(std::unique_ptr<SDDI::CDeviceEnumerator>)
{
    // Never asked for: the list goes with the pointer.
}

void CDeviceCatalogCommand::deviceNotificationReceiveDevice(SDDI::ILogicDevice* device)
{
    const CAnswer answer(*this);
    if (answer.isDetached()) {
        return;
    }
    if (device == nullptr) {
        onNoDevice();
        done(kDeviceCommandCodeNoDevice);
        return;
    }
    onDeviceFound(*device);
    for (const std::string& name : m_entryNames) {
        if (!device->listsEntryName(name)) {
            g_trace.line(TCSI::kTraceError, m_traceName,
                         ": the device <" + device->getName() + "> keeps no file named <" + name + ">");
            done(kDeviceCommandCodeBadName);
            return;
        }
    }
    m_device = device;
    beginRequest();
    device->openCatalog(this);
}

void CDeviceCatalogCommand::onDeviceFound(SDDI::ILogicDevice& device)
{
    g_trace.line(TCSI::kTraceInfo, m_traceName, ": found device <" + device.getName() + ">");
}

void CDeviceCatalogCommand::onNoDevice()
{
    g_trace.line(TCSI::kTraceWarning, m_traceName, "::deviceNotificationReceiveDevice: device is null!");
}

void CDeviceCatalogCommand::onDeviceError()
{
    done(m_deviceErrorCode);
}

void CDeviceCatalogCommand::onEntryReceived(const PCC::CatalogEntryPtr& entry)
{
    visitEntry(entry);
}

void CDeviceCatalogCommand::onFolderReceived(const PCC::CatalogFolderPtr& folder)
{
    keepFolder(folder);
    visitFolder(folder);
}

void CDeviceCatalogCommand::logicDeviceError()
{
    const CAnswer answer(*this);
    if (!answer.isDetached()) {
        onDeviceError();
    }
}

void CDeviceCatalogCommand::logicDeviceReceiveEntry(const PCC::CatalogEntryPtr& entry)
{
    const CAnswer answer(*this);
    if (!answer.isDetached()) {
        onEntryReceived(entry);
    }
}

void CDeviceCatalogCommand::logicDeviceReceiveEntryName(const std::string&)
{
    const CAnswer answer(*this);
}

void CDeviceCatalogCommand::logicDeviceReceiveFolder(const PCC::CatalogFolderPtr& folder)
{
    const CAnswer answer(*this);
    if (!answer.isDetached()) {
        onFolderReceived(folder);
    }
}

void CDeviceCatalogCommand::logicDeviceReceiveReader(const SDDI::DeviceCatalogReaderPtr& reader)
{
    const CAnswer answer(*this);
    if (!answer.isDetached()) {
        onReaderReceived(reader);
    }
}

void CDeviceCatalogCommand::logicDeviceReceiveWriter(const SDDI::DeviceCatalogWriterPtr& writer)
{
    const CAnswer answer(*this);
    if (!answer.isDetached()) {
        onWriterReceived(writer);
    }
}

void CDeviceCatalogCommand::logicDeviceSuccess()
{
    const CAnswer answer(*this);
    if (!answer.isDetached()) {
        onDeviceSuccess();
    }
}

} // namespace ADX
