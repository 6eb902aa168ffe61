#include "host_link/ADX/CCmdStoreFolder.h"

#include "framework/BTI/CByteArray.h"
#include "host_link/ADX/AdxTrace.h"
#include "host_link/ADX/AdxText.h"
#include "host_link/ADX/CDevicePath.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CVariant.h"
#include "persistence/PCC/CCatalogFolder.h"
#include "persistence/SDDI/CDeviceEnumerator.h"
#include "persistence/SDDI/IDeviceMGR.h"
#include "persistence/SDDI/ILogicDevice.h"
#include "serialisation/SERI/CUtilities.h"

#include <algorithm>
#include <memory>

namespace ADX {

namespace {

// Codes of the Status reply.
constexpr std::uint32_t kStoreFolderCodeRefused = 4;
constexpr std::uint32_t kStoreFolderCodeNoFolder = 17;
constexpr std::uint32_t kStoreFolderCodeNoDevice = 20;
constexpr std::uint32_t kStoreFolderCodeNoDeviceName = 21;
constexpr std::uint32_t kStoreFolderCodeExists = 22;
constexpr std::uint32_t kStoreFolderCodeNotAllowed = 25;

constexpr std::uint16_t kStoreFolderPropertyThumbnail = 44;

} // namespace

CCmdStoreFolder::CCmdStoreFolder(BTI::ITypedReader& reader, std::uint32_t bodyLength, PLAI::IPersistenceMGR*,
                                 CADXMsgBusClient*)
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
            traceInfo("CCmdStoreFolder - Path      <", m_path + ">");
        } else if (tag == "Bitmap") {
            if (!readValueText(reader, valueLength, m_bitmap)) {
                break;
            }
            traceInfo("CCmdStoreFolder - Bitmap <", abbreviateForTrace(m_bitmap) + ">");
            // A catalog byte array holds at most 65535 bytes.
            if (m_bitmap.size() > BTI::CByteArray::kMaxSize) {
                traceError("CCmdStoreFolder: bitmap too long for a catalog property, refused: ",
                           std::to_string(m_bitmap.size()) + " bytes");
                m_bitmap.clear();
                m_valueRefused = true;
            }
        } else {
            skipUnknownTag(reader, "Invalid ID-tag in StoreFolder message: ", tag, valueLength);
        }
    }
}

bool CCmdStoreFolder::execute()
{
    if (!m_active) {
        return false;
    }
    const CDevicePath parts(m_path);
    m_deviceName = parts.getDevice();
    m_path = parts.getFolderPath();
    m_atRoot = parts.isAtRoot();
    m_folderName = parts.getName();
    SERI::CUtilities::toUpper(m_folderName);
    traceInfo("CCmdStoreFolder::execute: ", "<" + m_deviceName + "> <" + m_path + "> <" + m_folderName + ">");
    if (m_deviceName.empty()) {
        traceInfo("No device name given.");
        setErrorCode(kStoreFolderCodeNoDeviceName);
        return false;
    }
    if (m_deviceName != kDevice) {
        traceInfo("Creating a folder on device <", m_deviceName + "> is not allowed!");
        setErrorCode(kStoreFolderCodeNotAllowed);
        return false;
    }
    if (m_valueRefused) {
        setErrorCode(kStoreFolderCodeRefused);
        return false;
    }
    if (CDevicePath::isRefusedName(m_folderName)) {
        traceError("CCmdStoreFolder: the path names no folder: ", "<" + m_folderName + ">");
        setErrorCode(kStoreFolderCodeRefused);
        return false;
    }
    SDDI::IDeviceMGR* devices = SDDI::IDeviceMGR::getInstance();
    if (devices == nullptr) {
        traceError("CCmdStoreFolder: no storage-device manager");
        return false;
    }
    beginRequest();
    devices->getDeviceByName(m_deviceName.c_str(), this);
    return true;
}

std::string& CCmdStoreFolder::getReply()
{
    if (reply().empty()) {
        writeStatusReply(reply(), false);
    }
    return reply();
}

void CCmdStoreFolder::deviceNotificationKnownDevices(std::unique_ptr<SDDI::CDeviceEnumerator>)
{
    // Never asked for: the list goes with the pointer.
}

void CCmdStoreFolder::deviceNotificationReceiveDevice(SDDI::ILogicDevice* device)
{
    const CAnswer answer(*this);
    if (answer.isDetached()) {
        return;
    }
    if (device == nullptr) {
        traceWarning("CCmdStoreFolder::deviceNotificationReceiveDevice: device is null!");
        done(kStoreFolderCodeNoDevice);
        return;
    }
    traceInfo("CCmdStoreFolder: found device: <", m_deviceName + ">");
    m_device = device;
    beginRequest();
    device->openCatalog(this);
}

