#pragma once
// The receiver that a message command keeps on the channel of its message: it takes every
// message of the channel, from any sender, and hands it to the command's onMessageReceived. It
// is listed at the channel from its construction and while it is enabled. For the commands of
// the commands folder.
// Thread: bound to the framework thread that constructs it (the command's session's), where the
// messages arrive. Owned by its command.
#include "messaging/MSGI/IMessage.h"
#include "messaging/MSGI/IMsgChannel.h"
#include "messaging/MSGI/IMsgReceiver.h"

namespace CMDI {

template <class Command>
class CMessageReceiverOf : public MSGI::IMsgReceiver {
public:
    CMessageReceiverOf(Command& command, MSGI::IMsgChannel* channel) : MSGI::IMsgReceiver(channel), m_command(command)
    {
    }

    void receive(MSGI::IMessage* message) override { m_command.onMessageReceived(*message); }

    // Lists the receiver at its channel (once) or takes it off.
    void setEnabled(bool enabled)
    {
        if (enabled) {
            getChannel()->addReceiver(this);
        } else {
            getChannel()->removeReceiver(this);
        }
    }

private:
    Command& m_command;
};

} // namespace CMDI
