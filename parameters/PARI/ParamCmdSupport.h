#pragma once
// What the parameter script commands share: resolving "ParamName" in the dictionary, the value
// they read from a parameter (TEMP with fall-through), the last known parameter of an id, sending
// a change request, whether a parameter shows a requested value, the failure texts, the
// receivers that hand a command the parameters of the messages of its id and their subscription
// to that id, and the base of the commands that wait until the changed notifications of their
// parameter show what they ask for.
// Thread: a command's session's; the receivers are built there and their messages arrive there.
#include "commands/CMDI/core/ICmd.h"
#include "messaging/TCSI/assertionFailed.h"
#include "parameters/PARI/CMsgPARChangeParameter.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CVariant.h"

#include <cstdint>
#include <memory>
#include <string>

namespace SERI {
class ISerContext;
}

namespace PARI {

// "Invalid ParamName: <name>".
std::string invalidParamNameText(const std::string& name);
// "No Receiver for ParamName: <name>".
std::string noReceiverText(const std::string& name);
// "Param: <name> is not numerical!".
std::string notNumericalText(const std::string& name);

// The dictionary id of the name. For a name the dictionary lacks: id -1 and false, after the
// Error trace "Invalid ParamName: <name>" through the command. Commands never use -1 as an id.
bool resolveParamName(const CMDI::ICmd& command, const std::string& name, std::int32_t& id);

// The value the commands read from a parameter: TEMP with fall-through; null when the parameter
// is empty or no layer holds a value.
VariantConstPtr effectiveValue(const ParameterConstPtr& parameter);
// The parameter of the changed notification last delivered for the id; empty before the first.
ParameterConstPtr lastKnownParameter(std::uint16_t id);

// Whether the parameter (possibly empty) shows the requested value (possibly null):
// - no parameter: exactly when nothing is requested;
// - a requested value: the effective value equals it (same type and value; none never equals);
// - nothing requested: the parameter has no effective value or holds the empty variant.
bool matchesValue(const ParameterConstPtr& parameter, const VariantConstPtr& requested);

// Sends a change request for the id: a new parameter with the value in its DEFAULT layer (the
// empty variant for null), without range. True when a receiver took it.
bool sendChangeRequest(CMsgPARChangeParameter::CMsgPARChangeParameterSender& sender, std::uint16_t id,
                       const VariantPtr& value);

// Declares a variant attribute ("VARIANT" object): a null value is written as no object; no
// object, the object "NULL" and a variant of type 0 read as null.
void addVariantAttribute(SERI::ISerContext& context, const char* name, VariantPtr& value);

// The receiver a command keeps for the changed notifications of its id: it hands the parameter
// of each delivered message to the command's onParameterChanged. Bound to the thread that builds
// it, the session's. Owned by its command, which must be there (assertion).
template <class Command>
class CParamChangedReceiverOf : public CMsgPARParameterChanged::CMsgPARParameterChangedReceiver {
public:
    explicit CParamChangedReceiverOf(Command* command) : m_command(command) { TCSI_ASSERT(command != nullptr); }

    void onMsgPARParameterChanged(CMsgPARParameterChanged* message) override
    {
        m_command->onParameterChanged(message->getParameter());
    }

private:
    Command* m_command;
};

// The same for the change requests of an id: each goes to the command's onChangeRequest.
template <class Command>
class CChangeRequestReceiverOf : public CMsgPARChangeParameter::CMsgPARChangeParameterReceiver {
public:
    explicit CChangeRequestReceiverOf(Command* command) : m_command(command) { TCSI_ASSERT(command != nullptr); }

