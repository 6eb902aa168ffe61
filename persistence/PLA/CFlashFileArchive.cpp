#include "persistence/PLA/CFlashFileArchive.h"

#include "framework/BTI/TextUtilities.h"
#include "messaging/MSGI/CArchiveCreatorRegistry.h"
#include "messaging/TCSI/assertionFailed.h"
#include "persistence/FSAI/CFileInfo.h"
#include "persistence/FSAI/IAbstractFactory.h"
#include "persistence/FSAI/IFileEnumerator.h"
#include "persistence/FSAI/IReader.h"
#include "persistence/FSAI/IWriter.h"
#include "persistence/PLA/PLATrace.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

namespace PLA {

namespace {

// The 8-byte record header: class id, object id (16-bit each), record length (32-bit), all
// little-endian. A record is live when neither id is 0.
struct CObjectClass {
    std::uint16_t classId = 0;
    std::uint16_t objectId = 0;
    std::uint32_t length = 0;

    static constexpr std::uint32_t kSize = 8;

    bool isLive() const { return classId != 0 && objectId != 0; }
    std::uint32_t key() const { return static_cast<std::uint32_t>(objectId) << 16 | classId; }

    void encode(char* bytes) const
    {
        const std::uint64_t bits =
            classId | static_cast<std::uint64_t>(objectId) << 16 | static_cast<std::uint64_t>(length) << 32;
        for (std::uint32_t i = 0; i < kSize; ++i) {
            bytes[i] = static_cast<char>(static_cast<std::uint8_t>(bits >> (8 * i)));
        }
    }
    static CObjectClass decode(const char* bytes)
    {
        std::uint64_t bits = 0;
        for (std::uint32_t i = 0; i < kSize; ++i) {
            bits |= static_cast<std::uint64_t>(static_cast<std::uint8_t>(bytes[i])) << (8 * i);
        }
        return {static_cast<std::uint16_t>(bits), static_cast<std::uint16_t>(bits >> 16),
                static_cast<std::uint32_t>(bits >> 32)};
    }
};

constexpr const char* kNewFilePrefix = "xx";
constexpr const char* kOldFilePrefix = "yy";
// The index is built from the file read in chunks of this size.
constexpr std::uint32_t kScanChunk = 8192;

std::uint32_t keyOf(std::uint16_t classId, std::uint16_t objectId)
{
    return CObjectClass{classId, objectId, 0}.key();
}

// The length a record of n data bytes takes: the smallest multiple of 16 that holds them and the
// header.
std::uint64_t recordLengthFor(std::size_t size)
{
    return (static_cast<std::uint64_t>(size) + CObjectClass::kSize + 15) / 16 * 16;
}

// The length a header gives its record when scanning: 0 counts as 8. Anything shorter than a
// header, from 1 MiB on, or reaching beyond the file cannot be a record (0 is answered).
std::uint32_t scannedLength(const CObjectClass& header, std::uint32_t offset, std::uint32_t fileSize)
{
    const std::uint32_t length = header.length == 0 ? CObjectClass::kSize : header.length;
    if (length < CObjectClass::kSize || length >= CFlashFileArchive::kMaxRecordLength || length > fileSize - offset) {
        return 0;
    }
    return length;
}

FSAI::IAbstractFactory& factory()
{
    FSAI::IAbstractFactory* installed = FSAI::IAbstractFactory::getInstance();
    TCSI_ASSERT(installed != nullptr);
    return *installed;
}

std::unique_ptr<FSAI::IReader> openReader(const std::string& name)
{
    std::unique_ptr<FSAI::IReader> reader = factory().createReader(0, name);
    TCSI_ASSERT(reader != nullptr);
    return reader;
}

std::unique_ptr<FSAI::IWriter> openWriter(const std::string& name, bool truncate)
{
    std::unique_ptr<FSAI::IWriter> writer = factory().createWriter(0, name, truncate);
    TCSI_ASSERT(writer != nullptr);
    return writer;
}

// The file's size; -1 when it cannot be told. The reader stands at the start afterwards.
std::int32_t sizeOf(FSAI::IReader& reader)
{
    if (!reader.isOk()) {
        return -1;
    }
    reader.seek(0, 2);
    const std::int32_t size = reader.tell();
    reader.seek(0, 0);
    return reader.isOk() ? size : -1;
}

std::int32_t sizeOfFile(const std::string& name)
{
    const std::unique_ptr<FSAI::IReader> reader = openReader(name);
    return sizeOf(*reader);
}

// Writes the header at the offset; true when all 8 bytes went down.
bool writeHeader(FSAI::IWriter& writer, std::uint32_t offset, const CObjectClass& header)
{
    char bytes[CObjectClass::kSize];
    header.encode(bytes);
    writer.seek(static_cast<std::int32_t>(offset), 0);
    if (!writer.isOk()) {
        return false;
    }
    return writer.write(bytes, CObjectClass::kSize) == CObjectClass::kSize && writer.isOk();
}

// Reads the record headers of a file front to back through a window of kScanChunk bytes.
class CHeaderScanner {
public:
    CHeaderScanner(FSAI::IReader& reader, std::uint32_t fileSize) : m_reader(reader), m_fileSize(fileSize) {}

