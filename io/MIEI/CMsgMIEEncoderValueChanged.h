#pragma once
// A knob turned: the ticks turned since its last message (signed), its encoder code and the ticks
// of a full turn. The message is delivered by encoder code: a receiver subscribes to the codes it
// shows and gets only those. Sent by the knobs on their manager's thread (and built by name by
// scripts and the PC link); read on the receivers' threads. The subscriptions are guarded by the
// channel's mutex.
#include "messaging/MSGI/MsgClass.h"

#include <cstdint>

namespace MIEI {

class CMsgMIEEncoderValueChanged : public MSGI::IMessage {
    MSGI_MESSAGE_CORE(CMsgMIEEncoderValueChanged, onMsgMIEEncoderValueChanged)

    // The blocks of the class's pool; a send leaves the last two for others (see the sender).
    static constexpr std::uint16_t kPoolBlocks = 16;

    CMsgMIEEncoderValueChanged() = default;
    CMsgMIEEncoderValueChanged(std::int32_t encoderCode, std::int32_t delta, std::int32_t ticksPerRotation)
        : m_delta(delta), m_encoderCode(encoderCode), m_ticksPerRotation(ticksPerRotation)
    {
    }

    std::int32_t getEncoderCode() const { return m_encoderCode; }
    std::int32_t getDelta() const { return m_delta; }
    std::int32_t getTicksPerRotation() const { return m_ticksPerRotation; }

    // Hands the message to the receivers subscribed to its code (all of them for key 0, else the
    // addressed one); nobody else gets it. Under the channel's mutex.
    bool deliver(MSGI::IMsgReceiverList& receivers, ReceiverKey key) override;

    // The receivers subscribed to the code, and the codes that have any (for tests and traces).
    static std::uint32_t getReceiverCount(std::int32_t encoderCode);
    static std::uint32_t getSubscribedCodeCount();

    class CMsgMIEEncoderValueChangedSender : public MSGI::IMsgSender {
    public:
        CMsgMIEEncoderValueChangedSender();
        // Sends the turn to the subscribers of the code (receiver key 0) or to the one subscriber
        // with that key. With two or fewer free blocks in the class's pool the turn is dropped
        // without a trace, and false is returned; true otherwise.
        bool send(std::int32_t encoderCode, std::int32_t delta, std::int32_t ticksPerRotation,
                  MSGI::IMessage::ReceiverKey receiver = 0);
    };

    class CMsgMIEEncoderValueChangedReceiver : public MSGI::IMsgReceiver {
    public:
        // Leaves every code it subscribed to, then the channel.
        ~CMsgMIEEncoderValueChangedReceiver() override;

        // With subscribe: takes the code's messages (once). Without: leaves them, and the code's
        // list goes when it becomes empty. Any thread.
        void subscribeEncoder(std::int32_t encoderCode, bool subscribe);

        virtual void onMsgMIEEncoderValueChanged(CMsgMIEEncoderValueChanged* message) = 0;

    protected:
        CMsgMIEEncoderValueChangedReceiver();
    };

private:
    std::int32_t m_delta = 0;
    std::int32_t m_encoderCode = 0;
    std::int32_t m_ticksPerRotation = 0;
};

} // namespace MIEI
