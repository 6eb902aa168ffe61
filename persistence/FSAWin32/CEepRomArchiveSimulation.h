#pragma once
// The object archive named "Eeprom": the objects of the classes kept in the EEPROM live in fixed
// blocks of its service-object area, one block per object id, all of class 1032. The table of
// blocks is fixed; objects are neither added nor removed, only read and overwritten.
// Thread: one user at a time; every transfer runs under the EEPROM lock.
#include "persistence/FSAI/IArchiveAccess.h"

#include <cstdint>
#include <memory>
#include <string>

namespace FSAWin32 {

class CEepRomArchiveSimulation : public FSAI::IArchiveAccess {
public:
    // The archive kind under which the archive creator registry makes this archive.
    static constexpr std::int32_t kArchiveKind = 2;
    // The class id every object of the archive reports.
    static constexpr std::uint16_t kClassId = 1032;

    // One object's block in the EEPROM's service-object area.
    struct Block {
        std::uint16_t objectId;
        std::uint32_t size;   // bytes
        std::uint32_t offset; // from the start of the service-object area
    };
    // The archive's blocks in ascending order of object id; the EEPROM device itself knows
    // nothing of them, only offsets and lengths.
    static constexpr Block kBlocks[] = {
        {101, 64, 0},    {102, 64, 64},   {201, 56, 384},   {203, 232, 440},
        {602, 176, 672}, {701, 176, 848}, {801, 232, 1024},
    };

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
    // The block of the object id, or null.
    static const Block* findBlock(std::uint16_t objectId);

    // The block getNext starts from; null before getFirst and past the last block.
    const Block* m_cursor = nullptr;
};

} // namespace FSAWin32
