#pragma once
// The stitch-pattern processor manager: will own the processor facade that compiles the element
// tree into stitch commands; holds nothing yet. Thread: any. Installed by the start-up as
// USPI::IUniversalSewingProcessorMGR; it lives as long as the process.
#include "stitch_processor/USPI/IUniversalSewingProcessorMGR.h"

namespace USP {

class CUniversalSewingProcessorMGR : public USPI::IUniversalSewingProcessorMGR {
public:
    CUniversalSewingProcessorMGR();
};

} // namespace USP
