#include "io/IOPI/commands/CCmdIOPTestUART.h"

#include "commands/CMDI/core/CCmdSession.h"
#include "commands/CMDI/core/ICmdFactory.h"
#include "framework/statecharts/FwReactive.h"
#include "framework/statecharts/FwStateMachine.h"
#include "framework/statecharts/FwThread.h"
#include "io/IOPI/points/IIOPointMGR.h"
#include "io/IOPI/points/IStreamReader.h"
#include "io/IOPI/points/IStreamWriter.h"
#include "io/IOPI/points/IUartDevice.h"
#include "io/IOPI/points/IUartDeviceCB.h"
#include "io/IOPI/points/IopiEvents.h"
#include "messaging/TCSI/assertionFailed.h"
#include "serialisation/SERI/AddSimple.h"

namespace IOPI {

class CUARTContext_ROOT;
class CUARTContext_stateWaitResponse;

// Watches the device's responses for its command: the device's callback posts the response event
// to the context, whose one state hands it to the command on the session's thread.
// Thread: bound to the session's thread; onDataReceived comes on the device's. Owned by its
// command.
class CCmdIOPTestUART::CUARTContext : public FwReactive, public IUartDeviceCB {
public:
    CUARTContext(CCmdIOPTestUART& command, FwThread* thread);
    ~CUARTContext() override;

    void onStreamError(int) override {}
    // Posts the response event (a refused post is a fatal error).
    void onDataReceived() override;
    void onDataSent() override {}

    std::int32_t onWaitResponse(std::int32_t eventId);

private:
    CCmdIOPTestUART& m_command;
    // Posted for every response and reused.
    std::unique_ptr<evIOPIUARTReceived> m_received;
    std::unique_ptr<CUARTContext_ROOT> m_root;
    std::unique_ptr<CUARTContext_stateWaitResponse> m_waitResponse;
};

// The root: entering it enters stateWaitResponse.
class CUARTContext_ROOT : public FWK::CRootState {};

// Waits for responses; each one leaves and re-enters the state around the command's check.
class CUARTContext_stateWaitResponse : public FWK::CLeaf<CCmdIOPTestUART::CUARTContext> {
public:
    CUARTContext_stateWaitResponse(CCmdIOPTestUART::CUARTContext* owner, CUARTContext_ROOT* root)
        : CLeaf(owner, root, root, {&CCmdIOPTestUART::CUARTContext::onWaitResponse, nullptr, nullptr})
    {
    }
};

CCmdIOPTestUART::CUARTContext::CUARTContext(CCmdIOPTestUART& command, FwThread* thread)
    : FwReactive(thread, false), m_command(command), m_received(std::make_unique<evIOPIUARTReceived>()),
      m_root(std::make_unique<CUARTContext_ROOT>()),
      m_waitResponse(std::make_unique<CUARTContext_stateWaitResponse>(this, m_root.get()))
{
    m_root->setDefault(m_waitResponse.get());
    setRootState(m_root.get());
}

CCmdIOPTestUART::CUARTContext::~CUARTContext()
{
    // The reused event dies with the context: nothing queued may still point at it.
    if (getThread() != nullptr) {
        getThread()->cancelEvents(this);
    }
    setRootState(nullptr);
}

void CCmdIOPTestUART::CUARTContext::onDataReceived()
{
    TCSI_ASSERT(send(m_received.get()));
}

std::int32_t CCmdIOPTestUART::CUARTContext::onWaitResponse(std::int32_t eventId)
{
    if (static_cast<std::int16_t>(eventId) != evIOPIUARTReceived::kId) {
        return kNotConsumed;
    }
    m_waitResponse->exitState();
    m_command.checkResponse();
    m_waitResponse->enterState();
    return kConsumed;
}

void CCmdIOPTestUART::registerClass()
{
    CMDI::ICmdFactory::getInstance()->registerCreator(kClassName, &CMDI::cmdCreatorOf<CCmdIOPTestUART>);
}

CCmdIOPTestUART::CCmdIOPTestUART() = default;

CCmdIOPTestUART::~CCmdIOPTestUART() = default;

void CCmdIOPTestUART::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "Name", m_name);
    SERI::addSimple(context, "TimeoutMs", m_timeoutMs);
}

void CCmdIOPTestUART::onPrepare()
{
    if (m_context == nullptr) {
        m_context = std::make_unique<CUARTContext>(*this, getSession()->getThread());
        TCSI_ASSERT(m_context->startBehavior());
    }
    // Asked without isRegistered: a name that is not registered gets the registry's warning.
    IIOPointMGR* registry = IIOPointMGR::getInstance();
    m_device = registry != nullptr ? IUartDevice::fromIOPoint(registry->getIOPoint(m_name)) : nullptr;
}

void CCmdIOPTestUART::setUpDevice()
{
    if (!m_reserved) {
        m_reserved = m_device->reserve();
    }
    if (!m_reserved) {
        return;
    }
    m_device->check();
    m_device->close();
    IStreamReader* reader = m_device->getStreamReader();
    IStreamWriter* writer = m_device->getStreamWriter();
    m_setUp = m_device->setCallback(m_context.get()) && m_device->open() && reader != nullptr && reader->start() &&
              writer != nullptr && writer->start();
}

void CCmdIOPTestUART::requestEcho()
{
    m_device->close();
    // Recorded for the next run; this run asks in any case.
    m_setUp = m_device->setCallback(m_context.get()) && m_device->open();
    // The read comes first, so that a device that echoes inside write completes it.
    m_device->getStreamReader()->read(m_receiveBuffer.data(), 1);
    m_device->getStreamWriter()->write(m_sendText.data(), 1);
}

void CCmdIOPTestUART::doExecute()
{
    if (!m_setUp && m_device != nullptr && m_context != nullptr) {
        setUpDevice();
    }
    if (!m_setUp || !m_reserved) {
        notifyFailed();
        return;
    }
    requestEcho();
    if (m_timeoutMs > 0) {
        startTimeout(m_timeoutMs);
    } else if (m_timeoutMs == 0) {
        notifyFailed();
    }
}

void CCmdIOPTestUART::checkResponse()
{
    // A response after the outcome is ignored.
    if (!isRunning()) {
        return;
    }
    if (m_receiveBuffer == m_sendText) {
        notifySuccessful();
    } else {
        notifyFailed();
    }
}

void CCmdIOPTestUART::onTimeout()
{
    notifyFailed();
}

void CCmdIOPTestUART::onTerminate()
{
    if (m_device != nullptr) {
        if (m_reserved) {
            m_device->release();
            m_reserved = false;
        }
        m_device->close();
        m_device = nullptr;
    }
    // A command prepared again sets the device up again (see NOTE 1).
    m_setUp = false;
    m_context.reset();
}

} // namespace IOPI

// NOTE 1: the reservation is given back here, so the record of a finished set-up must go with it:
// kept, a command prepared and run again after its termination would skip the set-up, find the
// device unreserved and fail every run without testing the device.
