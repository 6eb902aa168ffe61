#include "commands/CSI/CsiEvents.h"

#include "framework/MMU/PooledClassDefinition.h"

namespace CSI {

MMU_DEFINE_POOLED_CLASS(evCSIOnStreamError, 8)
MMU_DEFINE_POOLED_CLASS(evCSIOnStreamReceived, 8)
MMU_DEFINE_POOLED_CLASS(evCSIOnStreamSent, 8)
MMU_DEFINE_POOLED_CLASS(evCSIdoPrepareTerminate, 8)
MMU_DEFINE_POOLED_CLASS(evCSIOnAbortStreamReceived, 8)
MMU_DEFINE_POOLED_CLASS(evCSIOnAbortStreamSent, 8)
MMU_DEFINE_POOLED_CLASS(evCSIOnAbortStreamError, 8)

} // namespace CSI
