#include "persistence/PLA/CPersistenceMGR.h"

#include "persistence/PLA/PLATrace.h"

namespace PLA {

CPersistenceMGR::CPersistenceMGR() : CBasicSubSystemMGR({"PLA", 20, false, 9192}, g_trace) {}

} // namespace PLA
