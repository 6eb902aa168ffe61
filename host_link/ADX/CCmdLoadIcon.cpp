#include "host_link/ADX/CCmdLoadIcon.h"

#include "host_link/ADX/AdxTrace.h"
#include "host_link/ADX/CMessage.h"
#include "host_link/ADX/EntryBytes.h"
#include "persistence/PCC/CCatalogEntry.h"
#include "persistence/PCC/CCatalogFolder.h"
#include "serialisation/SERI/CUtilities.h"

namespace ADX {

namespace {

// Codes of the Status reply.
constexpr std::uint32_t kLoadIconCodeNoEntry = 16;
constexpr std::uint32_t kLoadIconCodeNoFolder = 17;
constexpr std::uint32_t kLoadIconCodeNoThumbnail = 18;

} // namespace

CCmdLoadIcon::CCmdLoadIcon(BTI::ITypedReader& reader, std::uint32_t bodyLength, PLAI::IPersistenceMGR*)
    : CDeviceCatalogCommand("CCmdLoadIcon", kLoadIconCodeNoFolder)
{
    readPathBody(reader, bodyLength, "Unknown tag in LoadFile message: ");
}

bool CCmdLoadIcon::execute()
{
    return executeOnFile(m_fileName, "CCmdLoadIcon: load icon from ");
}

void CCmdLoadIcon::visitFolder(const PCC::CatalogFolderPtr& folder)
{
    // A sub-folder met while the target folder's children are taken: nothing to do.
    if (!m_active || hasReachedTarget()) {
        return;
    }
    // No folder to walk: ends as a file not found.
    const PCC::CatalogFolderPtr current = stepAlongPath(folder, kLoadIconCodeNoEntry, kLoadIconCodeNoFolder);
    if (current.isNull()) {
        return;
    }
    // The path is consumed: the current folder holds the file.
    PCC::CCatalogFolder::CCatalogConstIterator children = current->getIterator(PCC::kPropertyNodeName, false);
    while (current->hasNext(children)) {
        const PCC::CatalogNodePtr child = current->getNext(children);
        if (child.isNull()) {
            continue;
        }
        g_trace.line(TCSI::kTraceInfo, "CCmdLoadIcon::visitFolder <",
                     folder->getNodeName() + "> - child <" + child->getNodeName() + ">");
        child->accept(static_cast<PCC::ICatalogVisitor*>(this));
    }
    if (!m_found) {
        m_active = false;
        done(kLoadIconCodeNoEntry);
    }
}

void CCmdLoadIcon::visitEntry(const PCC::CatalogEntryPtr& entry)
{
    // The reply is built once: of several entries whose names differ only in case, the first in
    // the walk answers.
    if (!m_active || !m_path.empty() || m_found || entry.isNull()) {
        return;
    }
    std::string name = entry->getNodeName();
    SERI::CUtilities::toUpper(name);
    if (name != m_fileName) {
        return;
    }
    g_trace.line(TCSI::kTraceInfo, "CCmdLoadIcon::visitEntry: loading <", entry->getNodeName() + ">");
    m_fileName = entry->getNodeName();
    m_readOnly = entry->isReadOnly();
    getEntryType(*entry, m_type);
    m_found = true;
    std::string thumbnail;
    if (!readEntryBytes(*entry, kPropertyThumbnail, thumbnail)) {
        g_trace.line(TCSI::kTraceInfo, "CCmdLoadIcon::visitEntry: no icon for <", entry->getNodeName() + ">");
        done(kLoadIconCodeNoThumbnail);
        return;
    }
    std::string& out = reply();
    out.clear();
    out.reserve(60 + thumbnail.size());
    CMessage::appendLong(out, 10);
    out += "LoadResult";
    const std::size_t lengthAt = out.size();
    CMessage::appendLong(out, 0);
    CMessage::appendItem(out, "Valid", "true");
    CMessage::appendItem(out, "DesignInfo", thumbnail);
    CMessage::patchLength(out, lengthAt);
    done(0);
}

} // namespace ADX
