#pragma once
// The message box: the generated screen of data/screens/CUIWinMsgBox, one full-screen deck on the
// box's type model whose twelve cards are the kinds of box (messages, questions, the keyboard, the
// keypad, the notice, the initial setup). The base holds the box's state and runs it modally; this
// class only builds the tree, all twelve cards at every opening (content form).
// Thread: the UI thread.
#include "ui/UICTalix0/CScreenName.h"
#include "ui/UICUtil/IUIWinMsgBox.h"

namespace UICTalix0 {

class CUIWinMsgBox : public UICUtil::IUIWinMsgBox {
public:
    static constexpr const char* kScreenClass = "CUIWinMsgBox";

    // Runs one box as a local object of the call: made, opened (built and shown modally until a
    // button or the caller ends it) and destroyed; the result of the box.
    class CFactory : public IFactory {
    public:
        // The box's address goes to `box` when given; it is valid only until create returns.
        std::int32_t create(std::int32_t type, const char* text, const PARI::ParameterPtr& parameter,
                            IUIWinMsgBox** box) override;
    };

    CUIWinMsgBox(std::int32_t type, const char* text, const PARI::ParameterPtr& parameter);

    // The names its screen files bind, bound to this box.
    CScreenNames screenNames();

    // The whole tree of the process's screen library; its root, which the base keeps.
    UIF::CUIFWidget* build() override;
};

} // namespace UICTalix0