    // The header at the offset; false when the file holds fewer than 8 bytes there or cannot be
    // read.
    bool headerAt(std::uint32_t offset, CObjectClass& header)
    {
        if (offset < m_start || offset - m_start + CObjectClass::kSize > m_filled) {
            if (!fill(offset)) {
                return false;
            }
        }
        header = CObjectClass::decode(m_chunk.data() + (offset - m_start));
        return true;
    }

private:
    bool fill(std::uint32_t offset)
    {
        m_start = offset;
        m_filled = 0;
        if (m_fileSize - offset < CObjectClass::kSize) {
            return false;
        }
        const std::uint32_t wanted = std::min(kScanChunk, m_fileSize - offset);
        m_chunk.resize(kScanChunk);
        m_reader.seek(static_cast<std::int32_t>(offset), 0);
        m_filled = m_reader.read(m_chunk.data(), wanted);
        return m_filled >= CObjectClass::kSize;
    }

    FSAI::IReader& m_reader;
    const std::uint32_t m_fileSize;
    std::vector<char> m_chunk;
    std::uint32_t m_start = 0;
    std::uint32_t m_filled = 0;
};

// Visits the whole records of the file front to back, each with its header, offset and length
// (a length of 0 counted as 8), while the visit answers true. Answers false when a visit did not;
// end is then where that record starts, else the first offset that holds no whole record (the
// file's size when every byte belongs to one).
template <class Visit>
bool forEachRecord(FSAI::IReader& reader, std::uint32_t fileSize, std::uint32_t& end, Visit visit)
{
    CHeaderScanner scanner(reader, fileSize);
    for (end = 0; end < fileSize;) {
        CObjectClass header;
        const std::uint32_t length = scanner.headerAt(end, header) ? scannedLength(header, end, fileSize) : 0;
        if (length == 0) {
            return true;
        }
        if (!visit(header, end, length)) {
            return false;
        }
        end += length;
    }
    return true;
}

// Which of the archive's file and the two files that a collection leaves when it is stopped (see
// NOTE 1) are there: one listing of the archive's folder answers for all three, where a look-up of
// each name that is not there (the side files as a rule, the archive on a fresh root) lists the
// folder for a spelling in another case each time.
struct ArchiveFiles {
    bool archive = false;
    bool oldFile = false;
    bool newFile = false;
};

ArchiveFiles findArchiveFiles(FSAI::IAbstractFactory& files, const std::string& name)
{
    const std::string oldFile = kOldFilePrefix + name;
    const std::string newFile = kNewFilePrefix + name;
    MMU::CRcPtr<FSAI::IFileEnumerator> listing;
    // The pattern's "*" stands for both prefixes and for none; a name with a folder or a wildcard
    // of its own is looked up by name.
    if (name.find_first_of("\\/*?|") == std::string::npos) {
        files.createEnumerator(listing, "*" + name);
    }
    ArchiveFiles found;
    if (listing.isNull()) {
        found.archive = files.exists(name);
        found.oldFile = files.exists(oldFile);
        found.newFile = files.exists(newFile);
        return found;
    }
    while (listing->hasMoreFiles()) {
        FSAI::CFileInfo entry;
        listing->getNextFile(entry);
        found.archive = found.archive || BTI::equalsIgnoreCase(entry.name.c_str(), name.c_str());
        found.oldFile = found.oldFile || BTI::equalsIgnoreCase(entry.name.c_str(), oldFile.c_str());
        found.newFile = found.newFile || BTI::equalsIgnoreCase(entry.name.c_str(), newFile.c_str());
    }
    return found;
}

} // namespace

CFlashFileArchive::CFlashFileArchive(std::string name) : m_name(std::move(name)) {}

CFlashFileArchive::~CFlashFileArchive() = default;

void CFlashFileArchive::registerCreator()
{
    MSGI::CArchiveCreatorRegistry::getInstance().registerCreator(kArchiveKind, &CFlashFileArchive::create);
}

std::unique_ptr<FSAI::IArchiveAccess> CFlashFileArchive::create(const std::string& name)
{
    return std::make_unique<CFlashFileArchive>(name);
}

CFlashFileArchive::Condition CFlashFileArchive::getCondition()
{
    if (!factory().exists(m_name)) {
        return Condition::missing;
    }
    return !ensureLoaded() || m_damaged ? Condition::damaged : Condition::intact;
}

void CFlashFileArchive::reopen()
{
    m_index.clear();
    m_cursorValid = false;
    m_garbageBytes = 0;
    m_usedBytes = 0;
    m_loaded = false;
    m_damaged = false;
}

bool CFlashFileArchive::ensureLoaded()
{
    return m_loaded || buildIndex();
}

// See NOTE 1.
bool CFlashFileArchive::recoverInterruptedCollection(bool* archiveThere)
{
    FSAI::IAbstractFactory& files = factory();
    const std::string oldFile = kOldFilePrefix + m_name;
    const std::string newFile = kNewFilePrefix + m_name;
    const ArchiveFiles found = findArchiveFiles(files, m_name);
    if (archiveThere != nullptr) {
        *archiveThere = found.archive;
    }
    if (found.oldFile) {
        if (!found.archive) {
            if (!files.moveFile(oldFile, m_name)) {
                g_trace.line(TCSI::kTraceError, "CFlashFileArchive: cannot restore the archive from ", oldFile);
                return false;
            }
            if (archiveThere != nullptr) {
                *archiveThere = true;
            }
        } else if (!files.deleteFile(oldFile)) {
            g_trace.line(TCSI::kTraceError, "CFlashFileArchive: cannot delete the replaced archive ", oldFile);
        }
    }
    if (found.newFile && !files.deleteFile(newFile)) {
        g_trace.line(TCSI::kTraceError, "CFlashFileArchive: cannot delete the unfinished archive ", newFile);
    }
    return true;
}

bool CFlashFileArchive::buildIndex()
{
    m_index.clear();
    m_usedBytes = 0;
    m_garbageBytes = 0;
    m_loaded = false;
    bool archiveThere = false;
    if (!recoverInterruptedCollection(&archiveThere)) {
        return false;
    }
    // A file that the listing just now did not show is not opened: the archive starts empty.
    std::unique_ptr<FSAI::IReader> reader = archiveThere ? openReader(m_name) : nullptr;
    const std::int32_t size = reader != nullptr ? sizeOf(*reader) : -1;
    if (size < 0 && archiveThere && factory().exists(m_name)) {
        m_damaged = true;
        g_trace.line(TCSI::kTraceError, "CFlashFileArchive: cannot read the archive ", m_name);
        return false;
    }
    const auto fileSize = static_cast<std::uint32_t>(size < 0 ? 0 : size);
    // Records that a later record of the same ids superseded: see NOTE 2.
    std::vector<Record> superseded;
    std::uint32_t end = 0;
    if (reader != nullptr) {
        const auto index = [&](const CObjectClass& header, std::uint32_t offset, std::uint32_t length) {
            if (!header.isLive()) {
                m_garbageBytes += length;
                return true;
            }
            const auto [entry, added] = m_index.try_emplace(header.key(), Record{offset, length});
            if (!added) {
                superseded.push_back(entry->second);
                m_usedBytes -= entry->second.length;
                m_garbageBytes += entry->second.length;
                entry->second = Record{offset, length};
            }
            m_usedBytes += length;
            return true;
        };
        forEachRecord(*reader, fileSize, end, index);
    }
    reader.reset();
    for (const Record& record : superseded) {
        markGarbage(record);
    }
    if (end < fileSize) {
        repairTail(end, fileSize);
    }
    m_loaded = true;
    if (g_trace.isEnabled(TCSI::kTraceInfo)) {
        g_trace.line(TCSI::kTraceInfo, "Archive ", m_name, "(used, garbage): ", m_usedBytes, ", ", m_garbageBytes);
    }
    return true;
}

// See NOTE 3.
void CFlashFileArchive::repairTail(std::uint32_t offset, std::uint32_t fileSize)
{
    m_damaged = true;
    if (g_trace.isEnabled(TCSI::kTraceError)) {
        g_trace.line(TCSI::kTraceError, "CFlashFileArchive: archive ", m_name, " holds no whole record from offset ",
                     offset, ", kept as garbage");
    }
    const std::uint32_t length = std::max(fileSize - offset, CObjectClass::kSize);
    const std::unique_ptr<FSAI::IWriter> writer = openWriter(m_name, false);
    if (!writeHeader(*writer, offset, CObjectClass{0, 0, length})) {
        g_trace.line(TCSI::kTraceError, "CFlashFileArchive: cannot mend the end of the archive ", m_name);
        return;
    }
    m_garbageBytes += length;
}

bool CFlashFileArchive::findObject(FSAI::IReader& reader, std::uint16_t classId, std::uint16_t objectId, Record& found)
{
    const auto entry = m_index.find(keyOf(classId, objectId));
    if (!reader.isOk() || entry == m_index.end()) {
        return false;
    }
    char bytes[CObjectClass::kSize];
    reader.seek(static_cast<std::int32_t>(entry->second.offset), 0);
    const bool read = reader.isOk() && reader.read(bytes, CObjectClass::kSize) == CObjectClass::kSize;
    const CObjectClass header = CObjectClass::decode(bytes);
    if (read && header.classId == classId && header.objectId == objectId && header.length == entry->second.length) {
        found = entry->second;
        return true;
    }
    if (g_trace.isEnabled(TCSI::kTraceError)) {
        g_trace.line(TCSI::kTraceError, "CFlashFileArchive::findObject clsId:", static_cast<std::int32_t>(classId),
                     " objId:", static_cast<std::int32_t>(objectId), " failed");
    }
    return false;
}

bool CFlashFileArchive::findObject(std::uint16_t classId, std::uint16_t objectId, Record& found)
{
    // An object the index does not know is not looked for in the file.
    if (m_index.find(keyOf(classId, objectId)) == m_index.end()) {
        return false;
    }
    const std::unique_ptr<FSAI::IReader> reader = openReader(m_name);
    return findObject(*reader, classId, objectId, found);
}

bool CFlashFileArchive::markGarbage(const Record& record)
{
    const std::unique_ptr<FSAI::IWriter> writer = openWriter(m_name, false);
    if (writeHeader(*writer, record.offset, CObjectClass{0, 0, record.length})) {
        return true;
    }
    g_trace.line(TCSI::kTraceError, "CFlashFileArchive: cannot mark a record as garbage in ", m_name);
    return false;
}

bool CFlashFileArchive::appendRecord(std::uint16_t classId, std::uint16_t objectId, const std::string& data)
{
    const auto length = static_cast<std::uint32_t>(recordLengthFor(data.size()));
    std::unique_ptr<FSAI::IWriter> writer = openWriter(m_name, false);
    writer->seek(0, 2);
    const std::int32_t offset = writer->isOk() ? writer->tell() : -1;
    bool written = offset >= 0 && static_cast<std::uint64_t>(offset) + length <=
                                      static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max());
    if (written) {
        std::string record(length, '\0');
        CObjectClass{classId, objectId, length}.encode(record.data());
        std::memcpy(record.data() + CObjectClass::kSize, data.data(), data.size());
        written = writer->write(record.data(), length) == length && writer->isOk();
    }
    writer.reset();
    if (!written) {
        FSAI::IAbstractFactory& files = factory();
        m_appendLackedRoom = files.getFreeSpace(0) < length;
        if (m_appendLackedRoom) {
            g_trace.line(TCSI::kTraceError, "CFlashFileArchive: no room to append a record to ", m_name);
        } else {
            g_trace.line(TCSI::kTraceError, "CFlashFileArchive: cannot append a record to ", m_name);
        }
        // An archive whose first record could not be written was never made: the file that the
        // writer made for it goes again, so that the archive is as missing as before.
        if (offset == 0) {
            static_cast<void>(files.deleteFile(m_name));
        }
        // A record cut short at the end is mended when the index is built again.
        m_loaded = false;
        return false;
    }
    m_appendLackedRoom = false;
    m_index[keyOf(classId, objectId)] = Record{static_cast<std::uint32_t>(offset), length};
    m_usedBytes += length;
    return true;
}

