#include "host_link/ADX/CCmdLoadObject.h"

#include "framework/BTI/ITypedWriter.h"
#include "host_link/ADX/AdxText.h"
#include "host_link/ADX/AdxTrace.h"
#include "host_link/ADX/CMessage.h"
#include "parameters/PARI/CReadParamSet.h"
#include "persistence/PCC/CCatalogEntry.h"
#include "persistence/PCC/CCatalogFolder.h"
#include "persistence/SDDI/CDeviceEnumerator.h"
#include "persistence/SDDI/IDeviceMGR.h"
#include "persistence/SDDI/ILogicDevice.h"

#include <algorithm>

namespace ADX {

namespace {

// Codes of the Status reply.
constexpr std::uint32_t kLoadObjectCodeBadId = 5;
constexpr std::uint32_t kLoadObjectCodeNoObject = 7;
constexpr std::uint32_t kLoadObjectCodeDeviceError = 17;
constexpr std::uint32_t kLoadObjectCodeNoDevice = 20;

// The pieces of the text around a folder's entries; the SIZE line ends in CR alone.
constexpr const char* kLoadObjectOpeningHead = "<OBJECT>\r\n<SRC_INFO ID=\"";
constexpr const char* kLoadObjectOpeningTail = "\">\r\n<FolderEntries SIZE=\"0\">\r<Element TYPE=\"CatalogEntry\">\r\n";
constexpr const char* kLoadObjectClosing = "</Element>\r\n</FolderEntries>\r\n</SRC_INFO>\r\n</OBJECT>\r\n";

} // namespace

CCmdLoadObject::CCmdLoadObject(BTI::ITypedReader& reader, std::uint32_t bodyLength, PLAI::IPersistenceMGR*)
{
    std::uint32_t remaining = bodyLength;
    std::string tag;
    std::uint32_t valueLength = 0;
    while (readItemHeader(reader, remaining, tag, valueLength)) {
        if (tag == "ClassName" || tag == "ObjectName") {
            if (!readValueText(reader, valueLength, tag == "ClassName" ? m_className : m_objectName)) {
                return;
            }
        } else if (tag == "ObjectId") {
            if (!readValueLong(reader, valueLength, m_objectId)) {
                // Either the frame is cut (the body is broken) or the id is not 4 bytes long.
                if (!isBodyBroken()) {
                    setErrorCode(kLoadObjectCodeBadId);
                }
                return;
            }
        } else {
            skipUnknownTag(reader, "Invalid ID-tag in LoadObject message: ", tag, valueLength);
        }
    }
    if (isBodyBroken()) {
        return;
    }
    g_trace.line(TCSI::kTraceInfo, "CCmdLoadObject - DeviceName= <",
                 m_className + "> ObjectName= <" + m_objectName + "> ObjectId= <" + std::to_string(m_objectId) + ">");
    m_active = true;
}

bool CCmdLoadObject::execute()
{
    if (!m_active) {
        return false;
    }
    SDDI::IDeviceMGR* devices = SDDI::IDeviceMGR::getInstance();
    if (devices == nullptr) {
        g_trace.line(TCSI::kTraceError, "CCmdLoadObject: no storage-device manager");
        return false;
    }
    g_trace.line(TCSI::kTraceInfo, "CCmdLoadObject: looking for object <",
                 m_className + "> <" + m_objectName + "> <" + std::to_string(m_objectId) + ">");
    beginRequest();
    devices->getDeviceByName(m_className.c_str(), this);
    return true;
}

std::string& CCmdLoadObject::getReply()
{
    writeStatusReply(reply(), false);
    return reply();
}

std::string& CCmdLoadObject::getObjectReplyHeader()
{
    std::string& header = reply();
    header.clear();
    header.reserve(60);
    CMessage::appendLong(header, 10);
    header += "LoadResult";
    const std::size_t lengthAt = header.size();
    CMessage::appendLong(header, 0);
    CMessage::appendItem(header, "Valid", "true");
    CMessage::patchLength(header, lengthAt);
    return header;
}

void CCmdLoadObject::writeObject(MMU::CGenericRcPtr<BTI::ITypedWriter> writer)
{
    if (writer.get() == nullptr) {
        return;
    }
    for (std::size_t at = 0; at < m_content.size(); at += kBlockSize) {
        const std::size_t count = std::min(kBlockSize, m_content.size() - at);
        writer->writeBlock(m_content.data() + at, static_cast<std::int32_t>(count));
    }
    writer = MMU::CGenericRcPtr<BTI::ITypedWriter>();
}

void CCmdLoadObject::deviceNotificationKnownDevices(std::unique_ptr<SDDI::CDeviceEnumerator>)
{
    // Never asked for: the list goes with the pointer.
}

void CCmdLoadObject::deviceNotificationReceiveDevice(SDDI::ILogicDevice* device)
{
    const CAnswer answer(*this);
    if (answer.isDetached()) {
        return;
    }
    if (device == nullptr) {
        g_trace.line(TCSI::kTraceWarning, "CCmdLoadObject::deviceNotificationReceiveDevice: device is null!");
        done(kLoadObjectCodeNoDevice);
        return;
    }
    g_trace.line(TCSI::kTraceInfo, "CCmdLoadObject: found device <", device->getName() + ">");
    beginRequest();
    device->openCatalog(this);
}

void CCmdLoadObject::visitFolder(const PCC::CatalogFolderPtr& folder)
{
    if (!m_active) {
        return;
    }
    if (folder.isNull()) {
        done(kLoadObjectCodeNoObject);
        return;
    }
    g_trace.line(TCSI::kTraceInfo, "CCmdLoadObject::visitFolder <",
                 folder->getNodeName() + "> <" + std::to_string(folder->getObjectId()) + ">");
    if (m_objectFound) {
        writeFolder(folder);
        return;
    }
    PCC::CCatalogFolder::CCatalogConstIterator children = folder->getIterator(PCC::kPropertyNodeName, false);
    while (folder->hasNext(children)) {
        const PCC::CatalogNodePtr child = folder->getNext(children);
        if (child.isNull() ||
            (child->getNodeName() != m_objectName && std::uint32_t{child->getObjectId()} != m_objectId)) {
            continue;
        }
        m_objectFound = true;
        if (child->isEntry()) {
            // An entry is no object: its properties alone make no OBJECT block.
            g_trace.line(TCSI::kTraceError, "CCmdLoadObject::visitFolder: <",
                         child->getNodeName() + "> is no object folder");
            done(kLoadObjectCodeNoObject);
            return;
        }
        child->accept(static_cast<PCC::ICatalogVisitor*>(this));
        return;
    }
    g_trace.line(TCSI::kTraceError, "CCmdLoadObject::visitFolder file <",
                 m_objectName + "> <" + std::to_string(m_objectId) + "> not found!");
    done(kLoadObjectCodeNoObject);
}

void CCmdLoadObject::writeFolder(const PCC::CatalogFolderPtr& folder)
{
    m_content += kLoadObjectOpeningHead;
    m_content += numberToText(folder->getObjectId());
    m_content += kLoadObjectOpeningTail;
    ++m_openBlocks;
    PCC::CCatalogFolder::CCatalogConstIterator children = folder->getIterator(PCC::kPropertyNodeName, false);
    while (folder->hasNext(children)) {
        const PCC::CatalogNodePtr child = folder->getNext(children);
        if (!child.isNull()) {
            child->accept(static_cast<PCC::ICatalogVisitor*>(this));
        }
    }
    m_content += kLoadObjectClosing;
    // A nested folder's block is part of its parent's: the reply goes once the outermost closes.
    if (--m_openBlocks == 0) {
        done(0);
    }
}

void CCmdLoadObject::visitEntry(const PCC::CatalogEntryPtr& entry)
{
    if (entry.isNull()) {
        return;
    }
    g_trace.line(TCSI::kTraceInfo, "CCmdLoadObject::visitEntry <", entry->getNodeName() + ">");
    if (!m_active || m_openBlocks == 0) {
        return;
    }
    PARI::CReadParamSet properties;
    entry->getProperties(properties);
    std::string xml;
    if (!properties.toXmlString(xml)) {
        g_trace.line(TCSI::kTraceError, "CCmdLoadObject::visitEntry: properties not written as XML: <",
                     entry->getNodeName() + ">");
    }
    m_content += "<DataItem name=\"";
    m_content += entry->getNodeName();
    m_content += "\">\r\n";
    m_content += xml;
    m_content += "</DataItem>\r\n";
}

void CCmdLoadObject::logicDeviceCatalogChanged(const PCC::CatalogFolderPtr& folder)
{
    const std::string name = folder.isNull() ? std::string() : folder->getNodeName();
    g_trace.line(TCSI::kTraceInfo, "CCmdLoadObject:: device catalog ", name + " changed!");
}

void CCmdLoadObject::logicDeviceError()
{
    const CAnswer answer(*this);
    if (!answer.isDetached()) {
        g_trace.line(TCSI::kTraceError, "CCmdLoadObject::logicDeviceError <", m_className + "> <" + m_objectName + ">");
        done(kLoadObjectCodeDeviceError);
    }
}

void CCmdLoadObject::logicDeviceReceiveEntry(const PCC::CatalogEntryPtr&)
{
    const CAnswer answer(*this);
}

void CCmdLoadObject::logicDeviceReceiveEntryName(const std::string&)
{
    const CAnswer answer(*this);
}

void CCmdLoadObject::logicDeviceReceiveFolder(const PCC::CatalogFolderPtr& folder)
{
    const CAnswer answer(*this);
    if (answer.isDetached()) {
        return;
    }
    g_trace.line(TCSI::kTraceInfo, "CCmdLoadObject: open catalog <",
                 (folder.isNull() ? std::string() : folder->getNodeName()) + ">");
    keepFolder(folder);
    visitFolder(folder);
}

void CCmdLoadObject::logicDeviceReceiveReader(const SDDI::DeviceCatalogReaderPtr&)
{
    const CAnswer answer(*this);
    g_trace.line(TCSI::kTraceInfo, "CCmdLoadObject::logicDeviceReceiveReader");
}

void CCmdLoadObject::logicDeviceReceiveWriter(const SDDI::DeviceCatalogWriterPtr&)
{
    const CAnswer answer(*this);
}

void CCmdLoadObject::logicDeviceSuccess()
{
    const CAnswer answer(*this);
}

} // namespace ADX
