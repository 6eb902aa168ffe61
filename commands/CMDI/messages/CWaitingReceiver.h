#pragma once
// The receiver through which a command waits for a message: made at the first wait, so that it is
// bound to the thread the command runs on (its session's), and listed at its channel only while
// the command waits, so that messages of other times never queue up for it. Receiver is the
// command's own receiver class, made from the command. Thread: the command's session's. Owned by
// its command; destroy the command on that thread.
#include "messaging/MSGI/IMsgChannel.h"

#include <memory>

namespace CMDI {

template <class Receiver>
class CWaitingReceiver {
public:
    // Lists the receiver at its channel (once), making it from the command on the first call.
    template <class Command>
    void listen(Command& command)
    {
        if (m_receiver == nullptr) {
            m_receiver = std::make_unique<Receiver>(command); // listed from its construction
            return;
        }
        m_receiver->getChannel()->addReceiver(m_receiver.get());
    }
    // Takes the receiver off its channel; nothing before the first listen.
    void stop()
    {
        if (m_receiver != nullptr) {
            m_receiver->getChannel()->removeReceiver(m_receiver.get());
        }
    }

private:
    std::unique_ptr<Receiver> m_receiver;
};

} // namespace CMDI
