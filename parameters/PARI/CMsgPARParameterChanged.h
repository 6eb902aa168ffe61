#pragma once
// Tells whoever is interested that a parameter has a new value. The message carries its own copy
// of the parameter; receivers subscribe per parameter id. Every delivered message also becomes
// the last known value of its id, which any thread can read with getParameter without a set of
// its own. Built on the owner's thread, read on the receivers' threads; the parameter is shared
// between them and only read. Ids outside 0 to CParameter::kMaxId have no receivers and no
// last known value.
#include "messaging/MSGI/MsgClass.h"
#include "parameters/PARI/CParameter.h"

#include <cstdint>

namespace PARI {

class CReadParamSet;
class CRwParamSet;

class CMsgPARParameterChanged : public MSGI::IMessage {
    MSGI_MESSAGE_CORE(CMsgPARParameterChanged, onMsgPARParameterChanged)

    // For the message factory: no parameter until the body is read.
    CMsgPARParameterChanged() = default;
    // Carries a clone of the parameter; an empty pointer is a programming error (assertion).
    explicit CMsgPARParameterChanged(const ParameterConstPtr& parameter);

    ParameterConstPtr getParameter() const { return ParameterConstPtr(m_parameter); }

    // Makes the message's parameter the last known value of its id, then hands the message to
    // the receivers of the id. A message without a parameter (its body named no known
    // parameter) changes nothing, is taken by nobody and is traced as an Error.
    bool deliver(MSGI::IMsgReceiverList& receivers, ReceiverKey key) override;
    void traceSent(TCSI::CTraceObservable& observable) override;

    // The receivers subscribed to the id (0 for an id outside the range).
    static std::uint32_t getReceiverCount(std::uint16_t id);
    // Subscribes (true) or unsubscribes the receiver for the id; an id outside the range is a
    // programming error (assertion).
    static void registerReceiver(std::uint16_t id, bool subscribe, MSGI::IMsgReceiver* receiver);
    // The parameter of the last changed message delivered for the id; empty before the first
    // one (and for an id outside the range), and again once the framework has ended. Any thread.
    static ParameterConstPtr getParameter(std::uint16_t id);

    // Announces changed parameters. Use it on a framework thread that the thread manager knows.
    class CMsgPARParameterChangedSender : public MSGI::IMsgSender {
    public:
        CMsgPARParameterChangedSender();

        // Sends a message carrying a clone of the parameter (which must be there, assertion);
        // true when a receiver took it.
        bool send(const ParameterConstPtr& parameter);
        // One message for every parameter of the set, in ascending id order.
        void send(const CReadParamSet& set);
        void send(const CRwParamSet& set);
    };

    // Receives the changed messages of the ids it subscribes to, on the thread that built it.
    class CMsgPARParameterChangedReceiver : public MSGI::IMsgReceiver {
    public:
        // Unsubscribes from every id, then leaves the channel.
        ~CMsgPARParameterChangedReceiver() override;

        void registerParameter(std::uint16_t id, bool subscribe);
        // registerParameter for every id from 0 to CParameter::kMaxId.
        void registerAllParameters(bool subscribe);

        virtual void onMsgPARParameterChanged(CMsgPARParameterChanged* message) = 0;

    protected:
        CMsgPARParameterChangedReceiver();
    };

private:
    ParameterPtr m_parameter;
};

} // namespace PARI
