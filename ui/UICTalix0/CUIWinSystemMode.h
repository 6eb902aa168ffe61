#pragma once
// The system-mode pop-up: the generated screen of data/screens/CUIWinSystemMode, a full-screen
// deck on the base's sub-mode model whose cards are the flagged sub-modes' pages and the
// machine-state view (observables, parameters, parameter tracks). The base decides when the window
// opens and closes and which card it shows; each opening builds a new tree (content form).
// Thread: the UI thread.
#include "ui/UICTalix0/CScreenName.h"
#include "ui/UICUtil/windows/IUIWinSystemMode.h"

namespace UICTalix0 {

class CScreenLibrary;

class CUIWinSystemMode : public UICUtil::IUIWinSystemMode {
public:
    static constexpr const char* kScreenClass = "CUIWinSystemMode";

    // Its screens come from the library given (tests), else from the process's library.
    explicit CUIWinSystemMode(CScreenLibrary* library = nullptr) : m_library(library) {}

    // The names its screen file binds, bound to this window.
    CScreenNames screenNames();

    UIF::CUIFWidget* createWindowContent() override;

protected:
    // The main deck has a card of that value.
    bool hasPageFor(std::int32_t subMode) const override;

private:
    CScreenLibrary* m_library;
};

} // namespace UICTalix0
