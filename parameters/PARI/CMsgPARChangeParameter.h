#pragma once
// Asks the owner of a parameter to change it. The message carries its own copy of a parameter
// whose DEFAULT layer holds the requested value (an increment: whose TEMP layer holds the new
// value). Receivers subscribe per parameter id and get only the requests of their ids; a
// receiver subscribed to no id gets nothing. Built on the sending thread, read on the owner's.
// Ids outside 0 to CParameter::kMaxId have no receivers.
#include "messaging/MSGI/MsgClass.h"
#include "parameters/PARI/CParameter.h"

#include <cstdint>

namespace PARI {

class CReadParamSet;
class CRwParamSet;

class CMsgPARChangeParameter : public MSGI::IMessage {
    MSGI_MESSAGE_CORE(CMsgPARChangeParameter, onMsgPARChangeParameter)

    // For the message factory: no parameter until the body is read.
    CMsgPARChangeParameter() = default;
    // Carries a clone of the parameter, so that later changes by the sender do not reach it; an
    // empty pointer is a programming error (assertion).
    explicit CMsgPARChangeParameter(const ParameterConstPtr& parameter);

    ParameterConstPtr getParameter() const { return ParameterConstPtr(m_parameter); }

    // Hands the message to the receivers of its parameter's id. A message without a parameter
    // (its body named no known parameter) is taken by nobody and traced as an Error.
    bool deliver(MSGI::IMsgReceiverList& receivers, ReceiverKey key) override;
    void traceSent(TCSI::CTraceObservable& observable) override;

    // The receivers subscribed to the id (0 for an id outside the range).
    static std::uint32_t getReceiverCount(std::uint16_t id);
    // Subscribes (true) or unsubscribes the receiver for the id; an id outside the range is a
    // programming error (assertion).
    static void registerReceiver(std::uint16_t id, bool subscribe, MSGI::IMsgReceiver* receiver);

    // Sends change requests. Use it on a framework thread that the thread manager knows.
    class CMsgPARChangeParameterSender : public MSGI::IMsgSender {
    public:
        CMsgPARChangeParameterSender();

        // Sends a request carrying a clone of the parameter (which must be there, assertion);
        // true when a receiver took it.
        bool send(const ParameterConstPtr& parameter);
        // A request for the id whose DEFAULT layer holds the value, without limits. A value of
        // another type than the dictionary's is converted; one that cannot be converted is
        // refused with an Error trace, and nothing is sent (false).
        bool send(std::uint16_t id, bool value);
        bool send(std::uint16_t id, std::int32_t value);
        bool send(std::uint16_t id, float value);
        // One request for every parameter of the set, in ascending id order; true when every
        // one of them was taken (true for an empty set).
        bool send(const CReadParamSet& set);
        bool send(const CRwParamSet& set);
        // Asks for the last known value of the id (see CMsgPARParameterChanged::getParameter)
        // plus delta, held to the parameter's effective range, as its TEMP value. Nothing is
        // sent when no value is known or it is not a long or a float.
        void sendIncrement(std::uint16_t id, std::int32_t delta);
        void sendIncrement(std::uint16_t id, float delta);
    };

    // Receives the change requests of the ids it subscribes to, on the thread that built it.
    class CMsgPARChangeParameterReceiver : public MSGI::IMsgReceiver {
    public:
        // Unsubscribes from every id, then leaves the channel.
        ~CMsgPARChangeParameterReceiver() override;

        void registerParameter(std::uint16_t id, bool subscribe);

        virtual void onMsgPARChangeParameter(CMsgPARChangeParameter* message) = 0;

    protected:
        CMsgPARChangeParameterReceiver();
    };

private:
    ParameterPtr m_parameter;
};

} // namespace PARI
