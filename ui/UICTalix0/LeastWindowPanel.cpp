#include "ui/UICTalix0/LeastWindowPanel.h"

#include "ui/UIF/CUIFColor.h"
#include "ui/UIF/CUIFPanel.h"
#include "ui/UIF/CUIFPlacement.h"
#include "ui/UIF/CUIFTextDescriptor.h"
#include "ui/UIF/CUIFVisualAspect.h"
#include "ui/UIF/IUIFFontProvider.h"

namespace UICTalix0 {

namespace {

// A light grey panel; its text black in the default text font.
constexpr std::uint32_t kLeastPanelFill = 0x00E0E0E0;
constexpr std::uint32_t kLeastPanelText = 0x00000000;

} // namespace

UIF::CUIFWidget* makeLeastWindowPanel(std::uint16_t width, std::uint16_t height, UIF::CUIFPresentationModel* model)
{
    auto* panel = new UIF::CUIFPanel(0, 0, width, height, model, 0, 0);
    UIF::CUIFVisualAspect* aspect = panel->getVisualAspect(UIF::CUIFVisualAspect::kNormal);
    aspect->fillColor() = UIF::CUIFColor(kLeastPanelFill);
    // The model's text centred on the panel.
    aspect->text2()->set(nullptr, UIF::CUIFPlacement(), UIF::CUIFColor(kLeastPanelText),
                         UIF::IUIFFontProvider::getFont(UIF::IUIFFontProvider::kDefaultTextFont));
    return panel;
}

} // namespace UICTalix0
