#include "host_link/ADX/CCmdStoreObject.h"

#include "framework/BTI/ITypedReader.h"
#include "host_link/ADX/AdxTrace.h"
#include "parameters/PARI/CReadParamSet.h"
#include "persistence/PCC/CCatalogEntry.h"
#include "persistence/PCC/CCatalogFolder.h"
#include "persistence/SDDI/CSharedParamSet.h"
#include "persistence/SDDI/ILogicDevice.h"
#include "serialisation/SERI/CStringBufferReader.h"
#include "serialisation/SERI/CXML2ObjStreamer.h"

namespace ADX {

namespace {

// Codes of the Status reply.
constexpr std::uint32_t kStoreObjectCodeNotFound = 7;
constexpr std::uint32_t kStoreObjectCodeDeviceError = 17;

constexpr std::int32_t kStoreObjectBlockSize = 2048;

} // namespace

CCmdStoreObject::CCmdStoreObject(BTI::ITypedReader& reader, std::uint32_t bodyLength, PLAI::IPersistenceMGR*)
    : CDeviceCatalogCommand("CCmdStoreObject", kStoreObjectCodeDeviceError)
{
    std::uint32_t remaining = bodyLength;
    std::string tag;
    std::uint32_t valueLength = 0;
    while (readItemHeader(reader, remaining, tag, valueLength)) {
        if (tag == "ClassName") {
            if (!readValueText(reader, valueLength, m_deviceName)) {
                break;
            }
        } else if (tag == "ObjectName") {
            if (!readValueText(reader, valueLength, m_objectName)) {
                break;
            }
        } else {
            skipUnknownTag(reader, "Invalid ID-tag in StoreObject message: ", tag, valueLength);
        }
    }
    g_trace.line(TCSI::kTraceInfo, "CCmdStoreObject: DeviceName= <",
                 m_deviceName + "> ObjectName= <" + m_objectName + ">");
    if (isBodyBroken()) {
        return;
    }
    // The content: the rest of the frame (the reader stops at the frame's end).
    char block[kStoreObjectBlockSize];
    while (reader.isOk()) {
        const std::int32_t read = reader.readBlock(block, kStoreObjectBlockSize);
        if (read <= 0) {
            break;
        }
        m_content.append(block, static_cast<std::size_t>(read));
    }
    m_contentComplete = true;
}

bool CCmdStoreObject::execute()
{
    if (!m_contentComplete) {
        return false;
    }
    return requestDevice("CCmdStoreObject: looking for object <", m_deviceName + "> <" + m_objectName + ">");
}

void CCmdStoreObject::onDeviceFound(SDDI::ILogicDevice&)
{
    g_trace.line(TCSI::kTraceInfo, "CCmdStoreObject: found device <", m_deviceName + ">");
    m_found = false;
}

void CCmdStoreObject::visitFolder(const PCC::CatalogFolderPtr& folder)
{
    if (!m_contentComplete) {
        return;
    }
    if (folder.isNull()) {
        done(kStoreObjectCodeNotFound);
        return;
    }
    g_trace.line(TCSI::kTraceInfo, "CCmdStoreObject::visitFolder <",
                 folder->getNodeName() + "> <" + std::to_string(folder->getObjectId()) + ">");
    if (m_found) {
        // The object is this folder: every entry below it with a section gets its change; the
        // device's answers come later and end nothing.
        changeEntriesBelow(folder);
        succeed();
        return;
    }
    PCC::CCatalogFolder::CCatalogConstIterator children = folder->getIterator(PCC::kPropertyNodeName, false);
    while (folder->hasNext(children)) {
        const PCC::CatalogNodePtr child = folder->getNext(children);
        if (child->getNodeName() != m_objectName) {
            continue;
        }
        m_found = true;
        m_objectIsEntry = child->isEntry();
        child->accept(static_cast<PCC::ICatalogVisitor*>(this));
        if (child->isEntry() && !m_awaitingEntry) {
            // No section for the entry: nothing to change.
            succeed();
        }
        return;
    }
    g_trace.line(TCSI::kTraceError, "CCmdStoreObject::visitFolder file <", m_objectName + "> not found!");
    done(kStoreObjectCodeNotFound);
}

void CCmdStoreObject::changeEntriesBelow(const PCC::CatalogFolderPtr& folder)
{
    PCC::CCatalogFolder::CCatalogConstIterator children = folder->getIterator(PCC::kPropertyNodeName, false);
    while (folder->hasNext(children)) {
        const PCC::CatalogNodePtr child = folder->getNext(children);
        m_changeRequested = false;
        if (child->isEntry()) {
            visitEntry(PCC::CatalogEntryPtr(static_cast<PCC::CCatalogEntry*>(child.get())));
        } else {
            changeEntriesBelow(PCC::CatalogFolderPtr(static_cast<PCC::CCatalogFolder*>(child.get())));
        }
    }
}

void CCmdStoreObject::visitEntry(const PCC::CatalogEntryPtr& entry)
{
    if (entry.isNull()) {
        return;
    }
    const std::string& name = entry->getNodeName();
    g_trace.line(TCSI::kTraceInfo, "CCmdStoreObject::visitEntry <", name + ">");
    if (m_changeRequested || !m_contentComplete) {
        return;
    }
    const std::string startTag = "<DataItem name=\"" + name + "\">";
    const std::size_t start = m_content.find(startTag);
    if (start == std::string::npos) {
        g_trace.line(TCSI::kTraceError, "CCmdStoreObject::visitEntry - data for <", name + "> : parse start tag!");
        return;
    }
    const std::size_t sectionStart = start + startTag.size();
    const std::size_t end = m_content.find("</DataItem>", sectionStart);
    if (end == std::string::npos) {
        g_trace.line(TCSI::kTraceError, "CCmdStoreObject::visitEntry - data for <", name + "> : parse error end tag!");
        return;
    }
    const std::string section = m_content.substr(sectionStart, end - sectionStart);
    const std::size_t content = section.find("<Content");
    const std::size_t last = section.rfind("</ParameterSet>");
    if (content == std::string::npos || last == std::string::npos || last < content) {
        g_trace.line(TCSI::kTraceError, "CCmdStoreObject::visitEntry - cannot load new parameters <", name + ">");
        return;
    }
    // The set's attribute element, followed by the "<" that opens the set's end tag.
    const std::string parameters = section.substr(content, last + 1 - content);
    g_trace.line(TCSI::kTraceInfo, "CCmdStoreObject::visitEntry - data for <", name + "> : <" + parameters + ">");
    PARI::CReadParamSet set;
    SERI::CStringBufferReader reader(parameters.data(), static_cast<std::int32_t>(parameters.size()));
    SERI::CXML2ObjStreamer streamer(&reader, nullptr);
    set.readFrom(streamer);
    const SDDI::SharedParamSetPtr shared(new SDDI::CSharedParamSet(set));
    m_changeRequested = true;
    m_awaitingEntry = true;
    beginRequest();
    m_device->changeCatalogEntry(entry, shared, false, this);
    g_trace.line(TCSI::kTraceInfo, "CCmdStoreObject::visitEntry - changeCatalogEntry called for <", name + ">");
}

void CCmdStoreObject::logicDeviceCatalogChanged(const PCC::CatalogFolderPtr& folder)
{
    g_trace.line(TCSI::kTraceInfo, "CCmdStoreObject:: device catalog ",
                 (folder.isNull() ? std::string() : folder->getNodeName()) + " changed!");
}

void CCmdStoreObject::onDeviceError()
{
    g_trace.line(TCSI::kTraceError, "CCmdStoreObject::logicDeviceError <", m_deviceName + "> <" + m_objectName + ">");
    CDeviceCatalogCommand::onDeviceError();
}

void CCmdStoreObject::onEntryReceived(const PCC::CatalogEntryPtr&)
{
    // Only changes are answered with an entry. Visiting the answer again would request the
    // change once more when another entry has been visited meanwhile; the change of an entry
    // that was the object itself ends here.
    if (m_objectIsEntry && m_awaitingEntry) {
        succeed();
    }
}

void CCmdStoreObject::onFolderReceived(const PCC::CatalogFolderPtr& folder)
{
    g_trace.line(TCSI::kTraceInfo, "CCmdStoreObject: open catalog <",
                 (folder.isNull() ? std::string() : folder->getNodeName()) + ">");
    CDeviceCatalogCommand::onFolderReceived(folder);
}

void CCmdStoreObject::logicDeviceReceiveReader(const SDDI::DeviceCatalogReaderPtr&)
{
    const CAnswer answer(*this);
    g_trace.line(TCSI::kTraceInfo, "CCmdStoreObject::logicDeviceReceiveReader");
}

void CCmdStoreObject::logicDeviceReceiveWriter(const SDDI::DeviceCatalogWriterPtr&)
{
    const CAnswer answer(*this);
    g_trace.line(TCSI::kTraceInfo, "CCmdStoreObject::logicDeviceReceiveWriter");
}

} // namespace ADX