bool CFlashFileArchive::writeObjectData(std::uint16_t classId, std::uint16_t objectId, const std::string& data)
{
    TCSI_ASSERT(classId != 0 && objectId != 0);
    if (!ensureLoaded()) {
        return false;
    }
    if (recordLengthFor(data.size()) >= kMaxRecordLength) {
        g_trace.line(TCSI::kTraceError, "CFlashFileArchive: object too large for a record of ", m_name);
        return false;
    }
    Record old{};
    const bool found = findObject(classId, objectId, old);
    if (found && data.size() + CObjectClass::kSize <= old.length) {
        // It fits its record: overwritten in place, the rest of the old body stays.
        const std::unique_ptr<FSAI::IWriter> writer = openWriter(m_name, false);
        writer->seek(static_cast<std::int32_t>(old.offset + CObjectClass::kSize), 0);
        const auto size = static_cast<std::uint32_t>(data.size());
        return writer->isOk() && writer->write(data.data(), size) == size && writer->isOk();
    }
    // The new record goes down before the old one is given up: see NOTE 2.
    if (!appendRecord(classId, objectId, data)) {
        return false;
    }
    if (found) {
        markGarbage(old);
        m_usedBytes -= old.length;
        m_garbageBytes += old.length;
    }
    collectGarbage(0);
    return true;
}

