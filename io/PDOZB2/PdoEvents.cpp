#include "io/PDOZB2/PdoEvents.h"

#include "framework/MMU/PooledClassDefinition.h"

namespace PDOZB2 {

MMU_DEFINE_POOLED_CLASS(evPDODeInit, 8)
MMU_DEFINE_POOLED_CLASS(evPDORegister, 8)
MMU_DEFINE_POOLED_CLASS(evPDOUnregister, 8)

} // namespace PDOZB2
