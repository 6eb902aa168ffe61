/*
 * Turns the reported winder activation into an observed value. After onInitialize both receivers
 * are registered for kWinderActivated; their handlers end in takeActivation, which stores the flag
 * and notifies the observers, but only while m_allowed is set, and that starts out false. create
 * must run before terminate, because it takes the reference that terminate gives back.
 */
#include "ui/UICUtil/CUIModelBobbinWinderSpeed.h"

#include "ui/UICUtil/UICUtilParameterValue.h"
#include "ui/UICI/CUIParameters.h"
#include "ui/UICI/CUIThingContainer.h"

namespace UICUtil {

CUIModelBobbinWinderSpeed::CUIModelBobbinWinderSpeed(FwThread* thread) : UICI::IUIReactiveAndMsgHandler(thread) {}

CUIModelBobbinWinderSpeed::~CUIModelBobbinWinderSpeed()
{
    delete m_parameters;
}

bool CUIModelBobbinWinderSpeed::create()
{
    UIF::CUIFValueModel::addRef();
    m_parameters = new UICI::CUIParameters();
    return UICI::IUIReactiveAndMsgHandler::create();
}

void CUIModelBobbinWinderSpeed::terminate()
{
    // The children end first, since the release may drop the last reference and lead to
    // destroySelf.
    getThingContainer()->terminate();
    UIF::CUIFValueModel::release();
}

void CUIModelBobbinWinderSpeed::onInitialize(UICI::CUIConfirmationTokenHandle handle)
{
    PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver::registerParameter(kWinderActivated, true);
    PARI::CMsgPARChangeParameter::CMsgPARChangeParameterReceiver::registerParameter(kWinderActivated, true);
    getThingContainer()->initialize(handle);
}

void CUIModelBobbinWinderSpeed::onDeInitialize(UICI::CUIConfirmationTokenHandle handle)
{
    getThingContainer()->deInitialize(handle);
}

void CUIModelBobbinWinderSpeed::destroySelf()
{
    delete m_parameters;
    // Nulled because the destructor deletes the same pointer again; deleting null does nothing.
    m_parameters = nullptr;
    UICI::IUIReactive::terminate();
}

void CUIModelBobbinWinderSpeed::takeActivation(const PARI::ParameterConstPtr& parameter)
{
    bool activated = false;
    if (!readParameterBool(parameter, activated)) {
        // An unreadable value keeps the previous state and leaves the observers untold.
        return;
    }
    m_winderActivated = activated;
    notifyObservers();
}

void CUIModelBobbinWinderSpeed::onMsgPARParameterChanged(PARI::CMsgPARParameterChanged* message)
{
    if (m_allowed && !message->getParameter().isNull() && message->getParameter()->getId() == kWinderActivated) {
        takeActivation(message->getParameter());
    }
}

void CUIModelBobbinWinderSpeed::onMsgPARChangeParameter(PARI::CMsgPARChangeParameter*)
{
    // The requested value is not taken: the window shows the reported state until the change is
    // reported.
    if (m_allowed) {
        takeActivation(PARI::CMsgPARParameterChanged::getParameter(kWinderActivated));
    }
}

} // namespace UICUtil
