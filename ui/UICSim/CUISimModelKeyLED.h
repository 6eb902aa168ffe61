#pragma once
// Mirrors one LED of the console: selected while the machine has the LED switched on, so that a
// panel bound to the model shows its lit look over the key picture.
// Thread: the UI thread (its receiver binds to the thread that builds it). Counted: the last
// release deletes it.
#include "io/KICI/CMsgKICActivateLED.h"
#include "ui/UIF/models/CUIFPresentationModel.h"

#include <cstdint>

namespace UICSim {

class CUISimModelKeyLED : public UIF::CUIFPresentationModel,
                          public KICI::CMsgKICActivateLED::CMsgKICActivateLEDReceiver {
public:
    explicit CUISimModelKeyLED(std::int32_t ledId);

    // The LED's last state.
    bool isSelected() override;
    // A message for this LED stores its state and notifies the observers, also when nothing
    // changed; other LEDs are ignored.
    void onMsgKICActivateLED(KICI::CMsgKICActivateLED* message) override;

    std::int32_t getLedId() const { return m_ledId; }

private:
    std::int32_t m_ledId;
    bool m_lit = false;
};

} // namespace UICSim
