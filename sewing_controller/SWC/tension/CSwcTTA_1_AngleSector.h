#pragma once
// The thread-tension table of the sewing direction 45 degrees ("SWC_TTA_1_AngleSector").
// Thread: the sewing-controller manager's thread only. Owned by the direction-and-scalings strategy.
#include "sewing_controller/SWC/tension/TSwcTTAAngleSector.h"

namespace SWC {

class CSwcTTA_1_AngleSector : public TSwcTTAAngleSector<1> {};

} // namespace SWC
