#pragma once
// The content of the UI's least windows until their generated screens exist: a plain light grey
// panel of the given size showing the model's text centred in black, in the default text font
// (nothing without a model).
// Thread: the UI thread.
#include <cstdint>

namespace UIF {
class CUIFPresentationModel;
class CUIFWidget;
} // namespace UIF

namespace UICTalix0 {

UIF::CUIFWidget* makeLeastWindowPanel(std::uint16_t width, std::uint16_t height,
                                      UIF::CUIFPresentationModel* model = nullptr);

} // namespace UICTalix0
