#include "machine/UEPExp/CStitchCoord.h"

#include "framework/MMU/CPagedPool.h"
#include "framework/SYMI/CManagerSingleton.h"
#include "machine/UEPExp/UepExpTrace.h"
#include "machine/UEPI/StitchFunction.h"
#include "messaging/EXMI/IExmMGR.h"
#include "messaging/TCSI/TraceLevels.h"
#include "messaging/TCSI/assertionFailed.h"

#include <new>

namespace UEPExp {

namespace {

MMU::CPagedPool& coordinatePool()
{
    static MMU::CPagedPool pool(sizeof(CStitchCoord));
    return pool;
}
// Made during the static initialisation at the latest, so that it outlives every static design.
MMU::CPagedPool& g_coordinatePoolAtStart = coordinatePool();

CStitchCoord::LowMemoryQuery g_lowMemoryQuery = nullptr;

// Without an exception manager memory counts as sufficient.
bool exceptionManagerReportsLowMemory()
{
    if (g_lowMemoryQuery != nullptr) {
        return g_lowMemoryQuery();
    }
    const EXMI::IExmMGR* exceptions = SYMI::CManagerSingleton<EXMI::IExmMGR>::peekInstance();
    return exceptions != nullptr && exceptions->isLowMemory();
}

} // namespace

bool CStitchCoord::admitCreation()
{
    ++CStitchCoord::s_creations;
    if (!CStitchCoord::s_outOfMemory && CStitchCoord::s_creations > kCreationsPerMemoryCheck) {
        if (exceptionManagerReportsLowMemory()) {
            CStitchCoord::s_outOfMemory = true;
            traceUep(TCSI::kTraceError, "Allocate UEPExp::CStitchCoord failed! Not enough Memory!");
        }
        CStitchCoord::s_creations = 0;
    }
    return !CStitchCoord::s_outOfMemory;
}

CStitchCoord* CStitchCoord::create()
{
    return admitCreation() ? new CStitchCoord : nullptr;
}

CStitchCoord* CStitchCoord::copy() const
{
    CStitchCoord* result = create();
    if (result != nullptr) {
        result->x = x;
        result->y = y;
        result->function = function;
        result->flags = flags;
    }
    return result;
}

bool CStitchCoord::isTrim() const
{
    return function == UEPI::eFunction_Trim || function == UEPI::eFunction_AutomaticTrim;
}

void* CStitchCoord::operator new(std::size_t size)
{
    TCSI_ASSERT_AT(size == sizeof(CStitchCoord), 33);
    return coordinatePool().allocate();
}

void CStitchCoord::operator delete(void* block)
{
    coordinatePool().deallocate(block);
}

std::uint32_t CStitchCoord::s_creations = 0;
bool CStitchCoord::s_outOfMemory = false;

CStitchCoordMaker::~CStitchCoordMaker()
{
    while (m_next < m_count) {
        coordinatePool().deallocate(m_blocks[m_next++]);
    }
}

CStitchCoord* CStitchCoordMaker::createAfterCheck(float x, float y, std::uint8_t function)
{
    if (!CStitchCoord::admitCreation()) {
        return nullptr;
    }
    if (m_next == m_count) {
        m_count = coordinatePool().allocateBlocks(m_blocks, kRun);
        m_next = 0;
    }
    return ::new (m_blocks[m_next++]) CStitchCoord(x, y, function);
}

std::uint32_t CStitchCoord::getCreationCount()
{
    return CStitchCoord::s_creations;
}

bool CStitchCoord::isOutOfMemory()
{
    return CStitchCoord::s_outOfMemory;
}

void CStitchCoord::setLowMemoryQuery(LowMemoryQuery query)
{
    g_lowMemoryQuery = query;
}

void CStitchCoord::resetMemoryState()
{
    CStitchCoord::s_creations = 0;
    CStitchCoord::s_outOfMemory = false;
}

} // namespace UEPExp
