#pragma once
// Package-internal: the reactor of one encoder position (edge p, between positions p - 1 and p).
// The position source's callback stamps one of its two preallocated events and posts it; on the
// drive's thread the reactor hands the crossing to the windows attached to it, in attachment
// order, once the manager is synchronised. The manager counts the crossing as pending from the
// post until the windows were told. Thread: the drive's (onEdge: the position source's).
// Owned by the window manager.
#include "drives/UMS/CWindowEncoderManager.h"
#include "drives/UMS/evUMSEncoder.h"
#include "framework/statecharts/FwReactive.h"

#include <cstdint>
#include <vector>

namespace UMS {

class CWindowEncoderManager::CEncoder2Window : public FwReactive {
public:
    // The drive's thread; the framework's main thread is a programming error (assertion).
    CEncoder2Window(CWindowEncoderManager* manager, std::uint32_t position, FwThread* thread);
    ~CEncoder2Window() override;

    // The position source's context: stamps and posts the event of that direction. No allocation.
    void onEdge(bool forward);
    std::int32_t consumeEvent(FwEvent* event) override;

    // Attaches (the first one enables the edge) or detaches the first equal entry (the last one
    // disables it, also when none was attached).
    void attachWindow(CManager2Encoder* window, bool add);
    void setProbeOutput(IOPI::IDigitalOutput* output) { m_probeOutput = output; }
    bool isInterruptEnabled() const { return m_interruptEnabled; }
    std::size_t getAttachedCount() const { return m_attached.size(); }

private:
    // Traces the handling time and the delay since the source's report.
    void traceTimes(const evUMSEncoder& event, std::int64_t begin, std::int64_t end) const;

    evUMSEncoder m_forward;
    evUMSEncoder m_backward;
    std::uint32_t m_position;
    bool m_interruptEnabled = false;
    std::vector<CManager2Encoder*> m_attached;
    CWindowEncoderManager* m_manager;
    IOPI::IDigitalOutput* m_probeOutput = nullptr;
};

} // namespace UMS
