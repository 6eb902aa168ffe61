#pragma once
// A named limit of the machine (a maximum or a minimum) that several parties may ask for at once;
// the strictest one holds. A request (Set true) or its withdrawal (Set false) is not handed to the
// channel's receivers: its delivery combines the requests of the name, each sending object being
// one party (messages built by name count as one party together), and passes the message on, with
// Value the new effective limit, only when that changes and only to the receivers of the name.
// Built on the sending thread; the limits and the receivers of each name are guarded by the
// class's channel mutex. Read by the main drive's position controller and by scripts.
#include "messaging/MSGI/MsgClass.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>

namespace CCVI {

class CMsgCCVLimit : public MSGI::IMessage {
    MSGI_MESSAGE_CORE(CMsgCCVLimit, onMsgCCVLimit)

    class CMsgCCVLimitSender : public MSGI::IMsgSender {
    public:
        CMsgCCVLimitSender() : MSGI::IMsgSender(&CMsgCCVLimit::getClassChannel()) {}
        // This sender's bound of the name (set), or its withdrawal; the serial number.
        std::uint32_t send(const std::string& name, double value, bool set, bool max);
    };

    class CMsgCCVLimitReceiver : public MSGI::IMsgReceiver {
    public:
        // Leaves every name it registered for.
        ~CMsgCCVLimitReceiver() override;
        // Gets (on) or no longer gets the changes of the effective limit of the name.
        void registerForLimit(const std::string& name, bool on);

        virtual void onMsgCCVLimit(CMsgCCVLimit* message) = 0;

    protected:
        CMsgCCVLimitReceiver() : MSGI::IMsgReceiver(&CMsgCCVLimit::getClassChannel()) {}
    };

    // The requests and receivers of every limit name: one instance for the process, made at the
    // first use and never destroyed (senders may withdraw while the program ends). Every operation
    // runs under the limit channel's mutex, which the caller holds.
    class CLimitManager {
    public:
        static CLimitManager& instance();

        // Combines the message's request into its name's limit; true when the changed effective
        // limit reached a receiver (the message's Value then holds it).
        bool combine(CMsgCCVLimit& message, ReceiverKey key);
        double getLimit(const std::string& name, bool max) const;
        void registerReceiver(const std::string& name, bool on, MSGI::IMsgReceiver* receiver);
        // Takes the receiver off every name.
        void removeReceiver(MSGI::IMsgReceiver* receiver);
        std::uint32_t getEntryCount() const;

    private:
        struct CEntry;
        CLimitManager();
        ~CLimitManager() = delete;

        std::map<std::string, std::unique_ptr<CEntry>> m_entries;
    };

    CMsgCCVLimit() = default;
    // party: the sending object's identity (MSGI::IMsgSender::getIdentity), 0 for none.
    CMsgCCVLimit(std::string name, double value, bool set, bool max, std::uint64_t party)
        : m_name(std::move(name)), m_value(value), m_set(set), m_max(max), m_party(party)
    {
    }

    // "Name" (getName is the class's name, as for every message).
    const std::string& getLimitName() const { return m_name; }
    double getValue() const { return m_value; }
    std::int32_t getValueAsLong() const { return toLong(m_value); }
    bool isSet() const { return m_set; }
    bool isMax() const { return m_max; }

    // Combines the request into the name's limit and passes the message on as the class comment
    // says; never to the channel's receivers. Under the channel's mutex.
    bool deliver(MSGI::IMsgReceiverList& receivers, ReceiverKey key) override;

    // The effective maximum (max) or minimum of the name: the largest finite double, or its
    // negative, when none is asked for. Any thread.
    static double getLimit(const std::string& name, bool max);
    // The same as a 32-bit number (see toLong).
    static std::int32_t getLimitAsLong(const std::string& name, bool max);
    // Adds (on) or removes the receiver of the name. Any thread.
    static void registerReceiver(const std::string& name, bool on, MSGI::IMsgReceiver* receiver);
    // The names with requests or receivers (an entry goes when it has neither).
    static std::uint32_t getEntryCount();

    // -2147483648 at or below -2147483648.0, 2147483647 at or above 2147483647.0, else the value
    // plus 0.5 truncated towards zero (so -2.7 gives -2).
    static std::int32_t toLong(double value);

private:
    std::string m_name;
    double m_value = 0.0;
    bool m_set = false;
    bool m_max = false;
    // The requesting party: a sender's identity, which no later sender takes over even where it
    // is made at the same address, so that it never changes or withdraws a gone party's bound.
    std::uint64_t m_party = 0;
};

} // namespace CCVI
