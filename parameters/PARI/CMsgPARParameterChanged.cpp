#include "parameters/PARI/CMsgPARParameterChanged.h"

#include "framework/statecharts/FWK.h"
#include "messaging/MSGI/MsgClassDefinition.h"
#include "parameters/PARI/CReadParamSet.h"
#include "parameters/PARI/CRwParamSet.h"
#include "parameters/PARI/ParamMsgRouting.h"
#include "parameters/PARI/PariTrace.h"

#include <array>
#include <mutex>
#include <utility>

namespace PARI {

MSGI_DEFINE_MESSAGE(CMsgPARParameterChanged, 256)

namespace {

// After the class's channel, which it refers to.
CParamReceiverLists g_changedReceivers(CMsgPARParameterChanged::getClassChannel());

// The last known value of every id: the parameter of the last changed message delivered for it.
// Written inside the channel's send (channel mutex first, then this one), read by any thread.
class CLastValues {
public:
    void store(std::uint16_t id, const ParameterPtr& parameter)
    {
        ParameterConstPtr previous(parameter);
        {
            std::lock_guard lock(m_mutex);
            std::swap(previous, m_values[id]);
        }
        // The previous value is released here, outside the lock.
    }
    ParameterConstPtr get(std::uint16_t id)
    {
        std::lock_guard lock(m_mutex);
        return m_values[id];
    }
    void clear()
    {
        std::array<ParameterConstPtr, kParamIdCount> previous;
        {
            std::lock_guard lock(m_mutex);
            std::swap(previous, m_values);
        }
    }

private:
    std::mutex m_mutex;
    std::array<ParameterConstPtr, kParamIdCount> m_values;
};

CLastValues g_lastValues;

// The last known values belong to one run of the framework: its end forgets them, so that a
// framework started again in the same process knows none, as the first one did.
void forgetLastValues()
{
    g_lastValues.clear();
}
[[maybe_unused]] const bool g_lastValuesForgottenAtEnd = (FWK::addEndAction(&forgetLastValues), true);

} // namespace

void CMsgPARParameterChanged::serialize(SERI::ISerContext& context)
{
    serializeParameter(context, m_parameter);
}

CMsgPARParameterChanged::CMsgPARParameterChanged(const ParameterConstPtr& parameter)
    : m_parameter(cloneForMessage(parameter))
{
}

bool CMsgPARParameterChanged::deliver(MSGI::IMsgReceiverList&, ReceiverKey key)
{
    if (m_parameter.isNull()) {
        g_trace.line(TCSI::kTraceError, kClassName, ": the message names no parameter, not delivered");
        return false;
    }
    const std::uint16_t id = m_parameter->getId();
    if (hasIdEntry(id)) {
        g_lastValues.store(id, m_parameter);
    }
    return g_changedReceivers.deliver(this, id, key);
}

void CMsgPARParameterChanged::traceSent(TCSI::CTraceObservable& observable)
{
    traceParameterSent(observable, *this, m_parameter, true);
}

std::uint32_t CMsgPARParameterChanged::getReceiverCount(std::uint16_t id)
{
    return g_changedReceivers.getCount(id);
}

void CMsgPARParameterChanged::registerReceiver(std::uint16_t id, bool subscribe, MSGI::IMsgReceiver* receiver)
{
    g_changedReceivers.registerReceiver(id, subscribe, receiver);
}

ParameterConstPtr CMsgPARParameterChanged::getParameter(std::uint16_t id)
{
    if (!hasIdEntry(id)) {
        return ParameterConstPtr();
    }
    return g_lastValues.get(id);
}

// ---- Sender ----------------------------------------------------------------------------------

CMsgPARParameterChanged::CMsgPARParameterChangedSender::CMsgPARParameterChangedSender()
    : MSGI::IMsgSender(&CMsgPARParameterChanged::getClassChannel())
{
}

bool CMsgPARParameterChanged::CMsgPARParameterChangedSender::send(const ParameterConstPtr& parameter)
{
    bool taken = false;
    MSGI::IMsgSender::send(new CMsgPARParameterChanged(parameter), 0, &taken);
    return taken;
}

void CMsgPARParameterChanged::CMsgPARParameterChangedSender::send(const CReadParamSet& set)
{
    sendEach(set, [this](const ParameterConstPtr& parameter) { return send(parameter); });
}

void CMsgPARParameterChanged::CMsgPARParameterChangedSender::send(const CRwParamSet& set)
{
    sendEach(set, [this](const ParameterConstPtr& parameter) { return send(parameter); });
}

// ---- Receiver --------------------------------------------------------------------------------

CMsgPARParameterChanged::CMsgPARParameterChangedReceiver::CMsgPARParameterChangedReceiver()
    : MSGI::IMsgReceiver(&CMsgPARParameterChanged::getClassChannel())
{
}

CMsgPARParameterChanged::CMsgPARParameterChangedReceiver::~CMsgPARParameterChangedReceiver()
{
    g_changedReceivers.unregisterEverywhere(this);
}

void CMsgPARParameterChanged::CMsgPARParameterChangedReceiver::registerParameter(std::uint16_t id, bool subscribe)
{
    registerReceiver(id, subscribe, this);
}

void CMsgPARParameterChanged::CMsgPARParameterChangedReceiver::registerAllParameters(bool subscribe)
{
    for (std::int32_t id = 0; id < kParamIdCount; ++id) {
        registerParameter(static_cast<std::uint16_t>(id), subscribe);
    }
}

} // namespace PARI
