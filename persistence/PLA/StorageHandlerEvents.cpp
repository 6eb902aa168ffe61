#include "persistence/PLA/StorageHandlerEvents.h"

#include "framework/MMU/PooledClassDefinition.h"

namespace PLA {

// Loads and stores come from every component at start-up: those two classes get the larger pools.
MMU_DEFINE_POOLED_CLASS(evPALSelectObject, 8)
MMU_DEFINE_POOLED_CLASS(evPALDeleteObject, 8)
MMU_DEFINE_POOLED_CLASS(evPALStoreObject, 32)
MMU_DEFINE_POOLED_CLASS(evPALRegisterCreator, 8)
MMU_DEFINE_POOLED_CLASS(evPALShutDown, 4)
MMU_DEFINE_POOLED_CLASS(evPALLoadObject, 32)
MMU_DEFINE_POOLED_CLASS(evPALassignNewObjectId, 4)
MMU_DEFINE_POOLED_CLASS(evPALstoreSerializable, 4)
MMU_DEFINE_POOLED_CLASS(evPALloadSerializable, 4)
MMU_DEFINE_POOLED_CLASS(evPALStoreCatalog, 4)
MMU_DEFINE_POOLED_CLASS(evPALUpdateAllOfClass, 4)
MMU_DEFINE_POOLED_CLASS(evPALdeleteAllOfClass, 4)
MMU_DEFINE_POOLED_CLASS(evPALxchangeObject, 4)
MMU_DEFINE_POOLED_CLASS(evPALPatchObjectIds, 8)

} // namespace PLA
