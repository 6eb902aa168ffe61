#pragma once
// The thread binding of a receiving object: the virtual base of every receiver, so that all
// receivers of one object share one framework thread and one priority, and their handlers never
// overlap. Bound at construction to the framework thread that runs the constructor, which must
// be a thread the thread manager knows and not the framework's main thread. Messages for the
// object travel as events through that thread's queue to a private reactive object.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

class FwThread;

namespace MSGI {

class IMessage;
class IMsgReceiver;

class IMsgReceiverThread {
public:
    virtual ~IMsgReceiverThread();

    IMsgReceiverThread(const IMsgReceiverThread&) = delete;
    IMsgReceiverThread& operator=(const IMsgReceiverThread&) = delete;

    // Takes a reference on the message and queues it for the receiver on the bound thread. A full
    // event queue stops the program after two FatalError records on the "MSGI" trace.
    void queueMessage(IMessage* message, IMsgReceiver* receiver);
    // Moves the handling of this object's messages to another framework thread; null or the
    // main thread stops the program. getThread and getPriority keep their first values.
    void setThread(FwThread* thread);

    FwThread* getThread() const { return m_thread; }
    // The OS priority of the bound thread's configuration (2, 1, 0, -1, -2, -15).
    std::int32_t getPriority() const { return m_priority; }
    // The run-time class name of the receiving object, computed on the first call.
    const std::string& getName() const;

    // True when the first one's priority, taken as an unsigned number, is below the second's;
    // a null argument stops the program.
    static bool comparePriority(const IMsgReceiverThread* first, const IMsgReceiverThread* second);

protected:
    IMsgReceiverThread();

private:
    class CAutomaton;

    mutable std::string m_name;
    mutable std::once_flag m_nameOnce;
    FwThread* m_thread = nullptr;
    std::int32_t m_priority = 255;
    std::unique_ptr<CAutomaton> m_automaton;
};

} // namespace MSGI
