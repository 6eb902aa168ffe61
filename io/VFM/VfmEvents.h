#pragma once
// The events of the key code handler's statechart, each from a fixed-block pool of its own.
#include "framework/MMU/PooledClass.h"
#include "framework/statecharts/FwEvent.h"

#include <cstdint>

namespace VFM {

// Ends the handler's statechart (no component sends it today). Pool of 8.
class VFMevTerminate : public FwEvent {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 1801;
    VFMevTerminate() : FwEvent(kId) {}
};

// A key function fired: the audio handler plays a key sound for a press. Pool of 32; while one is
// in use anywhere, further requests are dropped.
class VFMevAudioFeedback : public FwEvent {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 1802;
    explicit VFMevAudioFeedback(bool pressed) : FwEvent(kId), m_pressed(pressed) {}
    bool isPressed() const { return m_pressed; }

private:
    bool m_pressed;
};

} // namespace VFM
