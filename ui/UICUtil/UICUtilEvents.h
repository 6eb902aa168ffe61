#pragma once
// The events of the UI utilities' statecharts.
#include "framework/statecharts/FwEvent.h"

#include <cstdint>

namespace UICI {
class CMsgUICMessageBoxShow;
}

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

// A message box whose show waits for its turn: the message-box service opens it when its
// statechart takes the event. Carries the show message; the service holds its reference.
class evUICUtilMessageBoxShow : public FwEvent {
public:
    static constexpr std::int32_t kId = 13030;
    explicit evUICUtilMessageBoxShow(UICI::CMsgUICMessageBoxShow* message) : FwEvent(kId), m_message(message) {}
    UICI::CMsgUICMessageBoxShow* getMessage() const { return m_message; }

private:
    UICI::CMsgUICMessageBoxShow* m_message;
};

} // namespace UICUtil
