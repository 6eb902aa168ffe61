#pragma once
// The violated-conditions pop-up until its generated screen exists: the base's window, opening
// and closing as its model asks, showing the names of the first listed conditions, an OK button
// that confirms them, enabled while some wait for a confirmation, and a Cancel button that
// cancels them all. The names shown are a copy kept by the window and renewed on each change of
// the list (the list may end before the content it showed in).
// Thread: the UI thread.
#include "ui/UICUtil/IUIWinViolatedConditions.h"

namespace UICTalix0 {

class CLeastText;

class CUIWinViolatedConditions : public UICUtil::IUIWinViolatedConditions {
public:
    // The most conditions shown.
    static constexpr int kShownEntries = 4;

    explicit CUIWinViolatedConditions(UICUtil::CUIModelViolatedConditions* model);
    ~CUIWinViolatedConditions() override;

    UIF::CUIFWidget* buildContent() override;
    // The names follow the list; then the base opens or closes the window.
    void modelChanged() override;

private:
    CLeastText* m_names = nullptr;
};

} // namespace UICTalix0
