/*
 * Defines the separate pools, eight blocks each, behind both events.
 */
#include "io/KICS/KicsEvents.h"

#include "framework/MMU/PooledClassDefinition.h"

namespace KICS {

MMU_DEFINE_POOLED_CLASS(evKICSTerminate, 8)
MMU_DEFINE_POOLED_CLASS(evKICSPrepareTerminate, 8)

} // namespace KICS