bool CFlashFileArchive::readObjectData(std::uint16_t classId, std::uint16_t objectId, std::string& data)
{
    if (!ensureLoaded() || m_index.find(keyOf(classId, objectId)) == m_index.end()) {
        return false;
    }
    const std::unique_ptr<FSAI::IReader> reader = openReader(m_name);
    Record record{};
    if (!findObject(*reader, classId, objectId, record)) {
        return false;
    }
    const std::uint32_t size = record.length - CObjectClass::kSize;
    data.resize(size);
    return reader->read(data.data(), size) == size;
}

bool CFlashFileArchive::deleteObject(std::uint16_t classId, std::uint16_t objectId)
{
    if (!ensureLoaded()) {
        return false;
    }
    Record record{};
    if (!findObject(classId, objectId, record) || !markGarbage(record)) {
        return false;
    }
    m_index.erase(keyOf(classId, objectId));
    m_usedBytes -= record.length;
    m_garbageBytes += record.length;
    collectGarbage(0);
    return true;
}

bool CFlashFileArchive::deleteAllOfClass(std::uint16_t classId)
{
    return ensureLoaded() && collectGarbage(classId);
}

bool CFlashFileArchive::getFirst(std::uint16_t& objectId, std::uint16_t& classId)
{
    m_cursorValid = false;
    if (!ensureLoaded() || m_index.empty()) {
        return false;
    }
    m_cursorKey = m_index.begin()->first;
    m_cursorValid = true;
    objectId = static_cast<std::uint16_t>(m_cursorKey >> 16);
    classId = static_cast<std::uint16_t>(m_cursorKey);
    return true;
}