void CCmdStoreFolder::visitFolder(const PCC::CatalogFolderPtr& folder)
{
    if (!m_active) {
        return;
    }
    // The walk has reached the parent: the folders met now are its children or the new folder.
    if (m_path.empty() && !m_atRoot) {
        setProperties(folder);
        return;
    }
    if (folder.isNull()) {
        m_active = false;
        done(kStoreFolderCodeNoFolder);
        return;
    }
    PCC::CatalogFolderPtr current = folder;
    if (!m_atRoot) {
        const std::string segment = CDevicePath::takeFirstSegment(m_path);
        if (!segment.empty()) {
            current = CDevicePath::childFolder(*folder, segment);
            if (current.isNull()) {
                m_active = false;
                done(kStoreFolderCodeNoFolder);
                return;
            }
        }
    }
    m_atRoot = false;
    if (!m_path.empty() || m_creating) {
        current->accept(static_cast<PCC::ICatalogVisitor*>(this));
        return;
    }
    findOrCreateIn(current);
}

void CCmdStoreFolder::findOrCreateIn(const PCC::CatalogFolderPtr& parent)
{
    if (entryExists(m_deviceName, parent->getNodeName(), m_folderName)) {
        traceInfo("CCdmStoreFolder::visitFolder: <", m_folderName + "> already exists.");
        m_active = false;
        done(kStoreFolderCodeExists);
        return;
    }
    PCC::CCatalogFolder::CCatalogConstIterator children = parent->getIterator(PCC::kPropertyNodeName, false);
    while (!m_completed && parent->hasNext(children)) {
        parent->getNext(children)->accept(static_cast<PCC::ICatalogVisitor*>(this));
    }
    if (!m_active || m_completed) {
        return;
    }
    m_creating = true;
    traceInfo("CCdmStoreFolder::visitFolder: <", m_folderName + "> creating.");
    beginRequest();
    m_device->createCatalogFolder(m_folderName, parent, this);
}

void CCmdStoreFolder::setProperties(const PCC::CatalogFolderPtr& folder)
{
    if (folder.isNull()) {
        return;
    }
    traceInfo("CCmdStoreFolder::visitFolder ", folder->getNodeName());
    if (m_completed || folder->getNodeName() != m_folderName) {
        return;
    }
    if (!m_bitmap.empty()) {
        traceInfo("CCmdStoreFolder::visitFolder - set properties - Bitmap <", abbreviateForTrace(m_bitmap) + ">");
        auto bytes = std::make_unique<BTI::CByteArray>(m_bitmap.size());
        std::copy(m_bitmap.begin(), m_bitmap.end(), bytes->getData());
        folder->setProperty(PARI::ParameterConstPtr(
            new PARI::CParameter(kStoreFolderPropertyThumbnail, PARI::VariantPtr(new PARI::CVariant(std::move(bytes))))));
    }
    folder->setProperty(
        PARI::ParameterConstPtr(new PARI::CParameter(PCC::kPropertyIsReadOnly, PARI::VariantPtr(new PARI::CVariant(false)))));
    folder->setReadOnly(false);
    m_completed = true;
    writeStatusReply(reply(), true);
    done(0);
}

void CCmdStoreFolder::onReadDone()
{
    traceError("CCmdStoreFolder::onReadDone");
    m_completed = true;
    writeStatusReply(reply(), true);
    done(0);
}

void CCmdStoreFolder::logicDeviceCatalogChanged(const PCC::CatalogFolderPtr& folder)
{
    traceInfo("CCmdStoreFolder::logicDeviceDatalogChanged: ", folder.isNull() ? std::string() : folder->getNodeName());
}

void CCmdStoreFolder::logicDeviceError()
{
    const CAnswer answer(*this);
    if (!answer.isDetached()) {
        done(kStoreFolderCodeNoFolder);
    }
}

void CCmdStoreFolder::logicDeviceReceiveEntry(const PCC::CatalogEntryPtr& entry)
{
    const CAnswer answer(*this);
    if (!answer.isDetached()) {
        visitEntry(entry);
    }
}

void CCmdStoreFolder::logicDeviceReceiveEntryName(const std::string&)
{
    const CAnswer answer(*this);
}

void CCmdStoreFolder::logicDeviceReceiveFolder(const PCC::CatalogFolderPtr& folder)
{
    const CAnswer answer(*this);
    if (answer.isDetached()) {
        return;
    }
    traceInfo("CCdmStoreFolder::logicDeviceReceiveFolder: <",
              (folder.isNull() ? std::string() : folder->getNodeName()) + ">.");
    keepFolder(folder);
    visitFolder(folder);
}

void CCmdStoreFolder::logicDeviceReceiveReader(const SDDI::DeviceCatalogReaderPtr&)
{
    const CAnswer answer(*this);
}

void CCmdStoreFolder::logicDeviceReceiveWriter(const SDDI::DeviceCatalogWriterPtr&)
{
    const CAnswer answer(*this);
    traceError("CCmdStoreFolder::logicDeviceReceiveWriter");
}

void CCmdStoreFolder::logicDeviceSuccess()
{
    const CAnswer answer(*this);
}

} // namespace ADX
