/*
 * Supplies the definitions that go with the MMU_POOLED_CLASS declarations in MacEvents.h, so each
 * event class marked there needs its own line here with its block count.
 */
#include "machine/MAC/MacEvents.h"

#include "framework/MMU/PooledClassDefinition.h"

namespace MAC {

MMU_DEFINE_POOLED_CLASS(evMACDeInit, 8)
MMU_DEFINE_POOLED_CLASS(evMACEnterPreviousRunMode, 8)
MMU_DEFINE_POOLED_CLASS(evMACProductionTest, 8)
MMU_DEFINE_POOLED_CLASS(evMACVirtualFunctionCalled, 8)
MMU_DEFINE_POOLED_CLASS(evMACMotorStart, 8)
MMU_DEFINE_POOLED_CLASS(evMACMotorStop, 8)
MMU_DEFINE_POOLED_CLASS(evMACAutomaticUpdate, 8)
MMU_DEFINE_POOLED_CLASS(evMACRestrictionNotSet, 8)

} // namespace MAC
