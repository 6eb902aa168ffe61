#include "host_link/ADX/CCmdLoadFile.h"

#include "framework/BTI/ITypedWriter.h"
#include "host_link/ADX/AdxText.h"
#include "host_link/ADX/AdxTrace.h"
#include "host_link/ADX/CMessage.h"
#include "host_link/ADX/EntryBytes.h"
#include "persistence/PCC/CCatalogEntry.h"
#include "persistence/PCC/CCatalogFolder.h"
#include "persistence/SDDI/CDeviceCatalogReader.h"
#include "persistence/SDDI/ILogicDevice.h"
#include "serialisation/SERI/CTextFileInput.h"
#include "serialisation/SERI/CUtilities.h"
#include "serialisation/SERI/CXMLENV2ObjStreamer.h"
#include "serialisation/SERI/IInputStreamer.h"
#include "serialisation/SERI/IOutputStreamer.h"
#include "serialisation/SERI/TextFileFormat.h"

#include <new>

namespace ADX {

namespace {

// Codes of the Status reply.
constexpr std::uint32_t kLoadFileCodeNoHolder = 10;
constexpr std::uint32_t kLoadFileCodeNoEntry = 16;
constexpr std::uint32_t kLoadFileCodeNoFolder = 17;

// An XMLENV input has parsed its document already and offers no raw reads (they are a fatal
// check there).
const std::uint8_t* bytesOf(const BTI::CByteBlock& block)
{
    return reinterpret_cast<const std::uint8_t*>(block.data());
}

bool loadFileHasNoRawReads(SERI::IInputStreamer& input)
{
    if (const auto* file = dynamic_cast<const SERI::CTextFileInput*>(&input)) {
        return file->getFormat() == SERI::kFormatXmlenv;
    }
    return dynamic_cast<const SERI::CXMLENV2ObjStreamer*>(&input) != nullptr;
}

} // namespace

SERI::IInputStreamer& CCmdLoadFile::CDesignData::readFrom(SERI::IInputStreamer& input)
{
    m_data.clear();
    if (loadFileHasNoRawReads(input)) {
        g_trace.line(TCSI::kTraceError,
                     "CCmdLoadFile::CDesignData::deserialize: the input has no raw form, nothing read");
        input.fail(SERI::kStreamFormatError, "CDesignData");
        return input;
    }
    // A file of known size comes in one read into a block of its size (see NOTE 2).
    input.takeRaw(m_data, "CDesignData");
    g_trace.line(TCSI::kTraceInfo, "CCmdLoadFile::CDesignData::deserialize: size  <",
                 std::to_string(m_data.size()) + ">");
    g_trace.line(TCSI::kTraceInfo, "CCmdLoadFile::CDesignData::deserialize: value <",
                 base64ForTrace(bytesOf(m_data), m_data.size()) + ">");
    return input;
}

SERI::IOutputStreamer& CCmdLoadFile::CDesignData::writeTo(SERI::IOutputStreamer& output)
{
    output.writeRaw(bytesOf(m_data), static_cast<std::uint32_t>(m_data.size()));
    output.flush();
    g_trace.line(TCSI::kTraceInfo, "CCmdLoadFile::CDesignData::serialize: size  <",
                 std::to_string(m_data.size()) + ">");
    g_trace.line(TCSI::kTraceInfo, "CCmdLoadFile::CDesignData::serialize: value <",
                 base64ForTrace(bytesOf(m_data), m_data.size()) + ">");
    return output;
}

void CCmdLoadFile::CDesignData::handTo(BTI::ITypedWriter& writer)
{
    writer.writeTaken(m_data);
}

CCmdLoadFile::CCmdLoadFile(BTI::ITypedReader& reader, std::uint32_t bodyLength, PLAI::IPersistenceMGR*)
    : CDeviceCatalogCommand("CCmdLoadFile", kLoadFileCodeNoFolder)
{
    readPathBody(reader, bodyLength, "Unknown tag in LoadFile message: ");
    m_designData.reset(new (std::nothrow) CDesignData);
    if (!m_designData) {
        g_trace.line(TCSI::kTraceError, "CCmdLoadFile: can't create design data attribute");
        setErrorCode(kLoadFileCodeNoHolder);
        m_active = false;
    }
}

CCmdLoadFile::~CCmdLoadFile() = default;

bool CCmdLoadFile::execute()
{
    return executeOnFile(m_fileName, "CCmdLoadFile::execute: ");
}

std::string& CCmdLoadFile::getReply()
{
    writeStatusReply(reply(), false);
    return reply();
}

std::string& CCmdLoadFile::getObjectReplyHeader()
{
    return m_header;
}

void CCmdLoadFile::writeObject(MMU::CGenericRcPtr<BTI::ITypedWriter> writer)
{
    if (writer.get() == nullptr) {
        return;
    }
    // The bytes go into the frame as they are, without a streamer: a streamer flushes its writer,
    // and a flush of the port's writer sends the frame before the data-exchange stream ends it and
    // waits for the link's confirmation, which would then never come (see NOTE 1).
    if (!writer->isOk()) {
        g_trace.line(TCSI::kTraceError, "Error deserializing object instance of ", m_fileName + ".");
    }
    const std::size_t size = m_designData->getData().size();
    m_designData->handTo(*writer);
    g_trace.line(TCSI::kTraceInfo, "CCmdLoadFile::writeObject: size  <", std::to_string(size) + ">");
    writer = MMU::CGenericRcPtr<BTI::ITypedWriter>();
}

void CCmdLoadFile::visitFolder(const PCC::CatalogFolderPtr& folder)
{
    // A sub-folder met while the target folder's children are taken: nothing to do.
    if (!m_active || hasReachedTarget()) {
        return;
    }
    const PCC::CatalogFolderPtr current = stepAlongPath(folder, kLoadFileCodeNoEntry, kLoadFileCodeNoFolder);
    if (current.isNull()) {
        return;
    }
    // The path is consumed: the current folder holds the file.
    PCC::CCatalogFolder::CCatalogConstIterator children = current->getIterator(PCC::kPropertyNodeName, false);
    while (current->hasNext(children)) {
        const PCC::CatalogNodePtr child = current->getNext(children);
        if (!child.isNull()) {
            child->accept(static_cast<PCC::ICatalogVisitor*>(this));
        }
    }
    if (!m_found) {
        m_active = false;
        done(kLoadFileCodeNoEntry);
    }
}

void CCmdLoadFile::visitEntry(const PCC::CatalogEntryPtr& entry)
{
    // One entry is loaded: of several whose names differ only in case, the first in the walk.
    if (!m_active || !m_path.empty() || m_found || entry.isNull() || m_device == nullptr) {
        return;
    }
    std::string name = entry->getNodeName();
    SERI::CUtilities::toUpper(name);
    if (name != m_fileName) {
        return;
    }
    g_trace.line(TCSI::kTraceInfo, "CCmdLoadFile::visitEntry: loading <", entry->getNodeName() + ">");
    m_fileName = entry->getNodeName();
    m_readOnly = entry->isReadOnly();
    getEntryType(*entry, m_type);
    m_found = true;
    readEntryBytes(*entry, kPropertyColourInformation, m_designInfo);
    beginRequest();
    m_device->openCatalogEntryReader(entry, this);
}

void CCmdLoadFile::onReaderReceived(const SDDI::DeviceCatalogReaderPtr& reader)
{
    if (isDone()) {
        return;
    }
    g_trace.line(TCSI::kTraceInfo, "CCmdLoadFile::logicDeviceReceiveReader");
    // A reader that cannot open the file leaves the holder empty: the PC gets the header alone.
    if (!reader.isNull()) {
        reader->readObject(*m_designData);
    }
    std::string& header = m_header;
    header.clear();
    header.reserve(60 + m_fileName.size() + m_designInfo.size());
    CMessage::appendLong(header, 10);
    header += "LoadResult";
    const std::size_t lengthAt = header.size();
    CMessage::appendLong(header, 0);
    CMessage::appendItem(header, "FileName", m_fileName);
    CMessage::appendItem(header, "Valid", "true");
    CMessage::appendItem(header, "Type", m_type);
    CMessage::appendItem(header, "ReadOnly", m_readOnly ? "true" : "false");
    if (!m_designInfo.empty()) {
        CMessage::appendItem(header, "DesignInfo", m_designInfo);
    }
    CMessage::patchLength(header, lengthAt);
    done(0);
}

} // namespace ADX

// NOTE 1: The holder's own writeTo writes its bytes as one raw block and flushes, as a streamer
// client does when it owns the output. The frame's writer is the data-exchange stream's: it sends
// the frame when the last reference goes, and waits up to its send time for the confirmation. A
// flush within the frame sent it early, the confirmation came before the wait began, and every
// loaded file cost the full send wait.
//
// NOTE 2: The holder takes its input's bytes through the streamer's raw take rather than in
// blocks of 2048 bytes appended to a growing buffer: an input over a file or a block of memory
// knows how many bytes are left, and a file of a megabyte then costs one read into a block of
// exactly its size, without the steps, the growth and the final trim. An input that does not know
// its end is still read in blocks of 2048 bytes until a shorter one comes.
