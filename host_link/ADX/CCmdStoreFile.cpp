#include "host_link/ADX/CCmdStoreFile.h"

#include "framework/BTI/CByteArray.h"
#include "framework/BTI/ITypedReader.h"
#include "host_link/ADX/AdxTrace.h"
#include "host_link/ADX/AdxText.h"
#include "host_link/ADX/CADXMsgBusClient.h"
#include "host_link/ADX/CDesignBytesReader.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CVariant.h"
#include "persistence/PCC/CCatalogEntry.h"
#include "persistence/PCC/CCatalogFolder.h"
#include "persistence/SDDI/CDeviceCatalogWriter.h"
#include "persistence/SDDI/CSharedParamSet.h"
#include "persistence/SDDI/ILogicDevice.h"
#include "serialisation/SERI/CUtilities.h"
#include "serialisation/SERI/IInputStreamer.h"
#include "serialisation/SERI/IOutputStreamer.h"

#include <memory>
#include <utility>

namespace ADX {

namespace {

// Codes of the Status reply.
constexpr std::uint32_t kStoreCodeRefused = 4;
constexpr std::uint32_t kStoreCodeWriteError = 8;
constexpr std::uint32_t kStoreCodeDesignNotCreated = 10;
constexpr std::uint32_t kStoreCodeExists = 14;
constexpr std::uint32_t kStoreCodeNoFolder = 17;
constexpr std::uint32_t kStoreCodeNoDeviceName = 21;
constexpr std::uint32_t kStoreCodeStitchOutDropped = 25;
// What a new entry's record in its folder's catalog may take on the device's medium beside the
// entry's own bytes (the file, its thumbnail and colour information).
constexpr double kEntryRecordBytes = 65536.0;

// Catalog properties of a stored design.
constexpr std::uint16_t kStorePropertyThumbnail = 44;
constexpr std::uint16_t kStorePropertyColourInformation = 79;

PARI::ParameterConstPtr storeByteProperty(std::uint16_t id, const std::string& bytes)
{
    auto array = std::make_unique<BTI::CByteArray>(bytes.size());
    if (!bytes.empty()) {
        std::copy(bytes.begin(), bytes.end(), array->getData());
    }
    return PARI::ParameterConstPtr(new PARI::CParameter(id, PARI::VariantPtr(new PARI::CVariant(std::move(array)))));
}

} // namespace

CCmdStoreFile::CDesignData::CDesignData(BTI::CByteBlock bytes) : m_data(std::move(bytes))
{
    traceTaken();
}

SERI::IInputStreamer& CCmdStoreFile::CDesignData::readFrom(SERI::IInputStreamer& streamer)
{
    // In one read where the input knows its end, else in raw blocks until a shorter one comes.
    streamer.takeRaw(m_data, "CDesignData");
    traceTaken();
    return streamer;
}

void CCmdStoreFile::CDesignData::traceTaken() const
{
    g_trace.line(TCSI::kTraceInfo, "CCmdStoreFile::CDesignData::deserialize: size  <",
                 std::to_string(m_data.size()) + ">");
    g_trace.line(TCSI::kTraceInfo, "CCmdStoreFile::CDesignData::deserialize: value <",
                 base64ForTrace(reinterpret_cast<const std::uint8_t*>(m_data.data()), m_data.size()) + ">");
}

SERI::IOutputStreamer& CCmdStoreFile::CDesignData::writeTo(SERI::IOutputStreamer& streamer)
{
    streamer.writeRaw(reinterpret_cast<const std::uint8_t*>(m_data.data()), static_cast<std::uint32_t>(m_data.size()));
    streamer.flush();
    return streamer;
}

CCmdStoreFile::CCmdStoreFile(BTI::ITypedReader& reader, std::uint32_t bodyLength, PLAI::IPersistenceMGR*,
                             CADXMsgBusClient* busClient)
    : CDeviceCatalogCommand("CCmdStoreFile", kStoreCodeNoFolder), m_busClient(busClient)
{
    keepReader(&reader);
    std::uint32_t remaining = bodyLength;
    std::string tag;
    std::uint32_t valueLength = 0;
    while (readItemHeader(reader, remaining, tag, valueLength)) {
        std::string* value = nullptr;
        if (tag == "Path") {
            value = &m_path;
        } else if (tag == "DesignInfo") {
            value = &m_designInfo;
        } else if (tag == "Bitmap") {
            value = &m_bitmap;
        } else if (tag == "Action") {
            value = &m_action;
        } else {
            skipUnknownTag(reader, "CCmdStoreFile - Invalid ID-tag in StoreFile message <", tag + ">", valueLength);
            continue;
        }
        if (!readValueText(reader, valueLength, *value)) {
            break;
        }
        if (tag == "Path") {
            m_active = true;
            g_trace.line(TCSI::kTraceInfo, "CCmdStoreFile - Path      <", m_path + ">");
        } else if (tag == "Action") {
            g_trace.line(TCSI::kTraceInfo, "CCmdStoreFile - Action    <", m_action + ">");
        } else {
            g_trace.line(TCSI::kTraceInfo,
                         tag == "Bitmap" ? "CCmdStoreFile - Bitmap: <" : "CCmdStoreFile - DesignInfo: <",
                         abbreviateForTrace(*value) + ">");
            // A catalog byte array holds at most 65535 bytes.
            if (value->size() > BTI::CByteArray::kMaxSize) {
                g_trace.line(TCSI::kTraceError, "CCmdStoreFile: value too long for a catalog property, refused: ",
                             tag + " " + std::to_string(value->size()) + " bytes");
                value->clear();
                m_valueRefused = true;
            }
        }
    }
}

CCmdStoreFile::~CCmdStoreFile()
{
    if (m_readerLink) {
        m_readerLink->detach();
    }
}

bool CCmdStoreFile::execute()
{
    if (!m_active) {
        return false;
    }
    m_fileName = splitPath();
    if (m_valueRefused) {
        setErrorCode(kStoreCodeRefused);
        return false;
    }
    if (refuseName(m_fileName, "file")) {
        return false;
    }
    if (!takeFileBytes()) {
        g_trace.line(TCSI::kTraceError, "Error writing object instance of <", m_fileName + ">");
        setErrorCode(kStoreCodeWriteError);
        return false;
    }
    if (m_action == kStitchOut) {
        stitchOut();
        return true;
    }
    SERI::CUtilities::toUpper(m_fileName);
    g_trace.line(TCSI::kTraceInfo,
                 "CCmdStoreFile::execute: ", "<" + m_deviceName + "> <" + m_path + "> <" + m_fileName + ">");
    if (m_deviceName.empty()) {
        g_trace.line(TCSI::kTraceInfo, "No device name given.");
        setErrorCode(kStoreCodeNoDeviceName);
        return false;
    }
    m_entryNames.push_back(m_fileName);
    return requestDevice();
}

bool CCmdStoreFile::takeFileBytes()
{
    BTI::ITypedReader* reader = getReader();
    if (reader == nullptr) {
        return true;
    }
    const std::int32_t end = static_cast<std::int32_t>(getMessageSize());
    if (reader->getCurrentPos() >= end) {
        return true;
    }
    // The frame's length is the PC's word: the bytes taken are those that came, at most as many.
    const auto wanted = static_cast<std::uint32_t>(end - reader->getCurrentPos());
    return reader->takeBytes(m_fileBytes, wanted) == wanted;
}

void CCmdStoreFile::stitchOut()
{
    g_trace.line(TCSI::kTraceInfo, "CCmdStoreFile::execute: stitchout");
    // A free-standing entry named as the path names the file, carrying the colour information
    // (also when there is none).
    const PCC::CatalogEntryPtr entry(new PCC::CCatalogEntry(m_fileName));
    entry->setProperty(storeByteProperty(kStorePropertyColourInformation, m_designInfo));
    m_readerLink = std::make_shared<CAdxEmmReader::CCallbackLink>(this);
    SDDI::DeviceCatalogReaderPtr reader(new CAdxEmmReader(
        MMU::CGenericRcPtr<BTI::ITypedReader>(new CDesignBytesReader(std::move(m_fileBytes))), m_readerLink));
    if (m_busClient != nullptr) {
        m_busClient->stitchOut(reader, entry);
    }
    // The command keeps no reference: a receiver that drops the reader unread cancels.
}

void CCmdStoreFile::onCancel()
{
    setErrorCode(kStoreCodeStitchOutDropped);
    writeStatusReply(reply(), false);
    done(kStoreCodeStitchOutDropped);
    g_trace.line(TCSI::kTraceInfo, "CCmdStoreFile::onCancel: stitchout aborted.");
}

void CCmdStoreFile::onReadRefused()
{
    setErrorCode(kStoreCodeDesignNotCreated);
    writeStatusReply(reply(), false);
    done(kStoreCodeDesignNotCreated);
    g_trace.line(TCSI::kTraceError, "CCmdStoreFile::onReadRefused: stitchout design <",
                 m_fileName + "> not taken whole: the machine holds no more of it");
}

void CCmdStoreFile::onReadDone()
{
    writeStatusReply(reply(), true);
    done(0);
    g_trace.line(TCSI::kTraceInfo, "CCmdStoreFile::onReadDone: stitchout DONE.");
}

void CCmdStoreFile::onDeviceFound(SDDI::ILogicDevice&)
{
    g_trace.line(TCSI::kTraceInfo, "CCmdStoreFile: found device <", m_deviceName + ">");
}

void CCmdStoreFile::visitFolder(const PCC::CatalogFolderPtr& folder)
{
    if (!m_active) {
        return;
    }
    g_trace.line(TCSI::kTraceInfo, "CCmdStoreFile::visitFolder: we are in <",
                 (folder.isNull() ? std::string() : folder->getNodeName()) + ">");
    // A sub-folder met while the target folder's children are scanned: nothing to do.
    if (hasReachedTarget()) {
        return;
    }
    const PCC::CatalogFolderPtr current = stepAlongPath(folder, kStoreCodeNoFolder, kStoreCodeNoFolder);
    if (current.isNull()) {
        return;
    }
    // The current folder is the target folder.
    if (entryExists(m_deviceName, current->getNodeName(), m_fileName)) {
        g_trace.line(TCSI::kTraceInfo, "CCmdStoreFile::visitFolder: file <", m_fileName + "> already exists.");
        m_active = false;
        done(kStoreCodeExists);
        return;
    }
    PCC::CCatalogFolder::CCatalogConstIterator children = current->getIterator(PCC::kPropertyNodeName, false);
    while (m_active && current->hasNext(children)) {
        current->getNext(children)->accept(static_cast<PCC::ICatalogVisitor*>(this));
    }
    if (m_active) {
        createEntry(current);
    }
}

void CCmdStoreFile::createEntry(const PCC::CatalogFolderPtr& folder)
{
    const SDDI::SharedParamSetPtr properties(new SDDI::CSharedParamSet);
    if (!m_bitmap.empty()) {
        properties->addParameter(storeByteProperty(kStorePropertyThumbnail, m_bitmap));
        g_trace.line(TCSI::kTraceInfo, "CCmdStoreFile::visitFolder: bitmap created for <",
                     m_fileName + ">, size <" + std::to_string(m_bitmap.size()) + ">");
    }
    if (!m_designInfo.empty()) {
        properties->addParameter(storeByteProperty(kStorePropertyColourInformation, m_designInfo));
        g_trace.line(TCSI::kTraceInfo, "CCmdStoreFile::visitFolder: color info created for <",
                     m_fileName + ">, size <" + std::to_string(m_designInfo.size()) + ">");
    }
    properties->addParameter(PARI::ParameterConstPtr(
        new PARI::CParameter(PCC::kPropertyIsReadOnly, PARI::VariantPtr(new PARI::CVariant(false)))));
    g_trace.line(TCSI::kTraceInfo, "CCmdStoreFile::visitFolder: read only created for <", m_fileName + ">, value <0>");
    m_created = true;
    m_targetFolder = folder;
    beginRequest();
    m_device->createCatalogEntry(m_fileName, properties, folder, this);
    g_trace.line(TCSI::kTraceInfo, "CCmdStoreFile::visitFolder: createCatalogEntry called for <", m_fileName + ">");
}

void CCmdStoreFile::visitEntry(const PCC::CatalogEntryPtr& entry)
{
    if (!m_active || !m_path.empty() || m_atRoot || entry.isNull()) {
        return;
    }
    std::string name = entry->getNodeName();
    SERI::CUtilities::toUpper(name);
    if (name != m_fileName) {
        return;
    }
    if (m_created) {
        m_entryMade = true;
        g_trace.line(TCSI::kTraceInfo, "CCmdStoreFile::visitEntry: openCatalogEntryWriter called for <",
                     m_fileName + ">");
        beginRequest();
        m_device->openCatalogEntryWriter(entry, this);
        return;
    }
    g_trace.line(TCSI::kTraceError, "Catalog entry already there: source <",
                 m_fileName + ">, target <" + entry->getNodeName() + ">");
    m_active = false;
    done(kStoreCodeExists);
}

void CCmdStoreFile::onWriterReceived(const SDDI::DeviceCatalogWriterPtr& writer)
{
    g_trace.line(TCSI::kTraceInfo, "CCmdStoreFile::logicDeviceReceiveWriter");
    // The file's bytes go to the writer as they came: the design data takes them over, so the
    // file is not read into a second buffer first.
    // A file the device has no room for is refused before anything is written.
    if (writer.get() != nullptr && !writer->hasRoomFor(m_fileBytes.size())) {
        g_trace.line(TCSI::kTraceError, "CCmdStoreFile::logicDeviceReceiveWriter: no room on the device for <",
                     m_fileName + ">");
        done(kStoreCodeWriteError);
        dropCreatedEntry();
        return;
    }
    CDesignData design(std::move(m_fileBytes));
    if (writer.get() != nullptr && writer->writeObject(design)) {
        writeStatusReply(reply(), true);
        done(0);
    } else {
        g_trace.line(TCSI::kTraceError, "CCmdStoreFile::logicDeviceReceiveWriter: error writing <", m_fileName + ">");
        done(kStoreCodeWriteError);
    }
    if (getErrorCode() != 0) {
        dropCreatedEntry();
    }
}

void CCmdStoreFile::onDeviceError()
{
    // An entry that could not be made on a medium without room for it and the file: the store
    // finds no room, as a writer that has none refuses it, rather than no folder.
    if (m_created && !m_entryMade && m_device != nullptr) {
        const float free = m_device->getFreeDiskSpace();
        const double needed =
            static_cast<double>(m_fileBytes.size() + m_bitmap.size() + m_designInfo.size()) + kEntryRecordBytes;
        if (free >= 0.0F && static_cast<double>(free) < needed) {
            g_trace.line(TCSI::kTraceError, "CCmdStoreFile: no room on the device for the entry <", m_fileName + ">");
            done(kStoreCodeWriteError);
            return;
        }
    }
    CDeviceCatalogCommand::onDeviceError();
    dropCreatedEntry();
}

void CCmdStoreFile::dropCreatedEntry()
{
    if (!m_entryMade || m_device == nullptr || m_targetFolder.isNull()) {
        return;
    }
    m_entryMade = false;
    g_trace.line(TCSI::kTraceInfo, "CCmdStoreFile: the entry not written is deleted again: <", m_fileName + ">");
    beginRequest();
    m_device->deleteCatalogEntry(m_fileName, m_targetFolder, this);
}

void CCmdStoreFile::logicDeviceCatalogChanged(const PCC::CatalogFolderPtr& folder)
{
    g_trace.line(TCSI::kTraceInfo, "CCmdStoreFile::logicDeviceCatalogChanged <",
                 (folder.isNull() ? std::string() : folder->getNodeName()) + ">");
}

} // namespace ADX
