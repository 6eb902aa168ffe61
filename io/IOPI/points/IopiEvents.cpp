#include "io/IOPI/points/IopiEvents.h"

#include "framework/MMU/PooledClassDefinition.h"

namespace IOPI {

MMU_DEFINE_POOLED_CLASS(evIOPIOnStepperMotorInterrupt, 8)
MMU_DEFINE_POOLED_CLASS(evIOPINewOrder, 8)
MMU_DEFINE_POOLED_CLASS(evIOPIOrderSent, 8)
MMU_DEFINE_POOLED_CLASS(evIOPIBufferReleased, 8)
MMU_DEFINE_POOLED_CLASS(evIOPIConnected, 8)
MMU_DEFINE_POOLED_CLASS(evIOPIDisconnected, 8)
MMU_DEFINE_POOLED_CLASS(evIOPIReceived, 8)
MMU_DEFINE_POOLED_CLASS(evIOPIUARTReceived, 8)

} // namespace IOPI
