#include "persistence/FSAWin32/CEepRomArchiveSimulation.h"

#include "messaging/MSGI/CArchiveCreatorRegistry.h"
#include "persistence/FSAI/IEepromDevice.h"
#include "persistence/FSAWin32/FSAWin32Trace.h"

namespace FSAWin32 {

namespace {

// Object id → (address in the service-object area, block size in bytes).
const std::map<std::uint16_t, std::pair<std::uint32_t, std::uint32_t>> kLayout = {
    {101, {0, 64}},    {102, {64, 64}},   {201, {384, 56}},   {203, {440, 232}},
    {602, {672, 176}}, {701, {848, 176}}, {801, {1024, 232}},
};

} // namespace

CEepRomArchiveSimulation::CEepRomArchiveSimulation()
    : m_blocks([] {
          Blocks blocks;
          for (const auto& [objectId, block] : kLayout) {
              blocks.emplace(objectId, Block{block.first, block.second});
          }
          return blocks;
      }()),
      m_cursor(m_blocks.end())
{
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
    m_cursor = m_blocks.begin();
    if (m_cursor == m_blocks.end()) {
        return false;
    }
    objectId = m_cursor->first;
    classId = kClassId;
    return true;
}

bool CEepRomArchiveSimulation::getNext(std::uint16_t& objectId, std::uint16_t& classId)
{
    if (m_cursor == m_blocks.end() || ++m_cursor == m_blocks.end()) {
        return false;
    }
    objectId = m_cursor->first;
    classId = kClassId;
    return true;
}

bool CEepRomArchiveSimulation::deleteObject(std::uint16_t, std::uint16_t objectId)
{
    return m_blocks.contains(objectId);
}

bool CEepRomArchiveSimulation::readObjectData(std::uint16_t, std::uint16_t objectId, std::string& data)
{
    const auto found = m_blocks.find(objectId);
    if (found == m_blocks.end()) {
        return false;
    }
    FSAI::IEepromDevice::CAcquire lock;
    if (!FSAI::IEepromDevice::exists()) {
        return false;
    }
    return FSAI::IEepromDevice::getInstance()->readServiceObject(found->second.address, data, found->second.size);
}

bool CEepRomArchiveSimulation::writeObjectData(std::uint16_t, std::uint16_t objectId, const std::string& data)
{
    const auto found = m_blocks.find(objectId);
    if (found == m_blocks.end()) {
        return false;
    }
    if (data.size() > found->second.size) {
        TCSI::trace(g_trace, TCSI::kTraceError, TCSI::kCategoryDefault,
                    "EEPRom::writeServiceObject: block is too big!");
        return false;
    }
    FSAI::IEepromDevice::CAcquire lock;
    if (!FSAI::IEepromDevice::exists()) {
        return false;
    }
    return FSAI::IEepromDevice::getInstance()->writeServiceObject(found->second.address, data);
}

} // namespace FSAWin32
