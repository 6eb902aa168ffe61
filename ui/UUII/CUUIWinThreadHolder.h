#pragma once
// The holder of the UI thread installed as THMI::IWinThread at start-up: it creates the UI thread
// on first demand and ends it once at tear-down.
#include "framework/THMI/IWinThread.h"

namespace UUII {

class CUUIWinThreadHolder : public THMI::IWinThread {
public:
    CUUIWinThreadHolder() = default;

    FwThread* getThread() override;
    void terminate() override;

private:
    bool m_terminated = false;
};

} // namespace UUII
