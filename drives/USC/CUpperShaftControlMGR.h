#pragma once
// The upper-shaft control manager: runs the main shaft for the working mode in force. It has no
// work of its own yet. Thread: any. Installed by the start-up as USCI::IUpperShaftControlMGR; it
// lives as long as the process.
#include "drives/USCI/IUpperShaftControlMGR.h"

namespace USC {

class CUpperShaftControlMGR : public USCI::IUpperShaftControlMGR {
public:
    CUpperShaftControlMGR();
};

} // namespace USC
