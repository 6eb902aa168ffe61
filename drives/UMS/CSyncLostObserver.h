#pragma once
// Package-internal: takes the position source's report that the encoder lost its reference mark
// and has the window manager raise the drive's blocking exception. Its input "diSyncBad" is not
// polled: only the source's report counts. Thread: the drive's (the source's callback only
// posts). Owned by the window manager.
#include "drives/UMS/CWindowEncoderManager.h"
#include "drives/UMS/evUMSEncoder.h"
#include "framework/statecharts/FwReactive.h"
#include "io/IOPI/points/IInterruptCB.h"

namespace UMS {

class CWindowEncoderManager::CSyncLostObserver : public FwReactive, public IOPI::IInterruptCB {
public:
    explicit CSyncLostObserver(CWindowEncoderManager* manager);
    ~CSyncLostObserver() override;

    void onPositionReached(std::int32_t position, bool forward) override;
    void onInterrupt() override;
    std::int32_t consumeEvent(FwEvent* event) override;

private:
    evUMSEncoder m_lostEvent;
    CWindowEncoderManager* m_manager;
};

} // namespace UMS
