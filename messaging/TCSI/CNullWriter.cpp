/*
 * Supplies the definitions behind the pool macro in the class declaration.
 */
#include "messaging/TCSI/CNullWriter.h"

#include "framework/MMU/PooledClassDefinition.h"

namespace TCSI {

MMU_DEFINE_PAGED_POOLED_CLASS(CNullWriter, 30)

} // namespace TCSI
