#pragma once
// The thread-tension table of the sewing direction 135 degrees ("SWC_TTA_3_AngleSector").
// Thread: the sewing-controller manager's thread only. Owned by the direction-and-scalings strategy.
#include "sewing_controller/SWC/tension/TSwcTTAAngleSector.h"

namespace SWC {

class CSwcTTA_3_AngleSector : public TSwcTTAAngleSector<3> {};

} // namespace SWC
