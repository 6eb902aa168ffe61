#include "drives/MSSI/CCmdMSSTest.h"

#include "commands/CMDI/core/ICmdFactory.h"
#include "messaging/TCSI/assertionFailed.h"
#include "serialisation/SERI/AddSimple.h"

namespace MSSI {

namespace {

// The time a request may take when "TimeoutMs" is 0.
constexpr std::int32_t kDefaultRequestMs = 10;

} // namespace

void CCmdMSSTest::registerClass()
{
    CMDI::ICmdFactory::getInstance()->registerCreator(kClassName, &CMDI::cmdCreatorOf<CCmdMSSTest>);
}

CCmdMSSTest::CCmdMSSTest() = default;

CCmdMSSTest::~CCmdMSSTest() = default;

void CCmdMSSTest::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "State", m_state);
    SERI::addSimple(context, "Result", m_result);
    SERI::addSimple(context, "TimeoutMs", m_timeoutMs);
    SERI::addSimple(context, "WaitMs", m_waitMs);
    SERI::addSimple(context, "WaitState", m_waitState);
}

void CCmdMSSTest::doExecute()
{
    if (m_receiver == nullptr) {
        m_receiver = std::make_unique<CMSSSetReceiver>(this);
    }
    m_waitingForRequest = true;
    const std::int32_t timeoutMs = m_timeoutMs == 0 ? kDefaultRequestMs : m_timeoutMs;
    if (timeoutMs > 0) {
        startTimeout(timeoutMs);
    }
}

// A negative WaitMs stays after the confirmation: a request time-out still running then fails it.
void CCmdMSSTest::onRequest(std::int32_t state, std::int32_t id)
{
    if (!isRunning()) {
        return;
    }
    if (state != m_state) {
        if (!m_waitState) {
            notifyFailed();
        }
        return;
    }
    m_requestId = id;
    send(id, m_state);
    if (m_waitMs == 0) {
        notifySuccessful();
    } else if (m_waitMs > 0) {
        m_waitingForRequest = false;
        restartTimeout(m_waitMs);
    }
}

void CCmdMSSTest::onTimeout()
{
    if (m_waitingForRequest) {
        notifyFailed();
        return;
    }
    send(m_requestId, m_result);
    notifySuccessful();
}

void CCmdMSSTest::CMSSSetReceiver::onMsgMSSSet(CMsgMSSSet* message)
{
    TCSI_ASSERT(m_command != nullptr);
    m_command->onRequest(message->getState(), static_cast<std::int32_t>(message->getSerialNumber()));
}

} // namespace MSSI
