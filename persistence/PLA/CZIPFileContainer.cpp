#include "persistence/PLA/CZIPFileContainer.h"

#include "framework/BTI/TextUtilities.h"
#include "messaging/TCSI/assertionFailed.h"
#include "persistence/FSAI/CFileInfo.h"
#include "persistence/FSAI/IAbstractFactory.h"
#include "persistence/PLA/PLATrace.h"
#include "serialisation/SERI/CUtilities.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace PLA {

namespace {

constexpr std::uint32_t kEndRecordSize = 22;
constexpr std::uint32_t kMaxEndSearch = 65535;
constexpr std::uint32_t kHeaderSize = 46;
constexpr std::uint32_t kLocalHeaderSize = 30;
constexpr std::uint32_t kHeaderSignature = 0x02014B50;
constexpr std::uint32_t kLocalHeaderSignature = 0x04034B50;

std::uint16_t le16(const std::string& bytes, std::size_t at)
{
    return static_cast<std::uint16_t>(static_cast<std::uint8_t>(bytes[at]) | static_cast<std::uint8_t>(bytes[at + 1])
                                                                                 << 8);
}

std::uint32_t le32(const std::string& bytes, std::size_t at)
{
    return static_cast<std::uint32_t>(le16(bytes, at)) | static_cast<std::uint32_t>(le16(bytes, at + 2)) << 16;
}

// Exactly length bytes from the position, or false.
bool readAt(FSAI::IReader& reader, std::int64_t position, std::uint32_t length, std::string& bytes)
{
    if (position < 0 || position > std::numeric_limits<std::int32_t>::max()) {
        return false;
    }
    bytes.assign(length, '\0');
    reader.seek(static_cast<std::int32_t>(position), 0);
    return reader.read(bytes.data(), length) == length;
}

std::string lowerCased(std::string text)
{
    BTI::toLowerCase(text);
    return text;
}

} // namespace

class CZIPFileContainer::CFileEnumerator : public FSAI::IFileEnumerator {
public:
    explicit CFileEnumerator(std::vector<FSAI::CFileInfo> files) : m_files(std::move(files)) {}
    void getNextFile(FSAI::CFileInfo& info) override
    {
        info = m_next < m_files.size() ? m_files[m_next++] : FSAI::CFileInfo();
    }
    bool hasMoreFiles() const override { return m_next < m_files.size(); }

private:
    std::vector<FSAI::CFileInfo> m_files;
    std::size_t m_next = 0;
};

CZIPFileContainer::CZIPFileContainer(std::string archiveName) : m_archiveName(std::move(archiveName)) {}

CZIPFileContainer::~CZIPFileContainer() = default;

void CZIPFileContainer::close()
{
    m_members.clear();
    m_loaded = false;
    m_archive = CZIPFileReader::ArchivePtr();
}

bool CZIPFileContainer::open()
{
    if (m_loaded) {
        return true;
    }
    FSAI::IAbstractFactory* files = FSAI::IAbstractFactory::getInstance();
    TCSI_ASSERT(files != nullptr);
    if (m_archiveName.find_first_of("/\\") == std::string::npos) {
        const std::string stick = kImportFolder + m_archiveName;
        m_archive = CZIPFileReader::ArchivePtr();
        // The machine's update path: a copy on the memory stick replaces the working copy.
        if (files->exists(stick) && SERI::CUtilities::copyMachineFile(stick, m_archiveName)) {
            if (g_trace.isEnabled(TCSI::kTraceInfo)) {
                g_trace.line(TCSI::kTraceInfo, "File: ", m_archiveName, " successfully imported from USB-Stick");
            }
        }
    }
    m_loaded = openArchiveReader() && loadDirectory();
    if (!m_loaded) {
        m_members.clear();
        m_archive = CZIPFileReader::ArchivePtr();
    }
    return m_loaded;
}

