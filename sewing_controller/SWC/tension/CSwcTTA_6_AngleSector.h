#pragma once
// The thread-tension table of the sewing direction 270 degrees ("SWC_TTA_6_AngleSector").
// Thread: the sewing-controller manager's thread only. Owned by the direction-and-scalings strategy.
#include "sewing_controller/SWC/tension/TSwcTTAAngleSector.h"

namespace SWC {

class CSwcTTA_6_AngleSector : public TSwcTTAAngleSector<6> {};

} // namespace SWC
