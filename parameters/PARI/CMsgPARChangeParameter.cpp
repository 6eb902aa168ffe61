#include "parameters/PARI/CMsgPARChangeParameter.h"

#include "messaging/MSGI/MsgClassDefinition.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "parameters/PARI/CReadParamSet.h"
#include "parameters/PARI/CRwParamSet.h"
#include "parameters/PARI/CVariant.h"
#include "parameters/PARI/ParamMsgRouting.h"
#include "parameters/PARI/PariTrace.h"

namespace PARI {

MSGI_DEFINE_MESSAGE(CMsgPARChangeParameter, 256)

namespace {

// After the class's channel, which it refers to.
CParamReceiverLists g_changeReceivers(CMsgPARChangeParameter::getClassChannel());

// The value held to the parameter's effective range (run-time limits first), compared as kind.
VariantPtr clampToRange(VariantPtr value, const CParameter& parameter, std::uint16_t kind)
{
    const VariantConstPtr minimum = parameter.getMinValue();
    const VariantConstPtr maximum = parameter.getMaxValue();
    if (CVariant::isLess(value.get(), minimum.get(), kind)) {
        value = minimum->clone();
    }
    if (CVariant::isGreater(value.get(), maximum.get(), kind)) {
        value = maximum->clone();
    }
    return value;
}

// The last known value of the id as a copy whose TEMP layer holds that value, read as the
// delta's type, plus the delta, held to the copy's effective range; empty when no long or float
// value is known.
ParameterPtr incremented(std::uint16_t id, const CVariant& delta)
{
    const ParameterConstPtr known = CMsgPARParameterChanged::getParameter(id);
    if (known.isNull()) {
        return ParameterPtr();
    }
    const VariantConstPtr value = known->getValue(CParameter::eTemporaryLayer, true);
    if (value.isNull() || !value->isNumeric()) {
        return ParameterPtr();
    }
    ParameterPtr copy(new CParameter(*known));
    const CVariant start = delta.isLong() ? CVariant(value->getLong()) : CVariant(value->getFloat());
    // add wraps longs around at 32 bits.
    const VariantPtr sum = clampToRange(start.add(&delta), *copy, delta.getType());
    if (delta.isLong()) {
        copy->setTempValue(sum);
    } else {
        // The float sum as it is, also for a long parameter (see NOTE 5 of CParameter.cpp).
        copy->setRequestedTempValue(sum);
    }
    return copy;
}

} // namespace

void CMsgPARChangeParameter::serialize(SERI::ISerContext& context)
{
    serializeParameter(context, m_parameter);
}

CMsgPARChangeParameter::CMsgPARChangeParameter(const ParameterConstPtr& parameter)
    : m_parameter(cloneForMessage(parameter))
{
}

bool CMsgPARChangeParameter::deliver(MSGI::IMsgReceiverList&, ReceiverKey key)
{
    if (m_parameter.isNull()) {
        g_trace.line(TCSI::kTraceError, kClassName, ": the message names no parameter, not delivered");
        return false;
    }
    return g_changeReceivers.deliver(this, m_parameter->getId(), key);
}

void CMsgPARChangeParameter::traceSent(TCSI::CTraceObservable& observable)
{
    traceParameterSent(observable, *this, m_parameter, false);
}

std::uint32_t CMsgPARChangeParameter::getReceiverCount(std::uint16_t id)
{
    return g_changeReceivers.getCount(id);
}

void CMsgPARChangeParameter::registerReceiver(std::uint16_t id, bool subscribe, MSGI::IMsgReceiver* receiver)
{
    g_changeReceivers.registerReceiver(id, subscribe, receiver);
}

// ---- Sender ----------------------------------------------------------------------------------

CMsgPARChangeParameter::CMsgPARChangeParameterSender::CMsgPARChangeParameterSender()
    : MSGI::IMsgSender(&CMsgPARChangeParameter::getClassChannel())
{
}

bool CMsgPARChangeParameter::CMsgPARChangeParameterSender::send(const ParameterConstPtr& parameter)
{
    bool taken = false;
    MSGI::IMsgSender::send(new CMsgPARChangeParameter(parameter), 0, &taken);
    return taken;
}

namespace {

// Sends a request parameter for the id whose DEFAULT holds the value; false, without a message,
// when the parameter refused the value (it has traced why).
bool sendRequest(CMsgPARChangeParameter::CMsgPARChangeParameterSender& sender, std::uint16_t id, CVariant* value)
{
    const ParameterPtr parameter(new CParameter(id, VariantPtr(value)));
    return !parameter->isNull(CParameter::eDefaultLayer, false) && sender.send(ParameterConstPtr(parameter));
}

// Sends the incremented copy of the last known value; nothing when none is known.
void sendIncremented(CMsgPARChangeParameter::CMsgPARChangeParameterSender& sender, std::uint16_t id,
                     const CVariant& delta)
{
    const ParameterPtr copy = incremented(id, delta);
    if (!copy.isNull()) {
        sender.send(ParameterConstPtr(copy));
    }
}

} // namespace

bool CMsgPARChangeParameter::CMsgPARChangeParameterSender::send(std::uint16_t id, bool value)
{
    return sendRequest(*this, id, new CVariant(value));
}

bool CMsgPARChangeParameter::CMsgPARChangeParameterSender::send(std::uint16_t id, std::int32_t value)
{
    return sendRequest(*this, id, new CVariant(value));
}

bool CMsgPARChangeParameter::CMsgPARChangeParameterSender::send(std::uint16_t id, float value)
{
    return sendRequest(*this, id, new CVariant(value));
}

bool CMsgPARChangeParameter::CMsgPARChangeParameterSender::send(const CReadParamSet& set)
{
    return sendEach(set, [this](const ParameterConstPtr& parameter) { return send(parameter); });
}

bool CMsgPARChangeParameter::CMsgPARChangeParameterSender::send(const CRwParamSet& set)
{
    return sendEach(set, [this](const ParameterConstPtr& parameter) { return send(parameter); });
}

void CMsgPARChangeParameter::CMsgPARChangeParameterSender::sendIncrement(std::uint16_t id, std::int32_t delta)
{
    sendIncremented(*this, id, CVariant(delta));
}

void CMsgPARChangeParameter::CMsgPARChangeParameterSender::sendIncrement(std::uint16_t id, float delta)
{
    sendIncremented(*this, id, CVariant(delta));
}

// ---- Receiver --------------------------------------------------------------------------------

CMsgPARChangeParameter::CMsgPARChangeParameterReceiver::CMsgPARChangeParameterReceiver()
    : MSGI::IMsgReceiver(&CMsgPARChangeParameter::getClassChannel())
{
}

CMsgPARChangeParameter::CMsgPARChangeParameterReceiver::~CMsgPARChangeParameterReceiver()
{
    g_changeReceivers.unregisterEverywhere(this);
}

void CMsgPARChangeParameter::CMsgPARChangeParameterReceiver::registerParameter(std::uint16_t id, bool subscribe)
{
    registerReceiver(id, subscribe, this);
}

} // namespace PARI
