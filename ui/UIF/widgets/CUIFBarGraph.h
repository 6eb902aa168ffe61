#pragma once
// Shows a value model as a bar that grows with the value, or as marker pictures that travel along
// the widget (the selected aspect's first picture marks the default value, its second the value),
// and can act as a slider: in interactive mode the pen sets the value. A second widget, found by
// id among the bar's parent's children and further up, can follow the value position.
// The bar is horizontal (growing to the right) when the widget is wider than high, otherwise
// vertical (growing upwards). The normal aspect is the track, the selected aspect the bar.
// Thread: the UI thread only. Holds one reference on its model and observes it.
#include "ui/UIF/widgets/CUIFWidget.h"

#include <cstdint>

namespace UIF {

class CUIFValueModel;

class CUIFBarGraph : public CUIFWidget {
public:
    // A pointer move this close to either end of the bar (in pixels) takes the pen.
    static constexpr int kGrabDistance = 40;

    // With a new default value model of its own.
    CUIFBarGraph(std::int16_t x, std::int16_t y, std::uint16_t width, std::uint16_t height, std::uint16_t id,
                 std::uint16_t style);
    // With the given model; null gives a default value model of its own.
    CUIFBarGraph(std::int16_t x, std::int16_t y, std::uint16_t width, std::uint16_t height, CUIFValueModel* model,
                 std::uint16_t id, std::uint16_t style);
    ~CUIFBarGraph() override;

    // The screen builder's create function (createWidget): id and style 0; null for a model that
    // is no value model.
    static CUIFWidget* create(std::int16_t x, std::int16_t y, std::uint16_t width, std::uint16_t height,
                              CUIFPresentationModel* model);

    // In interactive mode the pen sets the value; every message then goes to the base. A show
    // message repositions the linked widget.
    std::int16_t Message(const GkMessage& message) override;
    // Always the normal state: the bar itself shows the value.
    int getVisualState() override;
    CUIFPresentationModel* getPresentationModel() override;
    int getWidgetKind() override;
    // The bar, or the markers in picture mode.
    void drawBody() override;
    // The track: the normal aspect, or the active one while the base state is active.
    void drawBackground() override;
    // Redraw, then the linked widget follows the value.
    void modelChanged() override;
    virtual void drawBar();

    // Nothing when it is the same (or null); otherwise the old model is let go, the new one held
    // and observed, and a shown bar handles the change at once.
    void setModel(CUIFValueModel* model);
    CUIFValueModel* getValueModel() const { return m_model; }
    void setInteractive(bool interactive) { m_interactive = interactive; }
    bool isInteractive() const { return m_interactive; }
    // Each stores a changed value and handles it as a model change.
    void setPictureMode(bool pictureMode);
    void setLinkedWidgetId(std::uint16_t id);
    void setShowDefault(bool showDefault);
    // Stores both; no redraw. Equal ends (the default) stand for the model's range.
    void setDisplayRange(float minimum, float maximum);
    // The range shown: the stored one when there is no model or its ends differ, else the
    // model's minimum and maximum. Not ordered.
    void getDisplayRange(float& minimum, float& maximum);
    // Sets the model's value to the share of the range that the point marks along the bar.
    void setValueFromPoint(GkPosition point);

    // "interactive", "pictureMode", "showDefault" (integers, 0 or not) and "linkedWidgetId"
    // (0 to 65535); the rest goes to the base.
    bool setProperty(const char* name, const CUIFPropertyValue& value) override;

private:
    bool isHorizontal() const;
    // The value shown (the default with showDefault), clamped into the ordered range; false when
    // there is no model or the range is empty.
    bool shownPosition(float& value, float& minimum, float& span);
    void drawMarkers();
    void positionLinkedWidget();

    bool m_interactive = false;
    bool m_pictureMode = false;
    float m_displayMin = 0.0F;
    std::uint16_t m_linkedWidgetId = 0;
    bool m_showDefault = false;
    float m_displayMax = 0.0F;
    CUIFValueModel* m_model = nullptr;
};

} // namespace UIF
