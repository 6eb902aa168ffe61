#pragma once
// A positional callback: what a widget runs with the pointer's place on a press, a release or a
// pointer move. A callback overrides one of the two forms: the position form when it needs the
// movement or the pressed flag, the x, y form otherwise.
// Thread: UI thread. Created with new from the small-object pool; the last release deletes it.
#include "ui/UIF/IUIFReferenceCounted.h"

#include <cstdint>

namespace UIF {

class CUIFPenPosition;
class CUIFWidget;

class IUIFActionPosCB : public IUIFReferenceCounted {
public:
    // Runs the x, y form with the position's x and y cut to 16 bits.
    virtual void run(CUIFWidget* sender, const CUIFPenPosition& position);
    // Does nothing.
    virtual void run(CUIFWidget* sender, std::int16_t x, std::int16_t y);
    IUIFActionPosCB* asActionPosCB() override { return this; }
};

} // namespace UIF
