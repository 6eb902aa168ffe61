#pragma once
// The IO-point manager: the registry of the IO points by name. It holds no points yet. Thread: any.
// Installed by the start-up as IOPI::IIOPointMGR; it lives as long as the process.
#include "io/IOPI/IIOPointMGR.h"

namespace IOPMgr {

class CIOPointMGR : public IOPI::IIOPointMGR {
public:
    CIOPointMGR();
};

} // namespace IOPMgr
