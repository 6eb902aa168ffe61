#include "ui/UICSew/CUICSewModelIsDarningStitch.h"

#include "parameters/PARI/CParameter.h"

namespace UICSew {

CUICSewModelIsDarningStitch* CUICSewModelIsDarningStitch::s_instance = nullptr;

CUICSewModelIsDarningStitch* CUICSewModelIsDarningStitch::getInstance()
{
    if (s_instance == nullptr) {
        s_instance = new CUICSewModelIsDarningStitch();
    }
    return s_instance;
}

CUICSewModelIsDarningStitch::CUICSewModelIsDarningStitch()
{
    registerParameter(kDarningLength, true);
}

CUICSewModelIsDarningStitch::~CUICSewModelIsDarningStitch()
{
    if (s_instance == this) {
        s_instance = nullptr;
    }
}

float CUICSewModelIsDarningStitch::getValue()
{
    const PARI::ParameterConstPtr parameter = PARI::CMsgPARParameterChanged::getParameter(kDarningLength);
    return PARI::CParameter::hasValue(parameter, PARI::CParameter::eTemporaryLayer, true) ? 1.0F : 0.0F;
}

void CUICSewModelIsDarningStitch::onMsgPARParameterChanged(PARI::CMsgPARParameterChanged* /*message*/)
{
    notifyObservers();
}

} // namespace UICSew
