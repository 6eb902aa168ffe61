#pragma once
// The thread-tension table of the sewing direction 90 degrees ("SWC_TTA_2_AngleSector").
// Thread: the sewing-controller manager's thread only. Owned by the direction-and-scalings strategy.
#include "sewing_controller/SWC/tension/TSwcTTAAngleSector.h"

namespace SWC {

class CSwcTTA_2_AngleSector : public TSwcTTAAngleSector<2> {};

} // namespace SWC
