#include "ui/UICTalix0/LeastWindowPanel.h"

#include "ui/UIF/CUIFPanel.h"

namespace UICTalix0 {

UIF::CUIFWidget* makeLeastWindowPanel(std::uint16_t width, std::uint16_t height, UIF::CUIFPresentationModel* model)
{
    return new UIF::CUIFPanel(0, 0, width, height, model, 0, 0);
}

} // namespace UICTalix0
