#include "io/UHD/InputPollerEvents.h"

#include "framework/MMU/PooledClassDefinition.h"

namespace UHD {

MMU_DEFINE_POOLED_CLASS(evUHDStart, 128)
MMU_DEFINE_POOLED_CLASS(evUHDStop, 128)
MMU_DEFINE_POOLED_CLASS(evUHDDeinit, 128)

} // namespace UHD
