#pragma once
// The screen builder's way to make a widget by kind: the class name as the screens write it
// ("CUIFPanel", "CUIFButton", ...). Each widget class registers one row in the table of the
// source file, with a create function of the WidgetFactory form.
// Thread: UI thread.
#include <cstdint>

namespace UIF {

class CUIFPresentationModel;
class CUIFWidget;

// Makes a widget of the class at (x, y), width x height, relative to its future parent, with id
// and style 0. A null model gives the widget its own default model; a model of a kind the class
// cannot show gives null, as does an unknown or null kind (with an Error trace naming it). The
// caller owns the widget until it adds it to the kit's tree.
using WidgetFactory = CUIFWidget* (*)(std::int16_t x, std::int16_t y, std::uint16_t width, std::uint16_t height,
                                      CUIFPresentationModel* model);
CUIFWidget* createWidget(const char* kind, std::int16_t x, std::int16_t y, std::uint16_t width, std::uint16_t height,
                         CUIFPresentationModel* model);
// The create function of a kind, or null; for checks of the table.
WidgetFactory findWidgetFactory(const char* kind);

} // namespace UIF
