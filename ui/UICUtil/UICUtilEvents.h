#pragma once
// The events of the UI utilities' statecharts.
#include "framework/statecharts/FwEvent.h"

#include <cstdint>

namespace UICUtil {

// Starts the audio output's repeating test sound.
class evUICUtilTestSoundOn : public FwEvent {
public:
    static constexpr std::int32_t kId = 13028;
    evUICUtilTestSoundOn() : FwEvent(kId) {}
};

// Stops the audio output's repeating test sound.
class evUICUtilTestSoundOff : public FwEvent {
public:
    static constexpr std::int32_t kId = 13029;
    evUICUtilTestSoundOff() : FwEvent(kId) {}
};

} // namespace UICUtil
