#pragma once
// The system's run mode as a value model (0 sewing, 1 embroidery, 2 service, 3 setup, 4 production
// test, 5 UI calibration, 6 stitch regulator, 7 quilt motion), for screens that show or depend on
// it. Its owner sets it on every mode change; observers hear only real changes.
// Life: counted; the thing tree's reference is held from create to terminate.
// Thread: the UI thread.
#include "ui/UICI/IUIThing.h"
#include "ui/UIF/models/CUIFValueModel.h"

#include <cstdint>

namespace UICUtil {

class CUIModelSYMRunMode : public UIF::CUIFValueModel, public UICI::IUIThing {
public:
    using UIF::CUIFSmallObject::operator new;
    using UIF::CUIFSmallObject::operator delete;

    CUIModelSYMRunMode() = default;
    ~CUIModelSYMRunMode() override = default;

    bool create() override;
    void terminate() override;

    // Stores a different run mode and notifies the observers; an equal one changes nothing.
    void setRunMode(std::int32_t runMode);
    std::int32_t getRunMode() const { return m_runMode; }

    float getValue() override { return static_cast<float>(m_runMode); }

private:
    std::int32_t m_runMode = 0;
};

} // namespace UICUtil
