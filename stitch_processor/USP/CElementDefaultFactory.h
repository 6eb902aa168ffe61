#pragma once
// The factory of the default properties of each element level. This form holds no defaults yet.
// One instance per process, made on first use by the stitch-pattern manager. Thread: the sewing
// controller's.
#include "stitch_processor/USP/CUspService.h"

namespace USP {

class CElementDefaultFactory : public CUspService<CElementDefaultFactory> {
private:
    friend class CUspService<CElementDefaultFactory>;
    CElementDefaultFactory() = default;
};

} // namespace USP