bool CFlashFileArchive::getNext(std::uint16_t& objectId, std::uint16_t& classId)
{
    if (!m_cursorValid || !ensureLoaded()) {
        return false;
    }
    const auto next = m_index.upper_bound(m_cursorKey);
    if (next == m_index.end()) {
        m_cursorValid = false;
        return false;
    }
    m_cursorKey = next->first;
    objectId = static_cast<std::uint16_t>(m_cursorKey >> 16);
    classId = static_cast<std::uint16_t>(m_cursorKey);
    return true;
}

bool CFlashFileArchive::patchObjectIds(std::uint16_t classId, const ObjectIdPairs& pairs)
{
    m_loaded = false;
    if (!ensureLoaded() || pairs.empty()) {
        return false;
    }
    struct Patch {
        bool found;
        Record record;
        std::uint16_t newId;
    };
    std::vector<Patch> patches;
    {
        const std::unique_ptr<FSAI::IReader> reader = openReader(m_name);
        for (const auto& [oldId, newId] : pairs) {
            Patch patch{false, Record{}, static_cast<std::uint16_t>(newId)};
            patch.found = findObject(*reader, classId, static_cast<std::uint16_t>(oldId), patch.record);
            patches.push_back(patch);
        }
    }
    bool complete = true;
    std::unique_ptr<FSAI::IWriter> writer;
    for (const Patch& patch : patches) {
        if (!patch.found) {
            g_trace.line(TCSI::kTraceWarning, "CFlashFileArchive::patchObjectIds object id not found");
            complete = false;
            continue;
        }
        if (writer == nullptr) {
            writer = openWriter(m_name, false);
        }
        if (!writeHeader(*writer, patch.record.offset, CObjectClass{classId, patch.newId, patch.record.length})) {
            g_trace.line(TCSI::kTraceWarning, "CFlashFileArchive::patchObjectIds failed to write CObjectClass");
            complete = false;
        }
    }
    writer.reset();
    m_loaded = false;
    return complete;
}

