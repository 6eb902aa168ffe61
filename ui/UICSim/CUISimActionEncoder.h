#pragma once
// Turns a knob of the console by a fixed number of ticks when clicked: posts the simulated knob
// message on the message bus, which the knob of that encoder code answers as a real turn.
// Thread: the UI thread. Counted: widgets hold references; the last release deletes it.
#include "ui/UIF/actions/IUIFActionCB.h"

#include <cstdint>

namespace UICSim {

class CUISimActionEncoder : public UIF::IUIFActionCB {
public:
    CUISimActionEncoder(std::uint16_t encoderCode, std::int32_t delta);

    void run(UIF::CUIFWidget* sender) override;

private:
    std::uint16_t m_encoderCode;
    std::int32_t m_delta;
};

} // namespace UICSim
