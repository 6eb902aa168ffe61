#pragma once
// A presentation model that stores its four flags (at first: not active, enabled, not selected,
// visible) and notifies its observers when a setter changes one.
// Thread: the UI thread only.
#include "ui/UIF/models/CUIFPresentationModel.h"

namespace UIF {

class CUIFDefaultPresentationModel : public CUIFPresentationModel {
public:
    CUIFDefaultPresentationModel() = default;
    ~CUIFDefaultPresentationModel() override = default;

    bool isActive() override;
    bool isEnabled() override;
    bool isSelected() override;
    bool isVisible() override;
    void setActive(bool active) override;
    void setEnabled(bool enabled) override;
    void setSelected(bool selected) override;
    void setVisible(bool visible) override;

private:
    // Stores the value and notifies when it differs from the stored one.
    void change(bool& flag, bool value);

    bool m_active = false;
    bool m_enabled = true;
    bool m_selected = false;
    bool m_visible = true;
};

} // namespace UIF
