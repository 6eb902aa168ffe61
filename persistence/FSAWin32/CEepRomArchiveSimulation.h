#pragma once
// The object archive named "Eeprom": the objects of the classes kept in the EEPROM live in fixed
// blocks of its service-object area, one block per object id, all of class 1032. The table of
// blocks is fixed; objects are neither added nor removed, only read and overwritten.
// Thread: one user at a time; every transfer runs under the EEPROM lock.
#include "persistence/FSAI/IArchiveAccess.h"

#include <cstdint>
#include <map>
#include <memory>

namespace FSAWin32 {

class CEepRomArchiveSimulation : public FSAI::IArchiveAccess {
public:
    // The archive kind under which the archive creator registry makes this archive.
    static constexpr std::int32_t kArchiveKind = 2;
    // The class id every object of the archive reports.
    static constexpr std::uint16_t kClassId = 1032;

    CEepRomArchiveSimulation();

    // Registers the creator of this archive under its kind.
    static void registerCreator();
    static std::unique_ptr<FSAI::IArchiveAccess> create(const std::string& name);

    bool deleteAllOfClass(std::uint16_t classId) override;
    bool getFirst(std::uint16_t& objectId, std::uint16_t& classId) override;
    bool getNext(std::uint16_t& objectId, std::uint16_t& classId) override;
    // Nothing is removed: answers whether the object id is one of the table.
    bool deleteObject(std::uint16_t classId, std::uint16_t objectId) override;
    // Reads the object's whole block.
    bool readObjectData(std::uint16_t classId, std::uint16_t objectId, std::string& data) override;
    // Writes the bytes at the start of the object's block; more bytes than the block holds are
    // refused with an Error trace.
    bool writeObjectData(std::uint16_t classId, std::uint16_t objectId, const std::string& data) override;

private:
    struct Block {
        std::uint32_t address;
        std::uint32_t size;
    };
    using Blocks = std::map<std::uint16_t, Block>;

    const Blocks m_blocks;
    Blocks::const_iterator m_cursor;
};

} // namespace FSAWin32