    void onMsgPARChangeParameter(CMsgPARChangeParameter* message) override
    {
        m_command->onChangeRequest(message->getParameter());
    }

private:
    Command* m_command;
};

// The receiver a command keeps for the messages of one parameter id, with the id it is
// subscribed to. The receiver is made for the command at the first subscription and kept for
// later runs; deleting it with the command withdraws it from every id. Thread: the command's
// session's, as its receiver.
template <class Receiver>
class CParamSubscription {
public:
    // Subscribes the receiver to the id, making it for the owner when there is none yet; an other
    // id it was subscribed to is withdrawn first.
    template <class Owner>
    void subscribe(Owner* owner, std::uint16_t id)
    {
        if (m_receiver == nullptr) {
            m_receiver = std::make_unique<Receiver>(owner);
        }
        if (m_id >= 0 && m_id != id) {
            m_receiver->registerParameter(static_cast<std::uint16_t>(m_id), false);
        }
        m_receiver->registerParameter(id, true);
        m_id = id;
    }

    // Withdraws the receiver from its id; the receiver stays for a later subscription.
    void withdraw()
    {
        if (m_receiver != nullptr && m_id >= 0) {
            m_receiver->registerParameter(static_cast<std::uint16_t>(m_id), false);
        }
        m_id = -1;
    }

    // Whether the receiver is subscribed and the parameter (possibly empty) is one of its id: a
    // message that was already queued when the receiver was withdrawn or moved is not.
    bool covers(const ParameterConstPtr& parameter) const
    {
        return m_id >= 0 && !parameter.isNull() && parameter->getId() == m_id;
    }

private:
    std::unique_ptr<Receiver> m_receiver;
    // -1 for none.
    std::int32_t m_id = -1;
};

// The base of the parameter commands: "ParamName" and its id. Resolved at reading, an unknown
// name is traced there; either way a command resolves its name again when it runs (an alias may
// have changed it) and fails at once with "Invalid ParamName: <name>" when the dictionary lacks
// it. Writing a command out writes what it holds and never changes it.
class AParamCmd : public CMDI::ICmd {
public:
    // The base's reading, then the name's resolution when the command resolves at reading.
    SERI::IInputStreamer& readFrom(SERI::IInputStreamer& streamer) override;

protected:
    explicit AParamCmd(bool resolveAtReading = true) : m_resolveAtReading(resolveAtReading) {}

    // Resolves "ParamName" for a run; false after the failure of the command.
    bool resolveToRun();
    // The id of the last successful resolution; use only after resolveToRun answered true.
    std::uint16_t getParamId() const { return static_cast<std::uint16_t>(m_id); }
    // Fails with "No Receiver for ParamName: <name>".
    void failNoReceiver() { notifyFailed(noReceiverText(m_paramName)); }
    // The parameter value gate (CParamValueGate) for what the command is about to send for the
    // resolved id: a value, a whole parameter, a variable's number. False after the command failed
    // with the gate's Error line (the command names itself in its traces); nothing was sent then.
    bool admitValue(const CVariant* value);
    bool admitParameter(const CParameter& parameter);
    bool admitNumber(double number);

    std::string m_paramName;
    std::int32_t m_id = -1;

private:
    bool m_resolveAtReading;
};

// The base of the commands that wait until their parameter shows what they ask for (holds):
// they test the last known parameter and, unless it holds, fail at once ("TimeoutMs" 0) or
// subscribe their receiver to the id and wait, above 0 at most that long, below 0 without limit.
// The first notification that holds while the command runs withdraws the receiver and ends it
// with success; the time-out withdraws it and ends it with failure. After terminate the receiver
// stays subscribed and what it delivers is ignored; it is reused by later runs and deleted with
// the command.
class AParamCondition : public AParamCmd {
public:
    class CParamReceiver : public CParamChangedReceiverOf<AParamCondition> {
    public:
        using CParamChangedReceiverOf::CParamChangedReceiverOf;
    };

    ~AParamCondition() override;

    // From the receiver, on the session's thread.
    void onParameterChanged(const ParameterConstPtr& parameter);

protected:
    using AParamCmd::AParamCmd;

    // Whether the parameter (possibly empty) shows what the command waits for.
    virtual bool holds(const ParameterConstPtr& parameter) = 0;
    // Tests the last known parameter of the resolved id and ends the command or waits (see above).
    void checkOrWait(std::int32_t timeoutMs);
    void onTimeout() override;

private:
    CParamSubscription<CParamReceiver> m_subscription;
};

} // namespace PARI
