/*
 * Gives each of the three worker requests its own event pool, so one kind cannot use up another's
 * blocks.
 */
#include "host_link/UCSWin32/UcsEvents.h"

#include "framework/MMU/PooledClassDefinition.h"
#include "host_link/UCSWin32/CReceiveRing.h"
#include "platform/TcpConnection.h"
#include "platform/TcpListener.h"

namespace UCSWin32 {

MMU_DEFINE_POOLED_CLASS(evUCSWin32Accept, 8)
MMU_DEFINE_POOLED_CLASS(evUCSWin32Receive, 8)
MMU_DEFINE_POOLED_CLASS(evUCSWin32Send, 8)

} // namespace UCSWin32
