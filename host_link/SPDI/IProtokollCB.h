#pragma once
// The callback of a user of a protocol port: the serial protocol tells it when the link to the PC
// fails or is lost, when a message for the port has arrived (it waits in the port's queue) and
// when a message of the port has been sent. Thread: the calls come from the threads of the PC
// link; a user that owns a statechart only posts events from them. Owned by the port's user.

namespace SPDI {

class IProtokollCB {
public:
    virtual ~IProtokollCB() = default;

    virtual void onConnectionFailed() = 0;
    virtual void onConnectionLost() {}
    // One call per message queued; the user takes it with IProtokollPort::getNextMessage.
    virtual void onReceived() = 0;
    // One call per message of the port that has left.
    virtual void onSent() = 0;

protected:
    IProtokollCB() = default;
    IProtokollCB(const IProtokollCB&) = default;
    IProtokollCB& operator=(const IProtokollCB&) = default;
};

} // namespace SPDI
