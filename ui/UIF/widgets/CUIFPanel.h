#pragma once
// The plain container widget: a screen's background, its groups and its pages are panels holding
// child widgets. Beyond the widget base it has a presentation model of its own, can scroll a tall
// picture inside itself (bitmap scroll model: pixels scrolled up) and can scroll itself inside its
// parent's client area (scroll model: pixels scrolled up).
// Thread: the UI thread only. From a paged pool of the class's own; holds one reference on each of
// its models and observes them.
#include "framework/MMU/PooledClass.h"
#include "ui/UIF/widgets/CUIFWidget.h"

namespace UIF {

class CUIFPresentationModel;
class CUIFValueModel;

class CUIFPanel : public CUIFWidget {
    MMU_PAGED_POOLED_CLASS
public:
    // With a new default presentation model of its own.
    CUIFPanel(std::int16_t x, std::int16_t y, std::uint16_t width, std::uint16_t height, std::uint16_t id,
              std::uint16_t style);
    // With the given model; null gives a default model of its own.
    CUIFPanel(std::int16_t x, std::int16_t y, std::uint16_t width, std::uint16_t height, CUIFPresentationModel* model,
              std::uint16_t id, std::uint16_t style);
    // Lets go of its three models.
    ~CUIFPanel() override;

    // The screen builder's create function (createWidget): id and style 0.
    static CUIFWidget* create(std::int16_t x, std::int16_t y, std::uint16_t width, std::uint16_t height,
                              CUIFPresentationModel* model);

    // With a bitmap scroll model: the picture placed in the area and drawn shifted up by the
    // model's value; the model's range follows the picture's height. Otherwise the base's drawing.
    void drawBitmap(CUIFWidget* widget, CUIFBitmapDescriptor* descriptor, IUIFBitmapProvider* provider,
                    const GkRectangle& area, GkRectangle* remaining) override;
    CUIFPresentationModel* getPresentationModel() override;
    int getWidgetKind() override;
    // The base's layout; then a scroll model gets the range by which the panel overhangs its
    // parent's client area, and value 0.
    void layout() override;
    // Moves the panel by the scroll model's value when it overhangs its parent; then the base's
    // handling.
    void modelChanged() override;

    // Made (a default value model) on first use and observed.
    virtual CUIFValueModel* getBitmapScrollModel();
    // Made on first use, with the overhang range when the panel overhangs its parent.
    virtual CUIFValueModel* getScrollModel();

    // Each: nothing when it is the same; otherwise the old one is let go, the new one held and
    // observed, and a shown panel handles the change at once. A null presentation model is
    // ignored (the panel always has one); a null scroll model removes the feature.
    void setModel(CUIFPresentationModel* model);
    void setBitmapScrollModel(CUIFValueModel* model);
    void setScrollModel(CUIFValueModel* model);

    // Marks the panel (status 0x8000) and shows the named help page in a new help panel added
    // as a child, inset by 3 pixels on every side unless the current aspect's frame style is 0
    // or 1.
    void showHelpPage(const char* name);

private:
    // The parent's client area is lower than the panel.
    bool overhangsParent() const;
    // The scroll model's range is the overhang, its value 0.
    void setOverhangRange();

    CUIFPresentationModel* m_model = nullptr;
    CUIFValueModel* m_bitmapScrollModel = nullptr;
    CUIFValueModel* m_scrollModel = nullptr;
};

} // namespace UIF
