#pragma once
// The callback a port's messages carry while the frame sender holds them: it passes onSent and
// onConnectionFailed on to the port's user until the port closes, and drops them afterwards. A
// message may still wait in the sender when its port closes and its user goes; without the gate
// the sender would call a user that no longer exists. Closing waits for a call under way, so the
// user may go once close returns; a call that closes the port from inside its own callback does
// not wait for itself.
// Thread: calls on the sender's thread, close on the port user's. Shared by the port, its
// writers and the messages in the sender.
#include "host_link/SPDI/IProtokollCB.h"

#include <mutex>

namespace SPDS {

class CSpdCallbackGate final : public SPDI::IProtokollCB {
public:
    // The user's callback is borrowed until close.
    explicit CSpdCallbackGate(SPDI::IProtokollCB* user) : m_user(user) {}

    void onConnectionFailed() override;
    void onConnectionLost() override;
    void onReceived() override;
    void onSent() override;

    // From now on the calls are dropped; the user may go once this returns.
    void close();

private:
    std::recursive_mutex m_mutex;
    SPDI::IProtokollCB* m_user;
};

} // namespace SPDS
