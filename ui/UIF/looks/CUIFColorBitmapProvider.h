#pragma once
// No picture: paints a rectangle of a fill and a line colour, placed in the widget's client
// rectangle. A size of 0 x 0 becomes the first widget's client size less 6 and stays.
// Thread: UI thread. From the small-object pool.
#include "ui/UIF/looks/CUIFColor.h"
#include "ui/UIF/widgets/CUIFPlacement.h"
#include "ui/UIF/looks/IUIFBitmapProvider.h"

#include <cstdint>

namespace UIF {

class CUIFColorBitmapProvider : public IUIFBitmapProvider {
public:
    CUIFColorBitmapProvider() = default;
    CUIFColorBitmapProvider(const CUIFColor& fillColor, const CUIFColor& lineColor, const CUIFPlacement& placement);

    void setPlacement(const CUIFPlacement& placement) { m_placement = placement; }
    void setFillColor(const CUIFColor& color) { m_fillColor = color; }
    void setLineColor(const CUIFColor& color) { m_lineColor = color; }
    void setSize(std::int16_t width, std::int16_t height);
    std::int16_t getWidth() const { return m_width; }
    std::int16_t getHeight() const { return m_height; }

    void drawWithoutBitmap(GkThing* widget) override;
    const GkBitmap* getBitmap() override { return nullptr; }

private:
    CUIFPlacement m_placement;
    CUIFColor m_fillColor;
    CUIFColor m_lineColor;
    std::int16_t m_width = 0;
    std::int16_t m_height = 0;
};

} // namespace UIF