bool CZIPFileContainer::openArchiveReader()
{
    FSAI::IAbstractFactory* files = FSAI::IAbstractFactory::getInstance();
    TCSI_ASSERT(files != nullptr);
    // A bare name is the working copy of the internal drive's archive, made at first use. A name
    // with a folder names the archive itself: there is no copy to make, and "V:\" before it would
    // make a path that the file access refuses.
    if (!files->exists(m_archiveName) && m_archiveName.find_first_of("/\\") == std::string::npos) {
        SERI::CUtilities::copyMachineFile("V:\\" + m_archiveName, m_archiveName);
    }
    if (!files->exists(m_archiveName)) {
        return false;
    }
    std::unique_ptr<FSAI::IReader> reader = files->createReader(0, m_archiveName);
    if (reader == nullptr || !reader->isOk()) {
        return false;
    }
    m_archive = CZIPFileReader::ArchivePtr(reader.release());
    return true;
}

bool CZIPFileContainer::loadDirectory()
{
    m_members.clear();
    FSAI::IReader& reader = *m_archive;
    reader.seek(0, 2);
    const std::int64_t fileSize = reader.tell();
    if (fileSize < kEndRecordSize) {
        g_trace.line(TCSI::kTraceError, "ZIP archive without an end record: ", m_archiveName);
        return false;
    }
    // The end record, searched from the file's end back over at most 64 KiB.
    const auto searched = static_cast<std::uint32_t>(std::min<std::int64_t>(kMaxEndSearch, fileSize));
    std::string tail;
    if (!readAt(reader, fileSize - searched, searched, tail)) {
        return false;
    }
    std::int64_t endRecord = -1;
    for (std::int64_t at = static_cast<std::int64_t>(searched) - kEndRecordSize; at >= 0; --at) {
        const auto i = static_cast<std::size_t>(at);
        if (tail[i] == 'P' && tail[i + 1] == 'K' && tail[i + 2] == 5 && tail[i + 3] == 6) {
            endRecord = fileSize - searched + at;
            tail.erase(0, i);
            break;
        }
    }
    if (endRecord < 0) {
        g_trace.line(TCSI::kTraceError, "ZIP archive without an end record: ", m_archiveName);
        return false;
    }
    const std::uint16_t count = le16(tail, 8);
    const std::uint32_t directorySize = le32(tail, 12);
    const std::uint32_t directoryOffset = le32(tail, 16);
    const std::int64_t prefix = endRecord - directoryOffset - static_cast<std::int64_t>(directorySize);
    std::string directory;
    if (prefix < 0 || !readAt(reader, prefix + directoryOffset, directorySize, directory)) {
        g_trace.line(TCSI::kTraceError, "ZIP archive with a broken directory: ", m_archiveName);
        return false;
    }
    m_prefixLength = static_cast<std::uint32_t>(prefix);
    std::size_t at = 0;
    for (std::uint16_t i = 0; i < count; ++i) {
        if (directory.size() - at < kHeaderSize || le32(directory, at) != kHeaderSignature) {
            g_trace.line(TCSI::kTraceError, "ZIP archive with a broken directory: ", m_archiveName);
            return false;
        }
        const std::uint16_t method = le16(directory, at + 10);
        const std::uint32_t crc = le32(directory, at + 16);
        const std::uint32_t size = le32(directory, at + 24);
        const std::uint16_t nameLength = le16(directory, at + 28);
        const std::uint16_t extraLength = le16(directory, at + 30);
        const std::uint16_t commentLength = le16(directory, at + 32);
        const std::uint32_t localHeader = le32(directory, at + 42);
        const std::size_t next = at + kHeaderSize + nameLength + extraLength + commentLength;
        if (nameLength >= kMaxNameLength || next > directory.size() ||
            prefix + localHeader > std::numeric_limits<std::int32_t>::max()) {
            g_trace.line(TCSI::kTraceError, "ZIP archive with a broken directory: ", m_archiveName);
            return false;
        }
        const std::string name = lowerCased(directory.substr(at + kHeaderSize, nameLength));
        at = next;
        // Only a member that can be read is listed (NOTE 1).
        const std::int64_t dataOffset = dataOffsetOf(prefix + localHeader);
        if (dataOffset < 0) {
            g_trace.line(TCSI::kTraceError, "ZIP member without its local header: ", m_archiveName + "|" + name);
            continue;
        }
        m_members.push_back({name, static_cast<std::int32_t>(dataOffset), size, crc, method});
    }
    std::sort(m_members.begin(), m_members.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
    return true;
}

std::int64_t CZIPFileContainer::dataOffsetOf(std::int64_t localHeader)
{
    // The data follow the member's local header, whose name and extra field may be longer than
    // the directory's (zip tools often put a longer extra field there), so its own lengths count.
    std::string header;
    if (!readAt(*m_archive, localHeader, kLocalHeaderSize, header) || le32(header, 0) != kLocalHeaderSignature) {
        return -1;
    }
    const std::int64_t dataOffset = localHeader + kLocalHeaderSize + le16(header, 26) + le16(header, 28);
    return dataOffset <= std::numeric_limits<std::int32_t>::max() ? dataOffset : -1;
}

const CZIPFileContainer::Entry* CZIPFileContainer::find(const std::string& member) const
{
    const std::string name = lowerCased(member);
    auto found = std::lower_bound(m_members.begin(), m_members.end(), name,
                                  [](const Entry& entry, const std::string& key) { return entry.name < key; });
    return found != m_members.end() && found->name == name ? &*found : nullptr;
}

std::uint32_t CZIPFileContainer::getFileSize(const std::string& member)
{
    if (!open()) {
        return 0;
    }
    const Entry* entry = find(member);
    return entry != nullptr ? entry->size : 0;
}

bool CZIPFileContainer::hasMember(const std::string& member)
{
    return open() && find(member) != nullptr;
}

void CZIPFileContainer::getMembers(std::vector<std::string>& members)
{
    if (open()) {
        for (const Entry& entry : m_members) {
            members.push_back(entry.name);
        }
    }
}

MMU::CRcPtr<FSAI::IFileEnumerator> CZIPFileContainer::createEnumerator(const std::string& pattern)
{
    if (!open() || m_members.empty()) {
        return MMU::CRcPtr<FSAI::IFileEnumerator>();
    }
    const std::string lower = lowerCased(pattern);
    const std::size_t star = lower.find('*');
    auto matches = [&](const std::string& name) {
        if (lower.empty()) {
            return true;
        }
        if (star == std::string::npos) {
            return name == lower;
        }
        if (star == 0) {
            const std::string suffix = lower.substr(1);
            return name.size() >= suffix.size() &&
                   name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
        }
        return name.compare(0, star, lower, 0, star) == 0;
    };
    std::vector<FSAI::CFileInfo> files;
    for (const Entry& entry : m_members) {
        if (matches(entry.name)) {
            FSAI::CFileInfo info;
            info.flags = FSAI::CFileInfo::kReadOnly;
            info.name = entry.name;
            info.size = entry.size;
            files.push_back(std::move(info));
        }
    }
    return MMU::CRcPtr<FSAI::IFileEnumerator>(new CFileEnumerator(std::move(files)));
}

SERI::IFileContainer::ReaderPtr CZIPFileContainer::openReader(const std::string& member)
{
    if (!open()) {
        return ReaderPtr();
    }
    const Entry* entry = find(member);
    if (entry == nullptr) {
        return ReaderPtr();
    }
    return ReaderPtr(new CZIPFileReader(m_archive, entry->dataOffset, entry->size, entry->method, entry->crc));
}

} // namespace PLA

// NOTE 1: a member is read from behind its local header, found at the directory's offset moved by
// the prefix's length (the bytes before the archive proper, as self-extracting archives have
// them). The container checks that header when it loads the directory, not when a member is
// opened: a member whose header is not there (a directory whose offsets do not fit the prefix, a
// damaged archive) is left out with an Error trace, so that whatever the container lists or
// finds it can also open. The other members stay readable.
