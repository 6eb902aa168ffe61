#pragma once
// The thread-tension table of the sewing direction 225 degrees ("SWC_TTA_5_AngleSector").
// Thread: the sewing-controller manager's thread only. Owned by the direction-and-scalings strategy.
#include "sewing_controller/SWC/tension/TSwcTTAAngleSector.h"

namespace SWC {

class CSwcTTA_5_AngleSector : public TSwcTTAAngleSector<5> {};

} // namespace SWC
