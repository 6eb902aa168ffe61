#pragma once
// The manager of the data exchange with the PC (files, objects and folders over the PC link). It
// goes through the life cycle and has no work of its own yet. Thread: its own working thread. Owned
// by its subsystem runner.
#include "framework/SYMI/CBasicSubSystemMGR.h"
#include "host_link/ADXI/IDataExchangeMGR.h"

namespace ADX {

class CDataExchangeMGR : public SYMI::CBasicSubSystemMGR<ADXI::IDataExchangeMGR> {
public:
    CDataExchangeMGR();
};

} // namespace ADX
