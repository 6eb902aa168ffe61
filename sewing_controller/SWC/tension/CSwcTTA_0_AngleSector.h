#pragma once
// The thread-tension table of the sewing direction 0 degrees ("SWC_TTA_0_AngleSector").
// Thread: the sewing-controller manager's thread only. Owned by the direction-and-scalings strategy.
#include "sewing_controller/SWC/tension/TSwcTTAAngleSector.h"

namespace SWC {

class CSwcTTA_0_AngleSector : public TSwcTTAAngleSector<0> {};

} // namespace SWC
