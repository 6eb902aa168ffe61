#include "ui/UICSrc/CUICSrcModelState.h"

namespace UICSrc {

CUICSrcModelState::CUICSrcModelState(FwThread* /*thread*/) {}

bool CUICSrcModelState::create()
{
    UIF::CUIFValueModel::addRef();
    return UICI::IUIThing::create();
}

void CUICSrcModelState::terminate()
{
    UICI::IUIThing::terminate();
    UIF::CUIFValueModel::release();
}

void CUICSrcModelState::reset()
{
    m_state = kNotYetStarted;
    notifyObservers();
}

} // namespace UICSrc
