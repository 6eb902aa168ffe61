#pragma once
// The factory of the element-tree editor's edit commands by name. This form knows no command yet.
// One instance per process, made on first use by the stitch-pattern manager. Thread: the sewing
// controller's.
#include "stitch_processor/USP/CUspService.h"

namespace USP {

class CEditCommandFactory : public CUspService<CEditCommandFactory> {
private:
    friend class CUspService<CEditCommandFactory>;
    CEditCommandFactory() = default;
};

} // namespace USP
