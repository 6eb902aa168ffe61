#pragma once
// A ZIP archive in the working folder read as a file container: its central directory is loaded
// once per open into a table sorted by lower-cased member name, members are found without regard
// to case ("/" and "\" differ), listed by a simple pattern and read through member readers that
// share the archive's reader. Before it loads, the container takes a newer copy of the archive
// from the memory stick's application-data folder, and an archive missing from the working
// folder is first copied there from the internal drive. Archives from outside are checked: one
// without an end record, with a broken directory header or with member names of 64 characters or
// more does not open; a member without its local header is left out (traced), so that every
// member listed can be opened. A member whose bytes do not give the CRC that the directory holds
// fails its last read. Thread: one user at a time (the ZIP file handler gives each container a lock).
#include "framework/MMU/CRcPtr.h"
#include "persistence/FSAI/IFileEnumerator.h"
#include "persistence/PLA/CZIPFileReader.h"
#include "serialisation/SERI/IFileContainer.h"

#include <cstdint>
#include <string>
#include <vector>

namespace PLA {

class CZIPFileContainer : public SERI::IFileContainer {
public:
    // The folder on the memory stick from which archives are refreshed.
    static constexpr const char* kImportFolder = "PC_CARD\\AppData\\";
    // Member names are shorter than this.
    static constexpr std::size_t kMaxNameLength = 64;

    class CFileEnumerator;

    // Nothing is read before the first operation.
    explicit CZIPFileContainer(std::string archiveName);
    ~CZIPFileContainer() override;

    const std::string& getArchiveName() const { return m_archiveName; }
    // Frees the directory and lets the archive's reader go (member readers keep it alive).
    void close();
    // Loads the directory when it is not loaded (after refreshing the archive from the memory
    // stick); whether the archive can be used.
    bool open();
    // Each opens first. The member's uncompressed size; 0 when it is missing.
    std::uint32_t getFileSize(const std::string& member);
    // The members matching the pattern ("" or "*" all; "*suffix"; "prefix*"; else the exact
    // name), lower-cased; none when the archive has no members.
    MMU::CRcPtr<FSAI::IFileEnumerator> createEnumerator(const std::string& pattern);
    // A reader of the member; empty when it is missing.
    ReaderPtr openReader(const std::string& member);

    // SERI::IFileContainer
    void release() override { close(); }
    bool hasMember(const std::string& member) override;
    void getMembers(std::vector<std::string>& members) override;
    ReaderPtr openMember(const std::string& member) override { return openReader(member); }
    bool makeUsable() override { return open(); }

private:
    struct Entry {
        std::string name;
        // Where the member's data start in the file: behind its local header, the prefix counted.
        std::int32_t dataOffset;
        std::uint32_t size;
        std::uint32_t crc;
        std::uint16_t method;
    };

    bool openArchiveReader();
    bool loadDirectory();
    // Where the data of the member whose local header starts there begin; -1 when the file holds
    // no local header there.
    std::int64_t dataOffsetOf(std::int64_t localHeader);
    // The entry of the lower-cased name, or null.
    const Entry* find(const std::string& member) const;

    std::string m_archiveName;
    std::vector<Entry> m_members;
    bool m_loaded = false;
    std::uint32_t m_prefixLength = 0;
    CZIPFileReader::ArchivePtr m_archive;
};

} // namespace PLA
