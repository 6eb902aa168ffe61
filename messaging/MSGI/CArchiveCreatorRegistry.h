#pragma once
// The table through which the persistence makes its object archives without knowing their
// classes: the packages that provide archive classes register a creator under a small index,
// and the storage handler asks for an archive by index and name. One per process, built on first
// use and destroyed at exit. Thread: any; the table is guarded by its own mutex.
#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

namespace FSAI {
class IArchiveAccess;
}

namespace MSGI {

class CArchiveCreatorRegistry {
public:
    // Makes a new archive of the given name for the caller.
    using Creator = std::unique_ptr<FSAI::IArchiveAccess> (*)(const std::string& name);

    // The number of creator slots; the indices are 0 to kSlots - 1.
    static constexpr std::int32_t kSlots = 3;

    static CArchiveCreatorRegistry& getInstance();

    // Stores the creator at the index, replacing any creator stored there before. An index
    // outside the table is a fatal error: indices come only from the system's own code.
    void registerCreator(std::int32_t index, Creator creator);
    // The creator's new archive, or null when no creator is stored at the index (or the index is
    // outside the table).
    std::unique_ptr<FSAI::IArchiveAccess> createArchive(std::int32_t index, const std::string& name) const;

private:
    CArchiveCreatorRegistry() = default;

    mutable std::mutex m_mutex;
    std::array<Creator, kSlots> m_creators{};
};

} // namespace MSGI
