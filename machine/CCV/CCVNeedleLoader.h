#pragma once
// Loads and publishes the parameter set "KVD_NEEDLE_<name>" of the needle that KVD_NEEDLE_NAME
// names. Thread: the condition checks'. Owned by the condition-check manager.
#include "machine/CCV/CCVToolLoader.h"

namespace CCV {

class CCVNeedleLoader : public CCVToolLoader {
public:
    CCVNeedleLoader();
};

} // namespace CCV
