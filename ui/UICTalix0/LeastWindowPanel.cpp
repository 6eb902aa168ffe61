#include "ui/UICTalix0/LeastWindowPanel.h"

#include "ui/UICTalix0/CLeastText.h"
#include "ui/UIF/widgets/CUIFActionButton.h"
#include "ui/UIF/looks/CUIFColor.h"
#include "ui/UIF/widgets/CUIFPanel.h"
#include "ui/UIF/widgets/CUIFPlacement.h"
#include "ui/UIF/models/CUIFSimpleTextProvider.h"
#include "ui/UIF/looks/CUIFTextDescriptor.h"
#include "ui/UIF/widgets/CUIFValueButton.h"
#include "ui/UIF/models/CUIFValueModel.h"
#include "ui/UIF/looks/CUIFVisualAspect.h"
#include "ui/UIF/looks/IUIFFontProvider.h"
#include "ui/UIF/models/IUIFTextProvider.h"

namespace UICTalix0 {

namespace {

// A light grey panel; its text black in the default text font. Buttons a lighter grey with a
// raised frame.
constexpr std::uint32_t kLeastPanelFill = 0x00E0E0E0;
constexpr std::uint32_t kLeastPanelText = 0x00000000;
constexpr std::uint32_t kLeastButtonFill = 0x00F4F4F4;
constexpr std::uint32_t kLeastButtonFrame = 0x00606060;
constexpr int kLeastButtonFrameStyle = 4;

const GkFont* leastFont()
{
    return UIF::IUIFFontProvider::getFont(UIF::IUIFFontProvider::kDefaultTextFont);
}

// The button's look: filled, framed, its label centred in black, or without a label its model's
// text (the second text, which the model's text provider fills).
void lookLikeLeastButton(UIF::CUIFWidget* button, const char* label)
{
    UIF::CUIFVisualAspect* aspect = button->getVisualAspect(UIF::CUIFVisualAspect::kNormal);
    aspect->fillColor() = UIF::CUIFColor(kLeastButtonFill);
    aspect->frameColor() = UIF::CUIFColor(kLeastButtonFrame);
    aspect->frameStyle() = kLeastButtonFrameStyle;
    if (label != nullptr) {
        aspect->text()->set(new UIF::CUIFSimpleTextProvider(label, true), UIF::CUIFPlacement(),
                            UIF::CUIFColor(kLeastPanelText), leastFont());
    } else {
        aspect->text2()->set(nullptr, UIF::CUIFPlacement(), UIF::CUIFColor(kLeastPanelText), leastFont());
    }
}

} // namespace

UIF::CUIFWidget* makeLeastWindowPanel(std::uint16_t width, std::uint16_t height, UIF::CUIFPresentationModel* model)
{
    auto* panel = new UIF::CUIFPanel(0, 0, width, height, model, 0, 0);
    UIF::CUIFVisualAspect* aspect = panel->getVisualAspect(UIF::CUIFVisualAspect::kNormal);
    aspect->fillColor() = UIF::CUIFColor(kLeastPanelFill);
    // The model's text centred on the panel.
    aspect->text2()->set(nullptr, UIF::CUIFPlacement(), UIF::CUIFColor(kLeastPanelText), leastFont());
    return panel;
}

UIF::CUIFWidget* addLeastText(UIF::CUIFWidget* panel, std::int16_t x, std::int16_t y, std::uint16_t width,
                              std::uint16_t height, UIF::CUIFPresentationModel* model)
{
    auto* text = new UIF::CUIFPanel(x, y, width, height, model, 0, 0);
    text->getVisualAspect(UIF::CUIFVisualAspect::kNormal)
        ->text2()
        ->set(nullptr, UIF::CUIFPlacement(), UIF::CUIFColor(kLeastPanelText), leastFont());
    panel->AddToEnd(text, false);
    return text;
}

UIF::CUIFWidget* addLeastText(UIF::CUIFWidget* panel, std::int16_t x, std::int16_t y, std::uint16_t width,
                              std::uint16_t height, const std::string& text)
{
    return addLeastText(panel, x, y, width, height, new CLeastText(text));
}

UIF::CUIFActionButton* addLeastButton(UIF::CUIFWidget* panel, std::int16_t x, std::int16_t y, std::uint16_t width,
                                      std::uint16_t height, const char* label, UIF::IUIFActionCB* action)
{
    auto* button = new UIF::CUIFActionButton(x, y, width, height, 0, 0);
    lookLikeLeastButton(button, label);
    button->addActionCB(action);
    panel->AddToEnd(button, false);
    return button;
}

UIF::CUIFValueButton* addLeastStepField(UIF::CUIFWidget* panel, std::int16_t x, std::int16_t y, std::uint16_t width,
                                        std::uint16_t height, UIF::CUIFValueModel* model, float step,
                                        const char* label)
{
    auto* field = new UIF::CUIFValueButton(x, y, width, height, model, 0, 0);
    lookLikeLeastButton(field, label);
    field->setStep(step);
    panel->AddToEnd(field, false);
    return field;
}

std::string leastListText(UIF::CUIFValueModel& list, int most)
{
    std::string lines;
    const auto count = static_cast<int>(list.getMaximum());
    for (int position = 1; position <= count && position <= most; ++position) {
        UIF::CUIFPresentationModel* entry = list.entryForValue(static_cast<float>(position));
        UIF::IUIFTextProvider* provider = entry != nullptr ? entry->getTextProvider() : nullptr;
        const char* text = provider != nullptr ? provider->getText() : nullptr;
        if (!lines.empty()) {
            lines += '\n';
        }
        lines += text != nullptr ? text : "";
    }
    return lines;
}

} // namespace UICTalix0
