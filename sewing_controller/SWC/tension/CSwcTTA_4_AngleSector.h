#pragma once
// The thread-tension table of the sewing direction 180 degrees ("SWC_TTA_4_AngleSector").
// Thread: the sewing-controller manager's thread only. Owned by the direction-and-scalings strategy.
#include "sewing_controller/SWC/tension/TSwcTTAAngleSector.h"

namespace SWC {

class CSwcTTA_4_AngleSector : public TSwcTTAAngleSector<4> {};

} // namespace SWC
