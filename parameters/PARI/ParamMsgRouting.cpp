#include "parameters/PARI/ParamMsgRouting.h"

#include "framework/BTI/CMutexGuard.h"
#include "messaging/MSGI/CMsgTracer.h"
#include "messaging/MSGI/IMsgChannel.h"
#include "messaging/TCSI/CTraceObservable.h"
#include "messaging/TCSI/assertionFailed.h"
#include "parameters/PARI/CParamInfo.h"
#include "parameters/PARI/CVariant.h"
#include "serialisation/SERI/CComplexAttribute.h"
#include "serialisation/SERI/ISerContext.h"

#include <string>

namespace PARI {

std::uint32_t CParamReceiverLists::getCount(std::uint16_t id)
{
    if (!hasIdEntry(id)) {
        return 0;
    }
    BTI::CMutexGuard guard(m_channel.getMutex());
    return m_lists[id].getCount();
}

void CParamReceiverLists::registerReceiver(std::uint16_t id, bool subscribe, MSGI::IMsgReceiver* receiver)
{
    TCSI_ASSERT(receiver != nullptr);
    TCSI_ASSERT(hasIdEntry(id));
    BTI::CMutexGuard guard(m_channel.getMutex());
    if (subscribe) {
        m_lists[id].addReceiver(receiver);
    } else {
        m_lists[id].removeReceiver(receiver);
    }
}

void CParamReceiverLists::unregisterEverywhere(MSGI::IMsgReceiver* receiver)
{
    BTI::CMutexGuard guard(m_channel.getMutex());
    for (MSGI::IMsgReceiverList& list : m_lists) {
        list.removeReceiver(receiver);
    }
}

bool CParamReceiverLists::deliver(MSGI::IMessage* message, std::uint16_t id, MSGI::IMessage::ReceiverKey key)
{
    if (!hasIdEntry(id)) {
        return false;
    }
    return m_lists[id].deliver(message, key);
}

ParameterPtr cloneForMessage(const ParameterConstPtr& parameter)
{
    TCSI_ASSERT(!parameter.isNull());
    return parameter->clone();
}

void serializeParameter(SERI::ISerContext& context, ParameterPtr& parameter)
{
    CParameter::CStreamer streamer(&parameter);
    SERI::CComplexAttribute attribute("Parameter", &streamer);
    context.addComplex(attribute);
}

namespace {

// The text form of a value that is there and not empty; false otherwise.
bool valueText(const VariantConstPtr& value, std::string& text)
{
    if (value.isNull() || value->isNull()) {
        return false;
    }
    value->toString(text);
    return true;
}

} // namespace

void traceParameterSent(TCSI::CTraceObservable& observable, const MSGI::IMessage& message,
                        const ParameterPtr& parameter, bool withLayers)
{
    if (!observable.isEnabled(TCSI::kTraceInfo)) {
        return;
    }
    std::string text;
    if (parameter.isNull()) {
        text = "(no parameter)";
    } else {
        text = CParamInfo::getName(static_cast<std::int16_t>(parameter->getId()));
        text += "=";
        if (!valueText(parameter->getValue(CParameter::eTemporaryLayer, true), text)) {
            text += "NULL";
        }
        if (withLayers) {
            std::string value;
            if (valueText(parameter->getValue(CParameter::eDefaultLayer, false), value)) {
                text += " Default=" + value;
            }
            value.clear();
            if (valueText(parameter->getMinValue(), value)) {
                text += " Min=" + value;
            }
            value.clear();
            if (valueText(parameter->getMaxValue(), value)) {
                text += " Max=" + value;
            }
        }
    }
    MSGI::CMsgTracer::writeSentRecord(observable, message, TCSI::kCategoryOut, text);
}

} // namespace PARI
