#pragma once
// Presses or releases a console key (bound as the pen-down or pen-up action of a key picture):
// posts the simulated key message on the message bus, which the key input answers as a real key.
// The keys of the sensing field first switch the emulator's "SCKeySenseActive" on or off.
// Thread: the UI thread. Counted: widgets hold references; the last release deletes it.
#include "emulator/PFEI/CMsgPFEChangeItemValue.h"
#include "ui/UIF/actions/IUIFActionPosCB.h"

#include <cstdint>

namespace UICSim {

class CUISimActionKey : public UIF::IUIFActionPosCB, public PFEI::CMsgPFEChangeItemValue::CMsgPFEChangeItemValueSender {
public:
    CUISimActionKey(std::uint16_t keyCode, bool pressed);

    using UIF::IUIFActionPosCB::run;
    void run(UIF::CUIFWidget* sender, std::int16_t x, std::int16_t y) override;

    // The keys that touch "SCKeySenseActive": 3 to 10 without 4 and 8.
    static bool isSensingKey(std::uint16_t keyCode);

private:
    std::uint16_t m_keyCode;
    bool m_pressed;
};

} // namespace UICSim