bool CFlashFileArchive::collectGarbage(std::uint16_t dropClassId)
{
    if (dropClassId == 0 &&
        (m_garbageBytes < kGarbageThreshold || m_usedBytes > 4 * static_cast<std::uint64_t>(m_garbageBytes))) {
        return true;
    }
    FSAI::IAbstractFactory& files = factory();
    if (!files.exists(m_name)) {
        // Nothing was ever stored: nothing to drop.
        return true;
    }
    if (files.getFreeSpace(0) < m_usedBytes + kSpaceReserve) {
        g_trace.line(TCSI::kTraceWarning,
                     "CFlashFileArchive::collectGarbage: not enough space on flash to make garbage file!");
        // A class that was to be dropped is still there: see NOTE 4.
        return dropClassId == 0;
    }
    if (!recoverInterruptedCollection()) {
        return false;
    }
    g_trace.line(TCSI::kTraceInfo, "collecting garbage space from archive", m_name);
    const std::string oldFile = kOldFilePrefix + m_name;
    const std::string newFile = kNewFilePrefix + m_name;

    std::unique_ptr<FSAI::IReader> reader = openReader(m_name);
    std::unique_ptr<FSAI::IWriter> writer = openWriter(newFile, true);
    const bool readerWasGood = reader->isOk();
    Index copies;
    std::uint32_t copiedBytes = 0;
    bool copied = copyLiveRecords(*reader, *writer, dropClassId, copies, copiedBytes);
    reader.reset();
    if (copied && copies.empty()) {
        copied = writeHeader(*writer, 0, CObjectClass{0, 0, CObjectClass::kSize});
    }
    const std::uint32_t expectedSize = copies.empty() ? CObjectClass::kSize : copiedBytes;
    copied = copied && writer->isOk();
    writer.reset();
    // The new file must be complete on the disk before it replaces the old one.
    if (!copied || sizeOfFile(newFile) != static_cast<std::int32_t>(expectedSize)) {
        return failCollection(readerWasGood);
    }
    if (!files.moveFile(m_name, oldFile)) {
        return failCollection(readerWasGood);
    }
    if (!files.moveFile(newFile, m_name)) {
        // The old file goes back under its name; if even that fails, the next use restores it.
        if (!files.moveFile(oldFile, m_name)) {
            m_loaded = false;
        }
        return failCollection(readerWasGood);
    }
    m_index = std::move(copies);
    m_usedBytes = copiedBytes;
    m_garbageBytes = m_index.empty() ? CObjectClass::kSize : 0;
    if (!files.deleteFile(oldFile)) {
        // The new file is in place; the old one goes at the next use.
        g_trace.line(TCSI::kTraceError, "CFlashFileArchive: cannot delete the replaced archive ", oldFile);
        return false;
    }
    g_trace.line(TCSI::kTraceInfo, "garbage collection completed successfully");
    return true;
}

