#pragma once
// A value model that stores its number and flags: value 0, default value 0, minimum 0, maximum
// 1.0, enabled and visible at first. It is selected while its value differs from its default
// value (a changed setting shows as selected). A setter notifies the observers only when the new
// value differs from the stored one; no setter checks or clamps against the others.
// Thread: the UI thread only.
#include "ui/UIF/models/CUIFValueModel.h"

namespace UIF {

class CUIFDefaultValueModel : public CUIFValueModel {
public:
    CUIFDefaultValueModel() = default;
    ~CUIFDefaultValueModel() override = default;

    float getDefaultValue() override;
    float getMaximum() override;
    float getMinimum() override;
    float getValue() override;
    bool isEnabled() override;
    bool isSelected() override;
    bool isVisible() override;

    void setValue(float value) override;
    void setDefaultValue(float value) override;
    void setMaximum(float value) override;
    void setMinimum(float value) override;
    void setEnabled(bool enabled) override;
    void setVisible(bool visible) override;

private:
    // Store the value and notify when it differs from the stored one.
    void change(float& field, float value);
    void change(bool& field, bool value);

    float m_defaultValue = 0.0f;
    bool m_enabled = true;
    bool m_visible = true;
    float m_maximum = 1.0f;
    float m_minimum = 0.0f;
    float m_value = 0.0f;
};

} // namespace UIF
