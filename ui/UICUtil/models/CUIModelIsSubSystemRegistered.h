#pragma once
// Enabled and visible only when the named subsystem had registered with the system manager when
// the model was made (the service screens show an axis's controls only on a machine that has the
// axis). A subsystem that registers later is not seen.
// Life: counted. Thread: the UI thread; the system manager must exist.
#include "ui/UIF/models/CUIFPresentationModel.h"

namespace UICUtil {

class CUIModelIsSubSystemRegistered : public UIF::CUIFPresentationModel {
public:
    // A null name counts as a subsystem that is not registered.
    explicit CUIModelIsSubSystemRegistered(const char* subsystemName);

    bool isEnabled() override { return m_registered; }
    bool isVisible() override { return m_registered; }

private:
    bool m_registered;
};

} // namespace UICUtil
