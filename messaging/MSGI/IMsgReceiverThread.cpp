/*
 * Carries messages from a sending thread to the thread of the receiving object. queueMessage wraps
 * message and receiver in an event for the private automaton, whose handleEvent later dispatches
 * the message to that receiver. A reference taken before queueing keeps the message alive in
 * between; it is given back after the handler, or by the event when that is deleted unhandled.
 */
#include "messaging/MSGI/IMsgReceiverThread.h"

#include "framework/BTI/RunTimeClassName.h"
#include "framework/THM/CThreadMGR.h"
#include "framework/statecharts/FwMainThread.h"
#include "framework/statecharts/FwOsServiceFactory.h"
#include "framework/statecharts/FwReactive.h"
#include "framework/statecharts/FwThread.h"
#include "messaging/MSGI/IMessage.h"
#include "messaging/MSGI/MsgiTrace.h"
#include "messaging/MSGI/evMSGIReceive.h"
#include "messaging/TCSI/assertionFailed.h"

#include <typeinfo>

namespace MSGI {

// A reactive object without a statechart on the receiver's thread: it takes the receive events
// one at a time and runs the handlers. Owned by its receiver thread.
class IMsgReceiverThread::CAutomaton : public FwReactive {
public:
    explicit CAutomaton(FwThread* thread) : FwReactive(thread, false) {}

    void queueMessage(IMessage* message, IMsgReceiver* receiver);
    std::int32_t handleEvent(FwEvent* event) override;
};

void IMsgReceiverThread::CAutomaton::queueMessage(IMessage* message, IMsgReceiver* receiver)
{
    message->addRef();
    auto* event = new evMSGIReceive(message, receiver);
    event->noteQueued(getThread());
    if (send(event)) {
        return;
    }
    std::string threadName;
    if (THM::CThreadMGR* manager = THM::CThreadMGR::existingInstance()) {
        threadName = manager->getThreadName(getThread()->getOsThreadId());
    }
    if (g_trace.isEnabled(TCSI::kTraceFatalError)) {
        g_trace.line(TCSI::kTraceFatalError, "Eventqueue of MsgReceiverThread: ", threadName, " is FULL!");
    }
    if (g_trace.isEnabled(TCSI::kTraceFatalError)) {
        // The message's name has to be read before the event is deleted, since the event may hold
        // the last reference.
        g_trace.line(TCSI::kTraceFatalError, "Cant send Msg: ", message->getName());
    }
    delete event; // gives the message's reference back
    TCSI_ASSERT(false && "event queue of a receiver thread full");
}

std::int32_t IMsgReceiverThread::CAutomaton::handleEvent(FwEvent* event)
{
    // Nothing but receive events is ever sent to the automaton.
    auto* receive = static_cast<evMSGIReceive*>(event);
    // Takes the message out of the event together with its reference, which the release below
    // gives back once the handler has run.
    IMessage* message = receive->takeMessage();
    message->dispatch(receive->getReceiver());
    receive->noteEnded();
    message->release();
    return kConsumed;
}

IMsgReceiverThread::IMsgReceiverThread()
{
    THM::CThreadMGR* manager = THM::CThreadMGR::instance();
    std::uint32_t osThreadId = FwOsServiceFactory::instance().getCurrentThreadId();
    FwThread* thread = manager->getThreadByOsId(osThreadId);
    TCSI_ASSERT(thread != nullptr && thread != FwDefaultThread::instance(false));
    m_thread = thread;
    m_priority = manager->getThreadPriority(osThreadId);
    m_automaton = std::make_unique<CAutomaton>(thread);
}

// Deleting the automaton discards the events still queued for it; each gives its message back.
IMsgReceiverThread::~IMsgReceiverThread() = default;

void IMsgReceiverThread::queueMessage(IMessage* message, IMsgReceiver* receiver)
{
    m_automaton->queueMessage(message, receiver);
}

void IMsgReceiverThread::setThread(FwThread* thread)
{
    TCSI_ASSERT(thread != nullptr && thread != FwDefaultThread::instance(false));
    // Compares with the automaton's thread, not m_thread, which keeps its first value. After a
    // move from thread A to B, m_thread still names A, so a test against it would skip the move
    // back to A.
    if (thread != m_automaton->getThread()) {
        m_automaton->setThread(thread, false);
    }
}

const std::string& IMsgReceiverThread::getName() const
{
    // typeid sees the full class only once construction is complete; a first call from a base
    // constructor would store that base's name for good.
    std::call_once(m_nameOnce, [this] { m_name = BTI::runTimeClassName(typeid(*this)); });
    return m_name;
}

bool IMsgReceiverThread::comparePriority(const IMsgReceiverThread* first, const IMsgReceiverThread* second)
{
    TCSI_ASSERT(first != nullptr && second != nullptr);
    // The cast puts negative priorities last: 0, 1 and 2 stay as they are, while -15 becomes
    // 4294967281 and -1 becomes 4294967295, so the order is 0, 1, 2, -15, -2, -1.
    return static_cast<std::uint32_t>(first->m_priority) < static_cast<std::uint32_t>(second->m_priority);
}

} // namespace MSGI
