#pragma once
// An operating item of the emulator announces itself with everything a window needs to show it:
// id, type (0 binary, 1 floating, 2 round), whether it is an output, description, current value,
// display factor, range and unit. Receivers take the announcements of every item (empty filter)
// or of one item id. Built on the announcing thread, read on the receivers'.
#include "messaging/MSGI/MsgClass.h"

#include <cstdint>
#include <string>

namespace PFEI {

class CMsgPFEItemInitialized : public MSGI::IMessage {
    MSGI_MESSAGE_CORE(CMsgPFEItemInitialized, onMsgPFEItemInitialized)

    CMsgPFEItemInitialized() = default;
    CMsgPFEItemInitialized(std::string itemId, std::uint32_t itemType, bool output, std::string description,
                           double value, double factor, double rangeMin, double rangeMax, std::string unit);

    const std::string& getItemId() const { return m_itemId; }
    std::uint32_t getItemType() const { return m_itemType; }
    bool isOutput() const { return m_output; }
    const std::string& getDescription() const { return m_description; }
    double getValue() const { return m_value; }
    double getFactor() const { return m_factor; }
    double getRangeMin() const { return m_rangeMin; }
    double getRangeMax() const { return m_rangeMax; }
    const std::string& getUnit() const { return m_unit; }

    // Hands the message to the receivers without filter and to those filtered on its id. An
    // output item's announcement sent to all is kept as its item's last (see setItemFilter).
    bool deliver(MSGI::IMsgReceiverList& receivers, ReceiverKey key) override;

    // The number of items whose last announcement is kept. The kept announcements go with the
    // framework's end.
    static std::uint32_t getKeptCount();
    // The item's value reported since: the value of its kept announcement, if one is kept.
    static void noteReportedValue(const std::string& itemId, double value);

    class CMsgPFEItemInitializedSender : public MSGI::IMsgSender {
    public:
        CMsgPFEItemInitializedSender();
        // The message's serial number.
        std::uint32_t send(const std::string& itemId, std::uint32_t itemType, bool output,
                           const std::string& description, double value, double factor, double rangeMin,
                           double rangeMax, const std::string& unit);
    };

    class CMsgPFEItemInitializedReceiver : public MSGI::IMsgReceiver {
    public:
        ~CMsgPFEItemInitializedReceiver() override;

        // Takes only the announcements of that item id from now on; empty takes all. The items
        // announce themselves once, when the emulator initialises them: a receiver that comes
        // later is sent the item's kept announcement again, on its own thread, and that is read
        // when the receiver handles it, with the value of the item's last report by then.
        void setItemFilter(const std::string& itemId);
        const std::string& getItemFilter() const { return m_filter; }

        // Hands the message's fields, but range and unit, to onItemInitialized.
        virtual void onMsgPFEItemInitialized(CMsgPFEItemInitialized* message);
        virtual void onItemInitialized(const std::string& itemId, std::uint32_t itemType, bool output,
                                       const std::string& description, double value, double factor);

    protected:
        CMsgPFEItemInitializedReceiver();

    private:
        // Guarded by the channel's mutex.
        std::string m_filter;
    };

protected:
    // A kept announcement sent again takes the item's kept announcement as it is now: reports
    // and announcements may have come since it was sent, also before it on the receiver's thread.
    void onDispatch() override;

private:
    std::string m_itemId;
    std::uint32_t m_itemType = 0;
    bool m_output = false;
    std::string m_description;
    double m_value = 0.0;
    double m_factor = 0.0;
    double m_rangeMin = 0.0;
    double m_rangeMax = 0.0;
    std::string m_unit;
    // The kept announcement sent again to a receiver that filters on its item.
    bool m_replay = false;
};

} // namespace PFEI
