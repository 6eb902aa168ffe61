#pragma once
// The message box until its generated screens exist. Its factory does not show a box: it answers
// every box with its default result, the confirmation of its default button, and traces the box at
// Info, so that every component that asks the user goes on as if the user had confirmed the box.
// Thread: the UI thread.
#include "ui/UICUtil/IUIWinMsgBox.h"

namespace UICTalix0 {

class CUIWinMsgBox : public UICUtil::IUIWinMsgBox {
public:
    // The result every box is answered with: its default button's confirmation.
    static constexpr std::int32_t kDefaultResult = kResultConfirmed;

    class CFactory : public IFactory {
    public:
        // Traces the type and the text and answers kDefaultResult; the out-pointer, when given,
        // is cleared: no box stays open.
        std::int32_t create(std::int32_t type, const char* text, const PARI::ParameterPtr& parameter,
                            IUIWinMsgBox** box) override;
    };

    CUIWinMsgBox(std::int32_t type, const char* text, const PARI::ParameterPtr& parameter);

    // A plain panel showing the box's content.
    UIF::CUIFWidget* buildContent() override;
};

} // namespace UICTalix0
