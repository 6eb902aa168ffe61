#pragma once
// The holder of the UI thread installed as THMI::IWinThread at start-up: it creates the UI thread
// on first demand and ends it once at tear-down.
#include "framework/THMI/IWinThread.h"

#include <cstdint>

namespace UUII {

class CUUIWinThreadHolder : public THMI::IWinThread {
public:
    CUUIWinThreadHolder() = default;

    FwThread* getThread() override;
    // Sends the UI thread its terminate event and waits until the thread has ended (an Error
    // trace when it has not within kEndWaitMs); called on the UI thread itself, it does not wait.
    void terminate() override;

    static constexpr std::int32_t kEndWaitMs = 10000;

private:
    bool m_terminated = false;
};

} // namespace UUII
