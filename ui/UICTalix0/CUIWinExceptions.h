#pragma once
// The exception list pop-up until its generated screen exists: the base's window, opening and closing as
// its model asks, with a plain panel as its content.
// Thread: the UI thread.
#include "ui/UICUtil/IUIWinExceptions.h"

namespace UICTalix0 {

class CUIWinExceptions : public UICUtil::IUIWinExceptions {
public:
    explicit CUIWinExceptions(UICUtil::CUIModelExceptions* model);

    UIF::CUIFWidget* buildContent() override;
};

} // namespace UICTalix0
