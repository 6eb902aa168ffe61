#pragma once
// Reports the new value of one of the emulator's output items, once per change: sent by the output
// items, received by the control window and the simulation window for the ids they subscribe to.
// It carries the time it was made (milliseconds of the framework's clock, so that a manual tick
// steps it too), which is not serialised. Built on the updating thread, read on the receivers'.
#include "messaging/MSGI/MsgClass.h"

#include <cstdint>
#include <string>

namespace PFEI {

class CMsgPFEItemValueChanged : public MSGI::IMessage {
    MSGI_MESSAGE_CORE(CMsgPFEItemValueChanged, onMsgPFEItemValueChanged)

    CMsgPFEItemValueChanged();
    CMsgPFEItemValueChanged(std::string itemId, double value);

    const std::string& getItemId() const { return m_itemId; }
    double getValue() const { return m_value; }
    std::uint32_t getTimeStamp() const { return m_timeStamp; }
    // The clock of the stamps: milliseconds of the framework's clock, 0 while no framework runs.
    // Any thread.
    static std::uint32_t currentTime();

    // Hands the message to the receivers subscribed to its id, and to the receivers of every
    // item's reports that are listed at the channel (a PC's forwarder of the message gateway);
    // nobody takes it otherwise. A report sent to all becomes the value of its item's kept
    // announcement.
    bool deliver(MSGI::IMsgReceiverList& receivers, ReceiverKey key) override;

    // The receivers subscribed to the id, and the ids that ever had a subscriber.
    static std::uint32_t getReceiverCount(const std::string& itemId);
    static std::uint32_t getRoutingEntryCount();

    class CMsgPFEItemValueChangedSender : public MSGI::IMsgSender {
    public:
        CMsgPFEItemValueChangedSender();
        // The message's serial number.
        std::uint32_t send(const std::string& itemId, double value);
    };

    // Hears the reports of the ids it joined only: it is not listed at the channel.
    class CMsgPFEItemValueChangedReceiver : public MSGI::IMsgReceiver {
    public:
        // Leaves every id.
        ~CMsgPFEItemValueChangedReceiver() override;

        // Joins (true) or leaves (false) the receivers of the id; joining twice keeps one entry.
        void subscribe(const std::string& itemId, bool add);

        virtual void onMsgPFEItemValueChanged(CMsgPFEItemValueChanged* message) = 0;

    protected:
        CMsgPFEItemValueChangedReceiver();
    };

private:
    std::string m_itemId;
    double m_value = 0.0;
    std::uint32_t m_timeStamp = 0;
};

} // namespace PFEI