bool CFlashFileArchive::copyLiveRecords(FSAI::IReader& reader, FSAI::IWriter& writer, std::uint16_t dropClassId,
                                        Index& copies, std::uint32_t& copiedBytes)
{
    const std::int32_t size = sizeOf(reader);
    if (size < 0 || !writer.isOk()) {
        return false;
    }
    std::string record;
    std::uint32_t end = 0;
    // Records behind the first position that holds no whole record cannot be found: not kept.
    return forEachRecord(reader, static_cast<std::uint32_t>(size), end,
                         [&](const CObjectClass& header, std::uint32_t offset, std::uint32_t length) {
                             const auto entry = header.isLive() ? m_index.find(header.key()) : m_index.end();
                             // Only the records the index answers with are kept: see NOTE 2.
                             if (entry == m_index.end() || entry->second.offset != offset ||
                                 header.classId == dropClassId) {
                                 return true;
                             }
                             record.resize(length);
                             reader.seek(static_cast<std::int32_t>(offset), 0);
                             if (reader.read(record.data(), length) != length ||
                                 writer.write(record.data(), length) != length || !writer.isOk()) {
                                 return false;
                             }
                             copies[header.key()] = Record{copiedBytes, length};
                             copiedBytes += length;
                             return true;
                         });
}

bool CFlashFileArchive::failCollection(bool readerWasGood)
{
    const std::string newFile = kNewFilePrefix + m_name;
    if (factory().exists(newFile) && !factory().deleteFile(newFile)) {
        g_trace.line(TCSI::kTraceError, "CFlashFileArchive: cannot delete the unfinished archive ", newFile);
    }
    if (readerWasGood) {
        g_trace.line(TCSI::kTraceError, "garbage collection failed for file: ", m_name);
    }
    return false;
}

} // namespace PLA

// NOTE 1: A collection writes the live records into "xx" + name, renames the archive to
// "yy" + name, renames the new file to the archive's name and deletes "yy" + name. A process
// stopped anywhere in between leaves one of these states, which the next use completes before it
// reads anything:
// - the archive is missing and "yy" + name exists: stopped between the renames; the old file
//   goes back under its name (it holds everything; the new file is dropped);
// - both exist: stopped after the second rename; the archive is the complete new file and the
//   old one is deleted (left there, it would make every later collection fail at its first
//   rename, which never replaces a file);
// - "xx" + name exists: an unfinished new file, deleted.
// When the old file cannot be put back, every operation fails instead of starting an empty
// archive under the name, which would hide the old file for good.
//
// NOTE 2: A grown object is appended before its old record is marked as garbage, so that a
// process stopped in between keeps the old object (or the new one once it is whole) instead of
// neither. The scan therefore meets two live records of the same ids: the later one counts and
// the earlier one is marked as garbage then, or a removal of the object would bring the earlier
// one back at the next start. A collection likewise copies only the records the index points at.
//
// NOTE 3: A process stopped while it appended leaves a record cut off at the end of the file, or
// even part of a header. The next record would be appended behind it, where the cut record's
// length, which reaches beyond the end, hides it from every later scan. So the bytes from the
// first position that holds no whole record are turned into one garbage record up to the end of
// the file (8 bytes when not even a header is left), which the next collection drops. The same
// holds for a header whose length cannot be right (below 8, from 1 MiB on): nothing behind it can
// be found.
//
// NOTE 4: Without the room for a new file nothing is collected. That is no failure when only space
// was to be reclaimed, but a class that was to be dropped is still there, and its caller must
// learn so.
