#pragma once
// A component refuses every start of the main-shaft drive (Set true) or withdraws its refusal
// (Set false). The class keeps the list of refusing holders (the sending objects, each known by an
// id of its own that no later sender reuses, so that a refusal outliving its sender is never
// withdrawn by a stranger): the drive hears every refusal, but a withdrawal only when the last
// holder withdraws; isStartDisabled is the Set of the last message passed on. A message built by
// name (a script, the PC link) has no sending object: all of those count as one holder, id 0.
// Built on the sending thread; the list is guarded by the class's channel mutex.
#include "messaging/MSGI/MsgClass.h"

#include <cstdint>

namespace UMSI {

class CMsgUMSDisableStart : public MSGI::IMessage {
    MSGI_MESSAGE_CORE(CMsgUMSDisableStart, onMsgUMSDisableStart)

    class CMsgUMSDisableStartSender : public MSGI::IMsgSender {
    public:
        CMsgUMSDisableStartSender();
        // The message's holder is this sender; the serial number.
        std::uint32_t send(bool set);
        // Unique in the process, from 1.
        std::uint64_t getHolderId() const { return m_holderId; }

    private:
        std::uint64_t m_holderId;
    };

    class CMsgUMSDisableStartReceiver : public MSGI::IMsgReceiver {
    public:
        virtual void onMsgUMSDisableStart(CMsgUMSDisableStart* message) = 0;

    protected:
        CMsgUMSDisableStartReceiver() : MSGI::IMsgReceiver(&CMsgUMSDisableStart::getClassChannel()) {}
    };

    CMsgUMSDisableStart() = default;
    CMsgUMSDisableStart(bool set, std::uint64_t holder) : m_set(set), m_holder(holder) {}

    bool getSet() const { return m_set; }
    // The sending object's id; 0 for a message built by name.
    std::uint64_t getHolder() const { return m_holder; }

    // Keeps the holder list and passes the message on only as the class comment says; true when
    // absorbed. Under the channel's mutex.
    bool deliver(MSGI::IMsgReceiverList& receivers, ReceiverKey key) override;

    // The Set of the last message passed on: the drive's start refusal. Any thread.
    static bool isStartDisabled();
    // The holders that refuse now. Any thread.
    static std::uint32_t getHolderCount();

private:
    bool m_set = false;
    std::uint64_t m_holder = 0;
};

} // namespace UMSI
