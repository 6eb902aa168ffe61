#pragma once
// An object archive: the store that the persistence writes objects into and reads them back from
// by class id and object id (the flash-file archive, the simulated EEPROM archive). Made by the
// archive creator registry and owned by whoever asked for it. Thread: one user at a time.
// FIXME: the operations on the stored objects are missing until the object archives exist.
namespace FSAI {

class IArchiveAccess {
public:
    virtual ~IArchiveAccess() = default;
};

} // namespace FSAI
