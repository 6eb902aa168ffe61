#include "host_link/ADX/CCmdGetDirectory.h"

#include "host_link/ADX/CMessage.h"
#include "persistence/PCC/CCatalogEntry.h"
#include "persistence/PCC/CCatalogFolder.h"

namespace ADX {

namespace {

// Codes of the Status reply.
constexpr std::uint32_t kDirectoryCodeNoFolder = 17;

const char* directoryFlagText(bool flag)
{
    return flag ? "true" : "false";
}

} // namespace

CCmdGetDirectory::CCmdGetDirectory(BTI::ITypedReader& reader, std::uint32_t bodyLength)
    : CDeviceCatalogCommand("CCmdGetDirectory", kDirectoryCodeNoFolder)
{
    readPathBody(reader, bodyLength, "Unknown tag in DirectoryRequest message: ");
}

bool CCmdGetDirectory::execute()
{
    normalizePath(m_path);
    // A device name alone lists the root: the path "/" gives one empty segment.
    std::string rest("/");
    const std::size_t slash = m_path.find('/');
    if (slash == std::string::npos) {
        m_deviceName = m_path;
    } else {
        m_deviceName = m_path.substr(0, slash);
        rest = m_path.substr(slash + 1);
    }
    m_path.swap(rest);
    return requestDevice();
}

void CCmdGetDirectory::visitFolder(const PCC::CatalogFolderPtr& folder)
{
    if (!m_active) {
        return;
    }
    if (hasReachedTarget()) {
        // A sub-folder of the folder being listed.
        if (!folder.isNull()) {
            m_folders.push_front({folder->getNodeName(), folder->isReadOnly()});
        }
        return;
    }
    if (folder.isNull()) {
        // A device without a catalog lists nothing.
        m_complete = true;
        done(0);
        return;
    }
    const PCC::CatalogFolderPtr target = stepAlongPath(folder, kDirectoryCodeNoFolder, kDirectoryCodeNoFolder);
    if (!target.isNull()) {
        list(target);
    }
}

void CCmdGetDirectory::list(const PCC::CatalogFolderPtr& folder)
{
    m_folders.push_front({".", folder->isReadOnly()});
    PCC::CCatalogFolder::CCatalogConstIterator children = folder->getIterator(PCC::kPropertyNodeIndex, true);
    while (folder->hasNext(children)) {
        const PCC::CatalogNodePtr child = folder->getNext(children);
        if (!child.isNull()) {
            child->accept(static_cast<PCC::ICatalogVisitor*>(this));
        }
    }
    if (m_active) {
        m_complete = true;
        done(0);
    }
}

void CCmdGetDirectory::visitEntry(const PCC::CatalogEntryPtr& entry)
{
    if (!m_active || !m_path.empty() || entry.isNull()) {
        return;
    }
    CFileRecord record;
    record.name = entry->getNodeName();
    getEntryType(*entry, record.type);
    record.size = std::to_string(static_cast<std::uint32_t>(entry->getSize()));
    record.readOnly = entry->isReadOnly();
    m_files.push_front(std::move(record));
}

std::string& CCmdGetDirectory::getReply()
{
    std::string& out = reply();
    if (!m_complete) {
        writeStatusReply(out, false);
        return out;
    }
    out.clear();
    out.reserve(50 * m_folders.size() + 60 * m_files.size() + 20);
    CMessage::appendLong(out, 13);
    out += "DirectoryInfo";
    const std::size_t infoAt = out.size();
    CMessage::appendLong(out, 0);
    for (const CDirectoryRecord& record : m_folders) {
        CMessage::appendLong(out, 9);
        out += "Directory";
        const std::size_t itemAt = out.size();
        CMessage::appendLong(out, 0);
        CMessage::appendItem(out, "Name", record.name);
        CMessage::appendItem(out, "ReadOnly", directoryFlagText(record.readOnly));
        CMessage::patchLength(out, itemAt);
    }
    for (const CFileRecord& record : m_files) {
        CMessage::appendLong(out, 4);
        out += "File";
        const std::size_t itemAt = out.size();
        CMessage::appendLong(out, 0);
        CMessage::appendItem(out, "Name", record.name);
        CMessage::appendItem(out, "Size", record.size);
        CMessage::appendItem(out, "Type", record.type);
        CMessage::appendItem(out, "ReadOnly", directoryFlagText(record.readOnly));
        CMessage::patchLength(out, itemAt);
    }
    CMessage::patchLength(out, infoAt);
    return out;
}

} // namespace ADX
