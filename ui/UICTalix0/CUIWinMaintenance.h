#pragma once
// The maintenance reminder: the generated screen of data/screens/CUIWinMaintenance, a yellow
// full-screen deck on the maintenance model, card 1 the lubrication reminder (confirm resets the
// counter and closes) and card 2 the service reminder with the dealer's data. The base opens the
// window modally while a reminder is due and closes it when none is; each opening builds a new
// tree (content form).
// Thread: the UI thread.
#include "ui/UICTalix0/CScreenName.h"
#include "ui/UICUtil/IUIWinMaintenance.h"

namespace UICTalix0 {

class CScreenLibrary;

class CUIWinMaintenance : public UICUtil::IUIWinMaintenance {
public:
    static constexpr const char* kScreenClass = "CUIWinMaintenance";

    // Its screens come from the library given (tests), else from the process's library.
    explicit CUIWinMaintenance(UICUtil::CUIModelMaintenance* model, CScreenLibrary* library = nullptr)
        : UICUtil::IUIWinMaintenance(model), m_library(library)
    {
    }

    // The names its screen file binds, bound to this window.
    CScreenNames screenNames();

    UIF::CUIFWidget* buildContent() override;

private:
    CScreenLibrary* m_library;
};

} // namespace UICTalix0
