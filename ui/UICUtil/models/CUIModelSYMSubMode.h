#pragma once
// The system's current sub-mode as a value model, the twin of the run-mode model: its owner sets
// it on every mode change, and observers hear only real changes. Selected while the sub-mode is
// outside 0..1.
// Life: counted; the thing tree's reference is held from create to terminate.
// Thread: the UI thread.
#include "ui/UICI/IUIThing.h"
#include "ui/UIF/models/CUIFValueModel.h"

#include <cstdint>

namespace UICUtil {

class CUIModelSYMSubMode : public UIF::CUIFValueModel, public UICI::IUIThing {
public:
    using UIF::CUIFSmallObject::operator new;
    using UIF::CUIFSmallObject::operator delete;

    CUIModelSYMSubMode() = default;
    ~CUIModelSYMSubMode() override = default;

    bool create() override;
    void terminate() override;

    // Stores a different sub-mode and notifies the observers; an equal one changes nothing.
    void setSubMode(std::int32_t subMode);
    std::int32_t getSubMode() const { return m_subMode; }

    float getValue() override { return static_cast<float>(m_subMode); }
    bool isSelected() override { return m_subMode < 0 || m_subMode > 1; }

private:
    std::int32_t m_subMode = 0;
};

} // namespace UICUtil
