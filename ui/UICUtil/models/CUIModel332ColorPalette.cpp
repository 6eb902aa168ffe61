/*
 * Paints the 256 codes of the 3-3-2 scheme as a grid of filled cells. A widget that asks the model
 * for a bitmap provider gets the drawer, whose drawWithoutBitmap leads back into draw. The colours
 * are looked up afresh at each painting, so the model keeps no pixel data.
 */
#include "ui/UICUtil/models/CUIModel332ColorPalette.h"

#include "gui_kit/core/GkDrawColor.h"
#include "gui_kit/core/GkThing.h"
#include "messaging/TCSI/assertionFailed.h"
#include "ui/UIF/looks/CUIFStreamedBitmapProvider.h"

#include <cstdint>

namespace UICUtil {

namespace {

// The grid's cells per row and per column.
constexpr int kPaletteCells = 16;

// The frame buffer's 0x00RRGGBB of a 3-3-2 code, through the widget framework's colour table.
std::uint32_t paletteColour(int code)
{
    // Each code takes three bytes in the table, in the order red, green, blue: code 35 reads bytes
    // 105 to 107, and 0x24, 0x49, 0x55 there give 0x244955.
    const std::uint8_t* entry = UIF::CUIFStreamedBitmapProvider::colorTable() + code * 3;
    return std::uint32_t{entry[0]} << 16 | std::uint32_t{entry[1]} << 8 | entry[2];
}

} // namespace

CUIModel332ColorPalette::CUIModel332ColorPalette() : m_drawer(new CDrawer(this))
{
    m_drawer->addRef();
}

CUIModel332ColorPalette::~CUIModel332ColorPalette()
{
    m_drawer->release();
}

UIF::IUIFBitmapProvider* CUIModel332ColorPalette::getBitmapProvider()
{
    return m_drawer;
}

void CUIModel332ColorPalette::draw(GkThing* widget)
{
    if (widget == nullptr) {
        return;
    }
    const GkRectangle& client = widget->ClientRect();
    // The division drops the remainder: a client area 200 wide gives a pitch of 12, so the last
    // column starts at offset 180 and the strip beyond offset 192 stays unpainted.
    const int cellWidth = client.Width() / kPaletteCells;
    const int cellHeight = client.Height() / kPaletteCells;
    int code = 0;
    for (int row = 0; row < kPaletteCells; ++row) {
        for (int column = 0; column < kPaletteCells; ++column) {
            const int left = client.left + column * cellWidth;
            const int top = client.top + row * cellHeight;
            const GkRectangle cell(static_cast<std::int16_t>(left), static_cast<std::int16_t>(top),
                                   static_cast<std::int16_t>(left + cellWidth),
                                   static_cast<std::int16_t>(top + cellHeight));
            widget->DrawRectangle(cell, GkDrawColor(0, paletteColour(code), GkDrawColor::kFill), 1);
            ++code;
        }
    }
}

CUIModel332ColorPalette::CDrawer::CDrawer(CUIModel332ColorPalette* model) : m_model(model)
{
    TCSI_ASSERT_AT(model != nullptr, 94);
}

void CUIModel332ColorPalette::CDrawer::drawWithoutBitmap(GkThing* widget)
{
    m_model->draw(widget);
}

} // namespace UICUtil
