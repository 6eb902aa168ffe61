#pragma once
// The thread-tension table of the sewing direction 315 degrees ("SWC_TTA_7_AngleSector").
// Thread: the sewing-controller manager's thread only. Owned by the direction-and-scalings strategy.
#include "sewing_controller/SWC/tension/TSwcTTAAngleSector.h"

namespace SWC {

class CSwcTTA_7_AngleSector : public TSwcTTAAngleSector<7> {};

} // namespace SWC
