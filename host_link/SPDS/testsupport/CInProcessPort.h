#pragma once
// A protocol port that stays inside the process: the link to the PC until the TCP channel
// carries it. What its user sends is kept for whoever plays the PC (the newest messages, at
// most kMaxSentMessages), and what that side pushes is queued for the user, who is called back
// at once. Thread: any; the queues are under the port's lock and the callbacks are made
// outside it. Opened by the serial-protocol manager; owned by the user, who gives it back with
// closePort.
#include "host_link/SPDI/IProtokollPort.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace SPDI {
class IProtokollCB;
}

namespace SPDS {

class CInProcessPort : public SPDI::IProtokollPort {
public:
    // The sent messages kept for the PC side; older ones are dropped.
    static constexpr std::size_t kMaxSentMessages = 1000;

    // The callback is borrowed and must outlive the port (or its detach).
    CInProcessPort(std::uint8_t number, SPDI::IProtokollCB* callback);

    MMU::CGenericRcPtr<BTI::ITypedWriter> createWriter() override;
    std::unique_ptr<BTI::ITypedReader> getNextMessage() override;

    // The PC side: queues a message for the user and tells it.
    void pushReceived(std::string message);
    // The PC side: the messages sent on the port since the last call, oldest first.
    std::vector<std::string> takeSentMessages();
    // The PC side: how many sent messages wait to be taken.
    std::size_t sentCount();
    // The PC side: the link failed.
    void failConnection();
    // The PC side: called as each message leaves (on the sender's thread, after the user heard
    // that it was sent), so that a test can answer at once, as a quick PC would.
    void setSentHook(std::function<void()> hook);

    // A message of one of the port's writers leaves: kept for the PC side, then the user hears
    // that it was sent. Nothing once the port is detached.
    void send(std::string message);
    // Cuts the port off the link: nothing is sent or received any more and no new callback
    // starts (one already under way may still finish). The serial-protocol manager does so when
    // it goes.
    void detach();

private:
    // The callback, or null once detached; read under the lock.
    SPDI::IProtokollCB* callback();

    std::mutex m_mutex;
    SPDI::IProtokollCB* m_callback;
    std::deque<std::string> m_received;
    std::deque<std::string> m_sent;
    std::function<void()> m_sentHook;
};

} // namespace SPDS
