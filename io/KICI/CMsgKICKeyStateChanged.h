#pragma once
// A console key went down or up. The message is delivered by key code: a receiver subscribes to
// the codes it wants and gets only those, and the channel remembers the last state of every code
// so that a newcomer can learn whether a key is held. Sent by the key input control on its thread
// (and by scripts and the PC link, built by name); read on the receivers' threads. The
// subscriptions and the key states are guarded by the channel's mutex.
#include "messaging/MSGI/MsgClass.h"

#include <cstdint>

namespace KICI {

class CMsgKICKeyStateChanged : public MSGI::IMessage {
    MSGI_MESSAGE_CORE(CMsgKICKeyStateChanged, onMsgKICKeyStateChanged)

    // The blocks of the class's pool; a send leaves the last two for others (see the sender).
    static constexpr std::uint16_t kPoolBlocks = 16;

    CMsgKICKeyStateChanged() = default;
    CMsgKICKeyStateChanged(std::int32_t keyCode, bool keyPressed) : m_keyCode(keyCode), m_keyPressed(keyPressed) {}

    std::int32_t getKeyCode() const { return m_keyCode; }
    bool isKeyPressed() const { return m_keyPressed; }

    // Records the key's state, then hands the message to the receivers subscribed to its code (all
    // of them for key 0, else the addressed one); nobody else gets it. Under the channel's mutex.
    bool deliver(MSGI::IMsgReceiverList& receivers, ReceiverKey key) override;

    // The last state delivered for the code; false when none was.
    static bool getLastKeyState(std::int32_t keyCode);
    // The receivers subscribed to the code, and the codes that have any (for tests and traces).
    static std::uint32_t getReceiverCount(std::int32_t keyCode);
    static std::uint32_t getSubscribedCodeCount();

    class CMsgKICKeyStateChangedSender : public MSGI::IMsgSender {
    public:
        CMsgKICKeyStateChangedSender();
        // Sends (keyCode, pressed) to the subscribers of the code (receiver key 0) or to the one
        // subscriber with that key. With fewer than three free blocks in the class's pool the key
        // event is dropped without a trace, and false is returned; true otherwise.
        bool send(std::int32_t keyCode, bool pressed, MSGI::IMessage::ReceiverKey receiver = 0);
    };

    class CMsgKICKeyStateChangedReceiver : public MSGI::IMsgReceiver {
    public:
        // Leaves every code it subscribed to, then the channel.
        ~CMsgKICKeyStateChangedReceiver() override;

        // With add: subscribes to the code (once) and, with sendCurrent, sends this receiver alone
        // a (code, true) at once when the key is held now. Without add: unsubscribes, and the
        // code's list goes when it becomes empty. Any thread.
        void registerKeyCode(std::int32_t keyCode, bool add, bool sendCurrent);

        virtual void onMsgKICKeyStateChanged(CMsgKICKeyStateChanged* message) = 0;

    protected:
        CMsgKICKeyStateChangedReceiver();
    };

private:
    std::int32_t m_keyCode = 0;
    bool m_keyPressed = false;
};

} // namespace KICI
