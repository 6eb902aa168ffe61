#pragma once
// A button bound to a value model: a click steps the value (mode 0, wrapping at the ends or
// stopping there), sets it to a fixed value (mode 1, and shows selected while it has it) or
// resets it to the model's default (mode 2, also on a long press). It is disabled where its click
// would change nothing.
// Thread: the UI thread only. From a paged pool of the class's own; holds one reference on its
// model and observes it.
#include "framework/MMU/PooledClass.h"
#include "ui/UIF/widgets/CUIFButton.h"

namespace UIF {

class CUIFValueModel;

class CUIFValueButton : public CUIFButton {
    MMU_PAGED_POOLED_CLASS
public:
    enum Mode : int {
        kModeStep = 0,
        kModeSelect = 1,
        kModeReset = 2,
    };

    // With a new default value model of its own.
    CUIFValueButton(std::int16_t x, std::int16_t y, std::uint16_t width, std::uint16_t height, std::uint16_t id,
                    std::uint16_t style);
    // With the given model; null gives a default value model of its own.
    CUIFValueButton(std::int16_t x, std::int16_t y, std::uint16_t width, std::uint16_t height, CUIFValueModel* model,
                    std::uint16_t id, std::uint16_t style);
    ~CUIFValueButton() override;

    // The screen builder's create function (createWidget): id and style 0; null for a model that
    // is no value model.
    static CUIFWidget* create(std::int16_t x, std::int16_t y, std::uint16_t width, std::uint16_t height,
                              CUIFPresentationModel* model);

    CUIFPresentationModel* getPresentationModel() override;
    int getWidgetKind() override;
    // The clickable's answer, and only while the click would change the value.
    bool isEnabled() override;
    // In mode 1 whether the value is the select value; otherwise the base's answer.
    bool isSelected() override;
    // Changes the value by the mode, then the clickable's click.
    void click() override;
    // Resets the value to the model's default.
    void longPress() override;

    // Nothing when it is the same (or null); otherwise the old model is let go, the new one held
    // and observed, and a shown button handles the change at once.
    void setModel(CUIFValueModel* model);
    CUIFValueModel* getValueModel() const { return m_model; }
    void setStep(float step) { m_step = step; }
    void setMode(int mode) { m_mode = mode; }
    // Also selects mode 1.
    void setSelectValue(float value);
    void setWrap(bool wrap) { m_wrap = wrap ? 1 : 0; }

    // "mode" (0 to 2), "step" and "selectValue" (finite numbers), "wrap" (an integer, 0 or
    // not); the rest goes to the clickable. A value of the wrong kind or out of range is refused
    // with an Error trace and changes nothing.
    bool setProperty(const char* name, const CUIFPropertyValue& value) override;

    // Equal to within a ten-thousandth.
    static bool sameValue(float a, float b);

private:
    void step();

    std::uint8_t m_wrap = 1;
    float m_step = 1.0F;
    int m_mode = kModeStep;
    float m_selectValue = 0.0F;
    CUIFValueModel* m_model = nullptr;
};

} // namespace UIF
