#include "stitch_processor/USP/CPattern.h"

#include "framework/MMU/PooledClassDefinition.h"

namespace USP {

MMU_DEFINE_PAGED_POOLED_CLASS(CPattern, __LINE__)

} // namespace USP
