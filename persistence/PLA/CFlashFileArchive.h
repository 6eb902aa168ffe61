#pragma once
// The object archive over one file of the working folder: serialised objects stored by class id
// and object id in records written like a log, which suits flash memory. A new or grown object is
// appended, a superseded or removed one only marked as garbage in its header, and the garbage is
// reclaimed by copying the live records into a new file that replaces the old one by renaming.
// Files are opened per operation and closed before it returns; a process stopped at any point
// leaves files that the next use reads (see NOTE 1 in the source).
// Thread: one user at a time (the storage handler's thread). Made by the archive creator
// registry (kind 1) and the class catalog, owned by whoever asked for it.
#include "persistence/FSAI/IArchiveAccess.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace FSAI {
class IReader;
class IWriter;
} // namespace FSAI

namespace PLA {

class CFlashFileArchive : public FSAI::IArchiveAccess {
public:
    // The archive kind under which the archive creator registry makes this archive.
    static constexpr std::int32_t kArchiveKind = 1;
    // Every record is shorter than this, its 8-byte header included.
    static constexpr std::uint32_t kMaxRecordLength = 1048576;
    // A collection without a class to drop runs from this much garbage on, and only when the
    // live records are at most four times the garbage.
    static constexpr std::uint32_t kGarbageThreshold = 5000;
    // Free space that a collection leaves beyond the copy of the live records.
    static constexpr std::uint64_t kSpaceReserve = 1000000;

    // name: the archive's file name relative to the working folder. Nothing is read until the
    // first operation.
    explicit CFlashFileArchive(std::string name);
    ~CFlashFileArchive() override;

    CFlashFileArchive(const CFlashFileArchive&) = delete;
    CFlashFileArchive& operator=(const CFlashFileArchive&) = delete;

    // Registers the creator of this archive under its kind.
    static void registerCreator();
    static std::unique_ptr<FSAI::IArchiveAccess> create(const std::string& name);

    enum class Condition { intact, missing, damaged };
    // Whether the archive's file is missing, or held damage when it was read: records cut off or a
    // header that cannot be right (the bytes from there on are lost), or a file that cannot be
    // read. Reads the file when it was not read yet.
    Condition getCondition();
    // Forgets what was read of the file, its damage included: the next operation reads the file
    // again. For a file that was replaced behind the archive's back.
    void reopen();
    // Whether the last record that could not be appended failed for lack of room on the medium
    // (fewer bytes free than the record takes); false once a record was appended again. An archive
    // that could not take a record for lack of room has lost nothing.
    bool lastAppendLackedRoom() const { return m_appendLackedRoom; }

    // With a class id: drops every record of the class by a collection, which always runs; false
    // when it could not. With 0: collects only when the garbage thresholds are reached.
    bool deleteAllOfClass(std::uint16_t classId) override;
    // In the order of object id, then class id. Writes and removals between the steps are
    // allowed: the walk goes on after the ids it last answered.
    bool getFirst(std::uint16_t& objectId, std::uint16_t& classId) override;
    bool getNext(std::uint16_t& objectId, std::uint16_t& classId) override;
    // Marks the object's record as garbage; false when there is none or the mark failed.
    bool deleteObject(std::uint16_t classId, std::uint16_t objectId) override;
    // Renames the listed objects of the class, all looked up before any is renamed (so that ids
    // can be swapped). False for an empty list, and when an object was missing or its header
    // could not be written; the other pairs are renamed all the same.
    bool patchObjectIds(std::uint16_t classId, const ObjectIdPairs& pairs) override;
    // The record's whole body: the bytes last stored, possibly followed by zero bytes or by the
    // rest of a longer object stored before (stored objects must delimit themselves).
    bool readObjectData(std::uint16_t classId, std::uint16_t objectId, std::string& data) override;
    // Both ids must not be 0 (assertion). An object too large for a record is refused with an
    // Error trace.
    bool writeObjectData(std::uint16_t classId, std::uint16_t objectId, const std::string& data) override;

private:
    // Where a record lies: its header's offset and its whole length.
    struct Record {
        std::uint32_t offset;
        std::uint32_t length;
    };
    // Key: object id × 65536 + class id.
    using Index = std::map<std::uint32_t, Record>;

    bool ensureLoaded();
    bool buildIndex();
    // With archiveThere given, it is set when the archive's file is there afterwards.
    bool recoverInterruptedCollection(bool* archiveThere = nullptr);
    void repairTail(std::uint32_t offset, std::uint32_t fileSize);
    bool findObject(FSAI::IReader& reader, std::uint16_t classId, std::uint16_t objectId, Record& found);
    bool findObject(std::uint16_t classId, std::uint16_t objectId, Record& found);
    bool markGarbage(const Record& record);
    bool appendRecord(std::uint16_t classId, std::uint16_t objectId, const std::string& data);
    bool collectGarbage(std::uint16_t dropClassId);
    bool copyLiveRecords(FSAI::IReader& reader, FSAI::IWriter& writer, std::uint16_t dropClassId, Index& copies,
                         std::uint32_t& copiedBytes);
    bool failCollection(bool readerWasGood);

    Index m_index;
    // The key that the walk answered last; none before getFirst and after the end.
    bool m_cursorValid = false;
    std::uint32_t m_cursorKey = 0;
    const std::string m_name;
    std::uint32_t m_garbageBytes = 0;
    bool m_loaded = false;
    bool m_appendLackedRoom = false;
    // Damage seen since the archive was made or reopened.
    bool m_damaged = false;
    std::uint32_t m_usedBytes = 0;
};

} // namespace PLA
