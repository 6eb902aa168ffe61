#include "machine/UEPExp/CStitchCoord.h"

#include "framework/MMU/CPagedPool.h"
#include "framework/SYMI/CManagerSingleton.h"
#include "machine/UEPExp/UepExpTrace.h"
#include "machine/UEPI/StitchFunction.h"
#include "messaging/EXMI/IExmMGR.h"
#include "messaging/TCSI/TraceLevels.h"
#include "messaging/TCSI/assertionFailed.h"

namespace UEPExp {

namespace {

MMU::CPagedPool& coordinatePool()
{
    static MMU::CPagedPool pool(sizeof(CStitchCoord));
    return pool;
}
// Made during the static initialisation at the latest, so that it outlives every static design.
MMU::CPagedPool& g_coordinatePoolAtStart = coordinatePool();

std::uint32_t g_coordCreations = 0;
bool g_coordOutOfMemory = false;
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

CStitchCoord* CStitchCoord::create()
{
    ++g_coordCreations;
    if (!g_coordOutOfMemory && g_coordCreations > kCreationsPerMemoryCheck) {
        if (exceptionManagerReportsLowMemory()) {
            g_coordOutOfMemory = true;
            traceUep(TCSI::kTraceError, "Allocate UEPExp::CStitchCoord failed! Not enough Memory!");
        }
        g_coordCreations = 0;
    }
    if (g_coordOutOfMemory) {
        return nullptr;
    }
    return new CStitchCoord;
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

std::uint32_t CStitchCoord::getCreationCount()
{
    return g_coordCreations;
}

bool CStitchCoord::isOutOfMemory()
{
    return g_coordOutOfMemory;
}

void CStitchCoord::setLowMemoryQuery(LowMemoryQuery query)
{
    g_lowMemoryQuery = query;
}

void CStitchCoord::resetMemoryState()
{
    g_coordCreations = 0;
    g_coordOutOfMemory = false;
}

} // namespace UEPExp
