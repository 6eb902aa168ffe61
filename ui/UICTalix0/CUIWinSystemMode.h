#pragma once
// The system-mode page until its generated screen exists: the base's window with a plain panel
// showing the sub-mode model as its content.
// Thread: the UI thread.
#include "ui/UICUtil/windows/IUIWinSystemMode.h"

namespace UICTalix0 {

class CUIWinSystemMode : public UICUtil::IUIWinSystemMode {
public:
    UIF::CUIFWidget* createWindowContent() override;
};

} // namespace UICTalix0
