#include "parameters/PAC/PacEvents.h"

#include "framework/MMU/PooledClassDefinition.h"

namespace PAC {

// A failing link fails every message sent meanwhile: that class gets the larger pool.
MMU_DEFINE_POOLED_CLASS(evPACSerialProtokollConnectionFailed, 16)
MMU_DEFINE_POOLED_CLASS(evPACSerialProtokollReceived, 8)
MMU_DEFINE_POOLED_CLASS(evPACSerialProtokollSent, 8)

} // namespace PAC
