#include "host_link/ADX/CCmdStoreFolder.h"

#include "framework/BTI/CByteArray.h"
#include "host_link/ADX/AdxTrace.h"
#include "host_link/ADX/AdxText.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CVariant.h"
#include "persistence/PCC/CCatalogFolder.h"
#include "persistence/SDDI/ILogicDevice.h"
#include "serialisation/SERI/CUtilities.h"

#include <algorithm>
#include <memory>

namespace ADX {

namespace {

// Codes of the Status reply.
constexpr std::uint32_t kStoreFolderCodeRefused = 4;
constexpr std::uint32_t kStoreFolderCodeNoFolder = 17;
constexpr std::uint32_t kStoreFolderCodeNoDeviceName = 21;
constexpr std::uint32_t kStoreFolderCodeExists = 22;
constexpr std::uint32_t kStoreFolderCodeNotAllowed = 25;

constexpr std::uint16_t kStoreFolderPropertyThumbnail = 44;

} // namespace

CCmdStoreFolder::CCmdStoreFolder(BTI::ITypedReader& reader, std::uint32_t bodyLength, PLAI::IPersistenceMGR*,
                                 CADXMsgBusClient*)
    : CDeviceCatalogCommand("CCmdStoreFolder", kStoreFolderCodeNoFolder)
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
            g_trace.line(TCSI::kTraceInfo, "CCmdStoreFolder - Path      <", m_path + ">");
        } else if (tag == "Bitmap") {
            if (!readValueText(reader, valueLength, m_bitmap)) {
                break;
            }
            g_trace.line(TCSI::kTraceInfo, "CCmdStoreFolder - Bitmap <", abbreviateForTrace(m_bitmap) + ">");
            // A catalog byte array holds at most 65535 bytes.
            if (m_bitmap.size() > BTI::CByteArray::kMaxSize) {
                g_trace.line(TCSI::kTraceError, "CCmdStoreFolder: bitmap too long for a catalog property, refused: ",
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
    m_folderName = splitPath();
    SERI::CUtilities::toUpper(m_folderName);
    g_trace.line(TCSI::kTraceInfo,
                 "CCmdStoreFolder::execute: ", "<" + m_deviceName + "> <" + m_path + "> <" + m_folderName + ">");
    if (m_deviceName.empty()) {
        g_trace.line(TCSI::kTraceInfo, "No device name given.");
        setErrorCode(kStoreFolderCodeNoDeviceName);
        return false;
    }
    if (m_deviceName != kDevice) {
        g_trace.line(TCSI::kTraceInfo, "Creating a folder on device <", m_deviceName + "> is not allowed!");
        setErrorCode(kStoreFolderCodeNotAllowed);
        return false;
    }
    if (m_valueRefused) {
        setErrorCode(kStoreFolderCodeRefused);
        return false;
    }
    if (refuseName(m_folderName, "folder") || refuseDepth(1)) {
        return false;
    }
    return requestDevice();
}

void CCmdStoreFolder::onDeviceFound(SDDI::ILogicDevice&)
{
    g_trace.line(TCSI::kTraceInfo, "CCmdStoreFolder: found device: <", m_deviceName + ">");
}

void CCmdStoreFolder::visitFolder(const PCC::CatalogFolderPtr& folder)
{
    if (!m_active) {
        return;
    }
    // The walk has reached the parent: the folders met now are its children or the new folder.
    if (hasReachedTarget()) {
        setProperties(folder);
        return;
    }
    const PCC::CatalogFolderPtr current = stepAlongPath(folder, kStoreFolderCodeNoFolder, kStoreFolderCodeNoFolder);
    if (current.isNull()) {
        return;
    }
    if (m_creating) {
        current->accept(static_cast<PCC::ICatalogVisitor*>(this));
        return;
    }
    findOrCreateIn(current);
}

void CCmdStoreFolder::findOrCreateIn(const PCC::CatalogFolderPtr& parent)
{
    if (entryExists(m_deviceName, parent->getNodeName(), m_folderName)) {
        g_trace.line(TCSI::kTraceInfo, "CCdmStoreFolder::visitFolder: <", m_folderName + "> already exists.");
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
    g_trace.line(TCSI::kTraceInfo, "CCdmStoreFolder::visitFolder: <", m_folderName + "> creating.");
    beginRequest();
    m_device->createCatalogFolder(m_folderName, parent, this);
}

void CCmdStoreFolder::setProperties(const PCC::CatalogFolderPtr& folder)
{
    if (folder.isNull()) {
        return;
    }
    g_trace.line(TCSI::kTraceInfo, "CCmdStoreFolder::visitFolder ", folder->getNodeName());
    if (m_completed || folder->getNodeName() != m_folderName) {
        return;
    }
    if (!m_bitmap.empty()) {
        g_trace.line(TCSI::kTraceInfo, "CCmdStoreFolder::visitFolder - set properties - Bitmap <",
                     abbreviateForTrace(m_bitmap) + ">");
        auto bytes = std::make_unique<BTI::CByteArray>(m_bitmap.size());
        std::copy(m_bitmap.begin(), m_bitmap.end(), bytes->getData());
        folder->setProperty(PARI::ParameterConstPtr(new PARI::CParameter(
            kStoreFolderPropertyThumbnail, PARI::VariantPtr(new PARI::CVariant(std::move(bytes))))));
    }
    folder->setProperty(PARI::ParameterConstPtr(
        new PARI::CParameter(PCC::kPropertyIsReadOnly, PARI::VariantPtr(new PARI::CVariant(false)))));
    folder->setReadOnly(false);
    m_completed = true;
    writeStatusReply(reply(), true);
    done(0);
}

void CCmdStoreFolder::onReadDone()
{
    g_trace.line(TCSI::kTraceError, "CCmdStoreFolder::onReadDone");
    m_completed = true;
    writeStatusReply(reply(), true);
    done(0);
}

void CCmdStoreFolder::logicDeviceCatalogChanged(const PCC::CatalogFolderPtr& folder)
{
    g_trace.line(TCSI::kTraceInfo, "CCmdStoreFolder::logicDeviceDatalogChanged: ",
                 folder.isNull() ? std::string() : folder->getNodeName());
}

void CCmdStoreFolder::onFolderReceived(const PCC::CatalogFolderPtr& folder)
{
    g_trace.line(TCSI::kTraceInfo, "CCdmStoreFolder::logicDeviceReceiveFolder: <",
                 (folder.isNull() ? std::string() : folder->getNodeName()) + ">.");
    CDeviceCatalogCommand::onFolderReceived(folder);
}

void CCmdStoreFolder::logicDeviceReceiveWriter(const SDDI::DeviceCatalogWriterPtr&)
{
    const CAnswer answer(*this);
    g_trace.line(TCSI::kTraceError, "CCmdStoreFolder::logicDeviceReceiveWriter");
}

} // namespace ADX
