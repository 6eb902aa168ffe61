#pragma once
// The content of the UI's least windows until their generated screens exist: a plain light grey
// panel of the given size showing the model's text centred in black, in the default text font
// (nothing without a model), and the few widgets the least windows put on it: lines of text,
// touch buttons that run an action and touch fields that step a value.
// Thread: the UI thread.
#include <cstdint>
#include <string>

namespace UIF {
class CUIFActionButton;
class CUIFPresentationModel;
class CUIFValueButton;
class CUIFValueModel;
class CUIFWidget;
class IUIFActionCB;
} // namespace UIF

namespace UICTalix0 {

UIF::CUIFWidget* makeLeastWindowPanel(std::uint16_t width, std::uint16_t height,
                                      UIF::CUIFPresentationModel* model = nullptr);

// A text on the panel, in its rectangle (panel coordinates): the model's text, which the widget
// follows, centred in black; lines that do not fit are broken or drawn smaller. The widget holds
// a reference on the model.
UIF::CUIFWidget* addLeastText(UIF::CUIFWidget* panel, std::int16_t x, std::int16_t y, std::uint16_t width,
                              std::uint16_t height, UIF::CUIFPresentationModel* model);
// A fixed text (copied); "\n" starts a new line.
UIF::CUIFWidget* addLeastText(UIF::CUIFWidget* panel, std::int16_t x, std::int16_t y, std::uint16_t width,
                              std::uint16_t height, const std::string& text);
// A touch button with the label that runs the action (null: none) when touched; the button
// holds a reference on the action.
UIF::CUIFActionButton* addLeastButton(UIF::CUIFWidget* panel, std::int16_t x, std::int16_t y, std::uint16_t width,
                                      std::uint16_t height, const char* label, UIF::IUIFActionCB* action);
// A touch field that adds the step to the value model's value when touched, wrapping round at the
// model's ends; it shows the label, or without one the model's text.
UIF::CUIFValueButton* addLeastStepField(UIF::CUIFWidget* panel, std::int16_t x, std::int16_t y, std::uint16_t width,
                                        std::uint16_t height, UIF::CUIFValueModel* model, float step,
                                        const char* label = nullptr);

// The texts of the first `most` entries of a list model (entries 1 to its maximum), one a line.
std::string leastListText(UIF::CUIFValueModel& list, int most);

} // namespace UICTalix0
