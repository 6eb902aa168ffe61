/*
 * Defines the pools of the six pooled events; the two outcome events, embedded in their notifiers,
 * need none here.
 */
#include "commands/CMDI/core/CmdiEvents.h"

#include "framework/MMU/PooledClassDefinition.h"

namespace CMDI {

MMU_DEFINE_POOLED_CLASS(evCMDIDoExecute, 128)
MMU_DEFINE_POOLED_CLASS(evCMDIWaitForTimeout, 64)
MMU_DEFINE_POOLED_CLASS(evCMDICancelTimeout, 64)
MMU_DEFINE_POOLED_CLASS(evCMDITerminate, 64)
MMU_DEFINE_POOLED_CLASS(evCMDISetSessionVariable, 16)
MMU_DEFINE_POOLED_CLASS(evCMDILock, 8)

} // namespace CMDI
