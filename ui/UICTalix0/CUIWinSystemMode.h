#pragma once
// The system-mode page until its generated screen exists: the base's full-screen window showing
// the page it is on (the sub-mode's name, or "Machine state"), which follows the sub-mode model,
// with a Close button (back to the sub-mode's page, or closed) and a Machine state button.
// Thread: the UI thread.
#include "ui/UICUtil/windows/IUIWinSystemMode.h"

namespace UICTalix0 {

class CUIWinSystemMode : public UICUtil::IUIWinSystemMode {
public:
    static constexpr const char* kMachineStateText = "Machine state";

    UIF::CUIFWidget* createWindowContent() override;
};

} // namespace UICTalix0
