#include "ui/UIF/actions/IUIFActionGestureCB.h"

namespace UIF {

void IUIFActionGestureCB::onGesture(CUIFWidget* /*sender*/, const CUIFGesture& /*gesture*/) {}

} // namespace UIF
