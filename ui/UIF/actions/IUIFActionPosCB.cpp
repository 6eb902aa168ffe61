/*
 * Routes a position through the virtual coordinate form, so a subclass overriding only that form
 * is reached by both calls.
 */
#include "ui/UIF/actions/IUIFActionPosCB.h"

#include "ui/UIF/widgets/CUIFPenPosition.h"

namespace UIF {

void IUIFActionPosCB::run(CUIFWidget* sender, const CUIFPenPosition& position)
{
    run(sender, static_cast<std::int16_t>(position.x), static_cast<std::int16_t>(position.y));
}

void IUIFActionPosCB::run(CUIFWidget* /*sender*/, std::int16_t /*x*/, std::int16_t /*y*/) {}

} // namespace UIF
