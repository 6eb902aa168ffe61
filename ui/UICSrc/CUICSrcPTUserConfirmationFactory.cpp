/*
 * Lets the user confirm or reject a test result. Test responses from the bus feed the same state
 * to the OK and the Cancel model, while the two actions send their fixed confirmation to the test
 * when run. The four objects are made in create, each held by one reference, and are released
 * together, so after that the message and reset paths find null and do nothing.
 */
#include "ui/UICSrc/CUICSrcPTUserConfirmationFactory.h"

#include "framework/SYMI/RunModes.h"
#include "machine/MACI/CMsgMACSystemModeChanged.h"
#include "messaging/MSBI/CMsgSrcResponse.h"

namespace UICSrc {

namespace {

// Takes the pointer by reference so that the caller's member itself becomes null. That makes
// releaseAll repeatable: the destructor may run it after terminateThings without releasing
// anything twice.
template <class T>
void releaseConfirmationObject(T*& object)
{
    if (object != nullptr) {
        object->release();
        object = nullptr;
    }
}

} // namespace

void CUICSrcPTUserConfirmationFactory::CUICSrcModelPTUserConfirmation::takeState(std::int32_t state)
{
    // Only a change is reported: 1 followed by 3 notifies twice, 3 followed by 3 once.
    if (state != m_state) {
        m_state = state;
        notifyObservers();
    }
}

void CUICSrcPTUserConfirmationFactory::CUICSrcActionPTUserConfirmation::execute(float /*argument*/)
{
    std::int32_t runMode = 0;
    std::int32_t subMode = 0;
    MACI::CMsgMACSystemModeChanged::getCurrentSystemMode(runMode, subMode);
    // The mode is asked for at the moment of the press, so a button still on screen after the
    // machine has left both test run modes sends nothing.
    if (runMode == SYMI::eService || runMode == SYMI::eProductionTest) {
        SRCI::CMsgSRCTestUserConfirmed::CMsgSRCTestUserConfirmedSender::send(m_confirmation);
    }
}

CUICSrcPTUserConfirmationFactory::CUICSrcPTUserConfirmationFactory(FwThread* thread)
    : UICI::IUIReactiveAndMsgHandler(thread)
{
}

CUICSrcPTUserConfirmationFactory::~CUICSrcPTUserConfirmationFactory()
{
    releaseAll();
}

bool CUICSrcPTUserConfirmationFactory::create()
{
    // Made before the base's create step, so the models exist by the time onInitialize lets
    // responses in.
    m_modelOK = new CUICSrcModelPTUserOKConfirmation;
    m_modelOK->addRef();
    m_modelCancel = new CUICSrcModelPTUserCancelConfirmation;
    m_modelCancel->addRef();
    m_actionOK = new CUICSrcActionPTUserOKConfirmation;
    m_actionOK->addRef();
    m_actionCancel = new CUICSrcActionPTUserCancelConfirmation;
    m_actionCancel->addRef();
    return UICI::IUIReactiveAndMsgHandler::create();
}

void CUICSrcPTUserConfirmationFactory::onInitialize(UICI::CUIConfirmationTokenHandle handle)
{
    setAccepted(MSBI::CMsgSrcResponse::kId, true);
    handle.reset();
}

void CUICSrcPTUserConfirmationFactory::onDeInitialize(UICI::CUIConfirmationTokenHandle handle)
{
    handle.reset();
}

void CUICSrcPTUserConfirmationFactory::terminateThings()
{
    releaseAll();
}

void CUICSrcPTUserConfirmationFactory::releaseAll()
{
    releaseConfirmationObject(m_modelOK);
    releaseConfirmationObject(m_modelCancel);
    releaseConfirmationObject(m_actionOK);
    releaseConfirmationObject(m_actionCancel);
}

void CUICSrcPTUserConfirmationFactory::onMsgSrcResponse(const MSBI::CMsgSrcResponse& message)
{
    // The OK model stands for both: the two are made and released together, so the Cancel model
    // needs no test of its own.
    if (m_modelOK != nullptr) {
        m_modelOK->takeState(message.getResponse());
        m_modelCancel->takeState(message.getResponse());
    }
}

void CUICSrcPTUserConfirmationFactory::resetConfirmation()
{
    if (m_modelOK != nullptr) {
        // Goes through takeState like a response, so observers hear of the reset only if the state
        // was not 0 already.
        m_modelCancel->takeState(0);
        m_modelOK->takeState(0);
    }
}

} // namespace UICSrc
