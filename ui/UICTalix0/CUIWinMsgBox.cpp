#include "ui/UICTalix0/CUIWinMsgBox.h"

#include "messaging/TCSI/TraceLevels.h"
#include "ui/UICTalix0/LeastWindowPanel.h"
#include "ui/UICTalix0/UICTalix0Trace.h"

#include <string>

namespace UICTalix0 {

std::int32_t CUIWinMsgBox::CFactory::create(std::int32_t type, const char* text, const PARI::ParameterPtr&,
                                            IUIWinMsgBox** box)
{
    if (box != nullptr) {
        *box = nullptr;
    }
    trace(TCSI::kTraceInfo, "Message box type " + std::to_string(type) + " \"" + (text != nullptr ? text : "") +
                                "\" answered with its default result " + std::to_string(kDefaultResult));
    return kDefaultResult;
}

CUIWinMsgBox::CUIWinMsgBox(std::int32_t type, const char* text, const PARI::ParameterPtr& parameter)
    : IUIWinMsgBox(type, text, parameter)
{
}

UIF::CUIFWidget* CUIWinMsgBox::buildContent()
{
    return makeLeastWindowPanel(300, 150, getContentModel());
}

} // namespace UICTalix0
