#pragma once
// Tells whether a bobbin was recognised ("BobbinRecognised"). No component of the machine sends
// or receives it yet; it can be built by class name with an XML body, as scripts and the PC link
// build messages. Built on the sender's thread, read on each receiver's.
#include "messaging/MSGI/MsgClass.h"

#include <cstdint>

namespace IOPI {

class CMsgIOPBobbinRecognition : public MSGI::IMessage {
    MSGI_MESSAGE_CORE(CMsgIOPBobbinRecognition, onBobbinRecognised)

    CMsgIOPBobbinRecognition() = default;
    explicit CMsgIOPBobbinRecognition(bool bobbinRecognised) : m_bobbinRecognised(bobbinRecognised) {}

    bool getBobbinRecognised() const { return m_bobbinRecognised; }

    class CMsgIOPBobbinRecognisedSender : public MSGI::IMsgSender {
    public:
        CMsgIOPBobbinRecognisedSender();
        // Sends a message with the flag to every receiver; the message's serial number.
        std::uint32_t send(bool bobbinRecognised);
    };

    // A component that wants the message derives from it; the handler runs on the thread that
    // built the receiver.
    class CMsgIOPBobbinRecognisedReceiver : public MSGI::IMsgReceiver {
    public:
        virtual void onBobbinRecognised(CMsgIOPBobbinRecognition* message) = 0;

    protected:
        CMsgIOPBobbinRecognisedReceiver();
    };

    // The macro's accept calls the handler through this name.
    using CMsgIOPBobbinRecognitionReceiver = CMsgIOPBobbinRecognisedReceiver;

private:
    bool m_bobbinRecognised = false;
};

} // namespace IOPI
