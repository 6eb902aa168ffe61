#pragma once
// Sets the value of the emulator's input items of one item id: sent by the control window and the
// simulation window, received only by the receivers subscribed to that id (the input items, each
// subscribed to its own). Built on the sending thread, read on the receivers'.
#include "messaging/MSGI/MsgClass.h"

#include <cstdint>
#include <string>

namespace PFEI {

class CMsgPFEChangeItemValue : public MSGI::IMessage {
    MSGI_MESSAGE_CORE(CMsgPFEChangeItemValue, onMsgPFEChangeItemValue)

    CMsgPFEChangeItemValue() = default;
    CMsgPFEChangeItemValue(std::string itemId, double value) : m_itemId(std::move(itemId)), m_value(value) {}

    const std::string& getItemId() const { return m_itemId; }
    double getValue() const { return m_value; }

    // Hands the message to the receivers subscribed to its id; nobody takes it otherwise.
    bool deliver(MSGI::IMsgReceiverList& receivers, ReceiverKey key) override;

    // The receivers subscribed to the id, and the ids that ever had a subscriber.
    static std::uint32_t getReceiverCount(const std::string& itemId);
    static std::uint32_t getRoutingEntryCount();

    class CMsgPFEChangeItemValueSender : public MSGI::IMsgSender {
    public:
        CMsgPFEChangeItemValueSender();
        // The message's serial number.
        std::uint32_t send(const std::string& itemId, double value);
    };

    class CMsgPFEChangeItemValueReceiver : public MSGI::IMsgReceiver {
    public:
        // Leaves every id, then the channel.
        ~CMsgPFEChangeItemValueReceiver() override;

        // Joins (true) or leaves (false) the receivers of the id; joining twice keeps one entry.
        void subscribe(const std::string& itemId, bool add);

        // Hands the message's fields to onChangeItemValue.
        virtual void onMsgPFEChangeItemValue(CMsgPFEChangeItemValue* message);
        virtual void onChangeItemValue(const std::string& itemId, double value) = 0;

    protected:
        CMsgPFEChangeItemValueReceiver();
    };

private:
    std::string m_itemId;
    double m_value = 0.0;
};

} // namespace PFEI
