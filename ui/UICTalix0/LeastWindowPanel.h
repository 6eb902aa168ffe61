#pragma once
// The content of the UI's least windows until their generated screens exist: a plain panel of the
// given size showing the model's text (the panel's own empty text without one).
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
