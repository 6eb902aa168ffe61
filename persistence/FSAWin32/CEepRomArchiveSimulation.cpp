#include "persistence/FSAWin32/CEepRomArchiveSimulation.h"

#include "messaging/MSGI/CArchiveCreatorRegistry.h"
#include "persistence/FSAI/IEepromDevice.h"
#include "persistence/FSAWin32/FSAWin32Trace.h"

#include <iterator>

namespace FSAWin32 {

CEepRomArchiveSimulation::CEepRomArchiveSimulation() = default;

const CEepRomArchiveSimulation::Block* CEepRomArchiveSimulation::findBlock(std::uint16_t objectId)
{
    for (const Block& block : kBlocks) {
        if (block.objectId == objectId) {
            return &block;
        }
    }
    return nullptr;
}

void CEepRomArchiveSimulation::registerCreator()
{
    MSGI::CArchiveCreatorRegistry::getInstance().registerCreator(kArchiveKind, &CEepRomArchiveSimulation::create);
}

std::unique_ptr<FSAI::IArchiveAccess> CEepRomArchiveSimulation::create(const std::string&)
{
    return std::make_unique<CEepRomArchiveSimulation>();
}

bool CEepRomArchiveSimulation::deleteAllOfClass(std::uint16_t)
{
    return true;
}

bool CEepRomArchiveSimulation::getFirst(std::uint16_t& objectId, std::uint16_t& classId)
{
    m_cursor = std::begin(kBlocks);
    objectId = m_cursor->objectId;
    classId = kClassId;
    return true;
}

bool CEepRomArchiveSimulation::getNext(std::uint16_t& objectId, std::uint16_t& classId)
{
    if (m_cursor == nullptr || ++m_cursor == std::end(kBlocks)) {
        m_cursor = nullptr;
        return false;
    }
    objectId = m_cursor->objectId;
    classId = kClassId;
    return true;
}

bool CEepRomArchiveSimulation::deleteObject(std::uint16_t, std::uint16_t objectId)
{
    return findBlock(objectId) != nullptr;
}

bool CEepRomArchiveSimulation::readObjectData(std::uint16_t, std::uint16_t objectId, std::string& data)
{
    const Block* block = findBlock(objectId);
    if (block == nullptr) {
        return false;
    }
    FSAI::IEepromDevice::CAcquire lock;
    if (!FSAI::IEepromDevice::exists()) {
        return false;
    }
    return FSAI::IEepromDevice::getInstance()->readServiceObject(block->offset, data, block->size);
}

bool CEepRomArchiveSimulation::writeObjectData(std::uint16_t, std::uint16_t objectId, const std::string& data)
{
    const Block* block = findBlock(objectId);
    if (block == nullptr) {
        return false;
    }
    if (data.size() > block->size) {
        g_trace.line(TCSI::kTraceError, "EEPRom::writeServiceObject: block is too big!");
        return false;
    }
    FSAI::IEepromDevice::CAcquire lock;
    if (!FSAI::IEepromDevice::exists()) {
        return false;
    }
    return FSAI::IEepromDevice::getInstance()->writeServiceObject(block->offset, data);
}

} // namespace FSAWin32
