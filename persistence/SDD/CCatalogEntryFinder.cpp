/*
 * Walks down the catalog tree by double dispatch: visit notes the node in m_visiting and lets it
 * accept the finder, and visitFolder takes one name off m_path and visits the child of that name.
 * The walk matches where the path runs out. Each lookup empties its result first, so a failed walk
 * returns an empty pointer.
 */
#include "persistence/SDD/CCatalogEntryFinder.h"

#include "messaging/TCSI/assertionFailed.h"
#include "persistence/PCC/CCatalogEntry.h"
#include "persistence/PCC/CCatalogFolder.h"
#include "persistence/PCC/IChildNodeFactory.h"
#include "persistence/SDD/SDDTrace.h"

namespace SDD {

PCC::CatalogEntryPtr CCatalogEntryFinder::findEntry(const PCC::CatalogFolderPtr& folder, const std::string& path)
{
    m_foundEntry = PCC::CatalogEntryPtr();
    m_path = path;
    if (!folder.isNull()) {
        visit(PCC::CatalogNodePtr(folder.get()));
    }
    return m_foundEntry;
}

PCC::CatalogFolderPtr CCatalogEntryFinder::findFolder(const PCC::CatalogFolderPtr& folder, const std::string& path)
{
    m_foundFolder = PCC::CatalogFolderPtr();
    m_path = path;
    if (!folder.isNull()) {
        visit(PCC::CatalogNodePtr(folder.get()));
    }
    return m_foundFolder;
}

void CCatalogEntryFinder::visit(const PCC::CatalogNodePtr& node)
{
    m_visiting = node;
    node->accept(this);
    m_visiting = PCC::CatalogNodePtr();
}

void CCatalogEntryFinder::visitFolder(const PCC::CatalogFolderConstPtr& visited)
{
    TCSI_ASSERT(visited.get() == m_visiting.get());
    // Kept in a local because the nested visit of a child empties m_visiting, while the folder is
    // still needed afterwards.
    const PCC::CatalogFolderPtr folder(static_cast<PCC::CCatalogFolder*>(m_visiting.get()));
    if (m_path.empty()) {
        m_foundFolder = folder;
        return;
    }
    const std::size_t separator = m_path.find_first_of("\\/");
    const std::string head = m_path.substr(0, separator);
    // For "a\b/c" the head is "a" and the rest "b/c". A trailing separator changes nothing, as
    // "a/" leaves an empty rest just like "a".
    const std::string rest = separator == std::string::npos ? std::string() : m_path.substr(separator + 1);
    if (head == "." || head == "..") {
        if (g_trace.isEnabled(TCSI::kTraceError)) {
            g_trace.line(TCSI::kTraceError, "CCatalogEntryFinder: a path may not step with \".\" or \"..\": ", m_path);
        }
        return;
    }
    {
        // The iterator's block closes before clearChildren drops the children it walks.
        PCC::CCatalogFolder::CCatalogConstIterator children = folder->getIterator(PCC::kAllProperties, true);
        while (folder->hasNext(children)) {
            const PCC::CatalogNodePtr child = folder->getNext(children);
            if (child->getNodeName() == head) {
                m_path = rest;
                visit(child);
                // The first child of that name decides. By now the deeper visit may have shortened
                // m_path, so a second match must not be tried with it.
                break;
            }
        }
    }
    // The next listing of the folder reads its medium again.
    folder->getFactory()->clearChildren();
}

void CCatalogEntryFinder::visitEntry(const PCC::CatalogEntryConstPtr& visited)
{
    TCSI_ASSERT(visited.get() == m_visiting.get());
    // An entry reached with path left over is no match.
    if (m_path.empty()) {
        m_foundEntry = PCC::CatalogEntryPtr(static_cast<PCC::CCatalogEntry*>(m_visiting.get()));
    }
}

} // namespace SDD
