#include "parameters/PARI/CMsgPARChangeParameter.h"

#include "messaging/MSGI/MsgClassDefinition.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "parameters/PARI/CReadParamSet.h"
#include "parameters/PARI/CRwParamSet.h"
#include "parameters/PARI/CVariant.h"
#include "parameters/PARI/ParamMsgRouting.h"
#include "parameters/PARI/PariTrace.h"
#include "serialisation/SERI/CComplexAttribute.h"
#include "serialisation/SERI/ISerContext.h"

namespace PARI {

MSGI_DEFINE_MESSAGE(CMsgPARChangeParameter, 256)

namespace {

// After the class's channel, which it refers to.
CParamReceiverLists g_receivers(CMsgPARChangeParameter::getClassChannel());

ParameterPtr checkedClone(const ParameterConstPtr& parameter)
{
    TCSI_ASSERT(!parameter.isNull());
    return parameter->clone();
}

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
    copy->setTempValue(clampToRange(start.add(&delta), *copy, delta.getType()));
    return copy;
}

template <class Set>
bool sendAll(CMsgPARChangeParameter::CMsgPARChangeParameterSender& sender, const Set& set)
{
    bool allTaken = true;
    typename Set::Iterator iterator;
    set.begin(iterator);
    while (set.hasNext(iterator)) {
        const ParameterConstPtr parameter(set.getNext(iterator));
        if (!parameter.isNull() && !sender.send(parameter)) {
            allTaken = false;
        }
    }
    return allTaken;
}

} // namespace

void CMsgPARChangeParameter::serialize(SERI::ISerContext& context)
{
    CParameter::CStreamer streamer(&m_parameter);
    SERI::CComplexAttribute attribute("Parameter", &streamer);
    context.addComplex(attribute);
}

CMsgPARChangeParameter::CMsgPARChangeParameter(const ParameterConstPtr& parameter) : m_parameter(checkedClone(parameter))
{
}

bool CMsgPARChangeParameter::deliver(MSGI::IMsgReceiverList&, ReceiverKey key)
{
    if (m_parameter.isNull()) {
        traceText(TCSI::kTraceError, kClassName, ": the message names no parameter, not delivered");
        return false;
    }
    return g_receivers.deliver(this, m_parameter->getId(), key);
}

void CMsgPARChangeParameter::traceSent(TCSI::CTraceObservable& observable)
{
    traceParameterSent(observable, *this, m_parameter, false);
}

std::uint32_t CMsgPARChangeParameter::getReceiverCount(std::uint16_t id)
{
    return g_receivers.getCount(id);
}

void CMsgPARChangeParameter::registerReceiver(std::uint16_t id, bool subscribe, MSGI::IMsgReceiver* receiver)
{
    g_receivers.registerReceiver(id, subscribe, receiver);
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

// A request parameter for the id whose DEFAULT holds the value; empty when the parameter
// refused the value (it has traced why).
ParameterPtr request(std::uint16_t id, CVariant* value)
{
    ParameterPtr parameter(new CParameter(id, VariantPtr(value)));
    if (parameter->isNull(CParameter::eDefaultLayer, false)) {
        return ParameterPtr();
    }
    return parameter;
}

} // namespace

bool CMsgPARChangeParameter::CMsgPARChangeParameterSender::send(std::uint16_t id, bool value)
{
    const ParameterPtr parameter = request(id, new CVariant(value));
    return !parameter.isNull() && send(ParameterConstPtr(parameter));
}

bool CMsgPARChangeParameter::CMsgPARChangeParameterSender::send(std::uint16_t id, std::int32_t value)
{
    const ParameterPtr parameter = request(id, new CVariant(value));
    return !parameter.isNull() && send(ParameterConstPtr(parameter));
}

bool CMsgPARChangeParameter::CMsgPARChangeParameterSender::send(std::uint16_t id, float value)
{
    const ParameterPtr parameter = request(id, new CVariant(value));
    return !parameter.isNull() && send(ParameterConstPtr(parameter));
}

bool CMsgPARChangeParameter::CMsgPARChangeParameterSender::send(const CReadParamSet& set)
{
    return sendAll(*this, set);
}

bool CMsgPARChangeParameter::CMsgPARChangeParameterSender::send(const CRwParamSet& set)
{
    return sendAll(*this, set);
}

void CMsgPARChangeParameter::CMsgPARChangeParameterSender::sendIncrement(std::uint16_t id, std::int32_t delta)
{
    const ParameterPtr copy = incremented(id, CVariant(delta));
    if (!copy.isNull()) {
        send(ParameterConstPtr(copy));
    }
}

void CMsgPARChangeParameter::CMsgPARChangeParameterSender::sendIncrement(std::uint16_t id, float delta)
{
    const ParameterPtr copy = incremented(id, CVariant(delta));
    if (!copy.isNull()) {
        send(ParameterConstPtr(copy));
    }
}

// ---- Receiver --------------------------------------------------------------------------------

CMsgPARChangeParameter::CMsgPARChangeParameterReceiver::CMsgPARChangeParameterReceiver()
    : MSGI::IMsgReceiver(&CMsgPARChangeParameter::getClassChannel())
{
}

CMsgPARChangeParameter::CMsgPARChangeParameterReceiver::~CMsgPARChangeParameterReceiver()
{
    g_receivers.unregisterEverywhere(this);
}

void CMsgPARChangeParameter::CMsgPARChangeParameterReceiver::registerParameter(std::uint16_t id, bool subscribe)
{
    registerReceiver(id, subscribe, this);
}

} // namespace PARI
