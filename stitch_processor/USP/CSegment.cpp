/*
 * Defines the paged pool that CSegment objects are allocated from.
 */
#include "stitch_processor/USP/CSegment.h"
#include "stitch_processor/USP/IOperand.h"

#include "framework/MMU/PooledClassDefinition.h"

namespace USP {

MMU_DEFINE_PAGED_POOLED_CLASS(CSegment, __LINE__)

} // namespace USP
