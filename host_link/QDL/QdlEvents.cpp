#include "host_link/QDL/QdlEvents.h"

#include "framework/MMU/PooledClassDefinition.h"

namespace QDL {

MMU_DEFINE_POOLED_CLASS(evPACSerialProtokollConnectionFailed, 16)
MMU_DEFINE_POOLED_CLASS(evPACSerialProtokollReceived, 8)
MMU_DEFINE_POOLED_CLASS(evPACSerialProtokollSent, 8)
MMU_DEFINE_POOLED_CLASS(evQDLDataReceived, 8)
MMU_DEFINE_POOLED_CLASS(evQDLDataSent, 8)
// Errors may come in bursts from a failing line: the larger pool.
MMU_DEFINE_POOLED_CLASS(evQDLStreamError, 64)
MMU_DEFINE_POOLED_CLASS(evQDLStartOfPackageReceived, 8)
MMU_DEFINE_POOLED_CLASS(evQDLPackeReceived, 8)
MMU_DEFINE_POOLED_CLASS(evQDLSendNextPackage, 8)
MMU_DEFINE_POOLED_CLASS(evQDLStart, 8)

} // namespace QDL
