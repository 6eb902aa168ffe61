/*
 * Defines the pools that the two event classes allocate from.
 */
#include "io/VFM/VfmEvents.h"

#include "framework/MMU/PooledClassDefinition.h"

namespace VFM {

MMU_DEFINE_POOLED_CLASS(VFMevTerminate, 8)
MMU_DEFINE_POOLED_CLASS(VFMevAudioFeedback, 32)

} // namespace VFM
