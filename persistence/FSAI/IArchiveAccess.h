#pragma once
// An object archive: the store that the persistence writes objects into and reads them back from
// by class id and object id (the flash-file archive, the simulated EEPROM archive). Made by the
// archive creator registry and owned by whoever asked for it. Thread: one user at a time.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace FSAI {

class IArchiveAccess {
public:
    // Renamings for patchObjectIds: (old object id, new object id); only the low 16 bits count.
    using ObjectIdPairs = std::vector<std::pair<std::uint32_t, std::uint32_t>>;

    virtual ~IArchiveAccess() = default;

    // Drops every object of the class (0 for none: only reclaims space); answers success.
    virtual bool deleteAllOfClass(std::uint16_t classId) = 0;
    // The first object's ids; false, with nothing filled, when the archive is empty.
    virtual bool getFirst(std::uint16_t& objectId, std::uint16_t& classId) = 0;
    // The next object's ids; false, with nothing filled, after the last object.
    virtual bool getNext(std::uint16_t& objectId, std::uint16_t& classId) = 0;
    virtual bool deleteObject(std::uint16_t classId, std::uint16_t objectId) = 0;
    // Gives objects of the class new ids; an archive that cannot answers false.
    virtual bool patchObjectIds(std::uint16_t classId, const ObjectIdPairs& pairs)
    {
        static_cast<void>(classId);
        static_cast<void>(pairs);
        return false;
    }
    // The object's stored bytes.
    virtual bool readObjectData(std::uint16_t classId, std::uint16_t objectId, std::string& data) = 0;
    // Stores the bytes as the object.
    virtual bool writeObjectData(std::uint16_t classId, std::uint16_t objectId, const std::string& data) = 0;

protected:
    IArchiveAccess() = default;
    IArchiveAccess(const IArchiveAccess&) = default;
    IArchiveAccess& operator=(const IArchiveAccess&) = default;
};

} // namespace FSAI
