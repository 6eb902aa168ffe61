#include "host_link/MGC/MgcEvents.h"

#include "framework/MMU/PooledClassDefinition.h"

namespace MGC {

// A failed connection fails every message sent meanwhile: those two classes get the larger pools.
MMU_DEFINE_POOLED_CLASS(evMGCReceiverSerialProtokollConnectionFailed, 16)
MMU_DEFINE_POOLED_CLASS(evMGCReceiverSerialProtokollReceived, 8)
MMU_DEFINE_POOLED_CLASS(evMGCReceiverSerialProtokollSent, 8)
MMU_DEFINE_POOLED_CLASS(evMGCSenderSerialProtokollConnectionFailed, 16)
MMU_DEFINE_POOLED_CLASS(evMGCSenderSerialProtokollReceived, 8)
MMU_DEFINE_POOLED_CLASS(evMGCSenderSerialProtokollSent, 8)

} // namespace MGC
