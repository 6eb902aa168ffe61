/*
 * Supplies the pool definitions that the two event classes' MMU_POOLED_CLASS lines need.
 */
#include "io/MIES/MiesEvents.h"

#include "framework/MMU/PooledClassDefinition.h"

namespace MIES {

MMU_DEFINE_POOLED_CLASS(evMIESPrepareTerminate, 8)
MMU_DEFINE_POOLED_CLASS(evMIESTerminate, 8)

} // namespace MIES
