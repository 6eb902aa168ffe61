#pragma once
// The exception pop-up: the generated screen of data/screens/CUIWinExceptions, a yellow full-screen
// deck whose first card lists the reported exceptions two at a time (scroll buttons, OK that empties
// the list, "Log") and whose second card shows the trace log six lines at a time. The base opens
// the window while the list holds an exception and closes it when the list is empty; each opening
// builds a new tree (content form).
// Thread: the UI thread.
#include "ui/UICTalix0/CScreenName.h"
#include "ui/UICUtil/IUIWinExceptions.h"

namespace UICTalix0 {

class CScreenLibrary;

class CUIWinExceptions : public UICUtil::IUIWinExceptions {
public:
    static constexpr const char* kScreenClass = "CUIWinExceptions";

    // Its screens come from the library given (tests), else from the process's library.
    explicit CUIWinExceptions(UICUtil::CUIModelExceptions* model, CScreenLibrary* library = nullptr)
        : UICUtil::IUIWinExceptions(model), m_library(library)
    {
    }

    // The names its screen file binds, bound to this window.
    CScreenNames screenNames();

    UIF::CUIFWidget* buildContent() override;

private:
    CScreenLibrary* m_library;
};

} // namespace UICTalix0
