#include "ui/UICUtil/CUIActionEditParameter.h"

#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "ui/UICUtil/IUIWinMsgBox.h"

namespace UICUtil {

namespace {

constexpr std::int32_t kEditParameterNoId = -1;

} // namespace

void CUIActionEditParameter::execute(float)
{
    if (m_parameterId == kEditParameterNoId) {
        return;
    }
    const auto id = static_cast<std::uint16_t>(m_parameterId);
    const PARI::ParameterConstPtr reported = PARI::CMsgPARParameterChanged::getParameter(id);
    // The box writes the entry into this parameter: a copy, so that a cancelled box leaves the
    // reported one as it was.
    const PARI::ParameterPtr edited =
        reported.isNull() ? PARI::ParameterPtr(new PARI::CParameter(id)) : reported->clone();
    if (IUIWinMsgBox::show(IUIWinMsgBox::kTypeParameter, nullptr, edited, nullptr) == IUIWinMsgBox::kResultConfirmed) {
        send(PARI::ParameterConstPtr(edited));
    }
}

} // namespace UICUtil
