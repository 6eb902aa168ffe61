#pragma once
// The exception list pop-up until its generated screen exists: the base's window, opening and
// closing as its model asks, showing the texts of the first listed exceptions, an OK button that
// clears the list and a Close button. The texts shown are a copy kept by the window and renewed
// on each change of the list (the list may end before the content it showed in).
// Thread: the UI thread.
#include "ui/UICUtil/IUIWinExceptions.h"

namespace UICTalix0 {

class CLeastText;

class CUIWinExceptions : public UICUtil::IUIWinExceptions {
public:
    // The most exceptions shown.
    static constexpr int kShownEntries = 4;

    explicit CUIWinExceptions(UICUtil::CUIModelExceptions* model);
    ~CUIWinExceptions() override;

    UIF::CUIFWidget* buildContent() override;
    // The texts follow the list; then the base opens or closes the window.
    void modelChanged() override;

private:
    CLeastText* m_texts = nullptr;
};

} // namespace UICTalix0
