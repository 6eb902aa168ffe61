#include "stitch_processor/USP/CCombination.h"

#include "framework/MMU/PooledClassDefinition.h"

namespace USP {

MMU_DEFINE_PAGED_POOLED_CLASS(CCombination, __LINE__)

} // namespace USP
