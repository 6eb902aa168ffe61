#pragma once
// Loads and publishes the parameter set "KVD_STP_<name>" of the stitch plate that
// KVD_STITCH_PLATE_NAME names. Thread: the condition checks'. Owned by the condition-check manager.
#include "machine/CCV/CCVToolLoader.h"

namespace CCV {

class CCVStitchplateLoader : public CCVToolLoader {
public:
    CCVStitchplateLoader();
};

} // namespace CCV
