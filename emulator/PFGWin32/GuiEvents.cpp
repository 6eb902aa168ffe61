/*
 * Holds the pool definitions that MMU_POOLED_CLASS in the event classes needs.
 */
#include "emulator/PFGWin32/GuiEvents.h"

#include "framework/MMU/PooledClassDefinition.h"

namespace PFGWin32 {

MMU_DEFINE_POOLED_CLASS(evPFGWin32Startup, 8)
MMU_DEFINE_POOLED_CLASS(evPFGWin32Shutdown, 8)

} // namespace PFGWin32
