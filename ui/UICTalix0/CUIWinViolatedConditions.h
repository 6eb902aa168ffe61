#pragma once
// The violated-conditions pop-up: the generated screen of data/screens/CUIWinViolatedConditions,
// one listed condition at a time on the list model (its card of picture, animation, text or the
// crystal help page, a hoop thumbnail for the hoop items), a blinking exclamation mark, and Cancel
// alone or OK and Cancel while a listed condition needs the user's confirmation. The base opens
// the window while the list holds a condition and closes it when the list is empty; each opening
// builds a new tree (content form).
// Thread: the UI thread.
#include "ui/UICTalix0/CScreenName.h"
#include "ui/UICUtil/IUIWinViolatedConditions.h"

namespace UICTalix0 {

class CScreenLibrary;

class CUIWinViolatedConditions : public UICUtil::IUIWinViolatedConditions {
public:
    static constexpr const char* kScreenClass = "CUIWinViolatedConditions";

    // Its screens come from the library given (tests), else from the process's library.
    explicit CUIWinViolatedConditions(UICUtil::CUIModelViolatedConditions* model, CScreenLibrary* library = nullptr);

    // The names its screen file binds, bound to this window.
    CScreenNames screenNames();

    UIF::CUIFWidget* buildContent() override;

private:
    CScreenLibrary* m_library;
};

} // namespace UICTalix0
