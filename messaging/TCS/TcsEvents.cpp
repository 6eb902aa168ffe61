/*
 * Sets up the block pools of the pooled events, and reads one pool's used count so that waiting
 * connection failures need no counter of their own.
 */
#include "messaging/TCS/TcsEvents.h"

#include "framework/MMU/PooledClassDefinition.h"

namespace TCS {

MMU_DEFINE_POOLED_CLASS(evTCSMonitorSent, 8)
MMU_DEFINE_POOLED_CLASS(evTCSConnectionFailed, 32)
MMU_DEFINE_POOLED_CLASS(evTCSMonitorReceived, 8)
MMU_DEFINE_POOLED_CLASS(evTCSAssertionFailed, 8)
MMU_DEFINE_POOLED_CLASS(evTCSDrain, 60)
MMU_DEFINE_POOLED_CLASS(evTCSLogSnapshot, 8)
MMU_DEFINE_POOLED_CLASS(evTCSInitLogToFileController, 8)

std::uint32_t evTCSConnectionFailed::getPendingCount()
{
    return g_evTCSConnectionFailedPool.getUsedCount();
}

} // namespace TCS
