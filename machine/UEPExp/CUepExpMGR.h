#pragma once
// The embroidery-design manager for EXP and DST designs. It holds no design yet. Thread: any.
// Installed by the start-up as UEPI::IUepMGR and deleted by its tear-down.
#include "machine/UEPI/IUepMGR.h"

namespace UEPExp {

class CUepExpMGR : public UEPI::IUepMGR {
public:
    CUepExpMGR();
};

} // namespace UEPExp
