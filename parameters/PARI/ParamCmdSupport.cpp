#include "parameters/PARI/ParamCmdSupport.h"

#include "messaging/TCSI/TraceLevels.h"
#include "parameters/PARI/CParamInfo.h"
#include "parameters/PARI/CParamValueGate.h"
#include "serialisation/SERI/CComplexAttribute.h"
#include "serialisation/SERI/IComplexTypeFactory.h"
#include "serialisation/SERI/ISerContext.h"

#include <cstring>

namespace PARI {

namespace {

// Makes the streamer of a command's variant when a reader meets a "VARIANT" object; the value
// read replaces the one held.
class VariantSlotFactory : public SERI::IComplexTypeFactory {
public:
    explicit VariantSlotFactory(VariantPtr& value) : m_value(value) {}

    std::unique_ptr<SERI::IComplexType> create(const char* typeName) override
    {
        if (std::strcmp(typeName, "VARIANT") != 0) {
            return nullptr;
        }
        m_value = VariantPtr();
        return std::make_unique<CVariant::CStreamer>(&m_value);
    }

private:
    VariantPtr& m_value;
};

} // namespace

std::string invalidParamNameText(const std::string& name)
{
    return "Invalid ParamName: " + name;
}

std::string noReceiverText(const std::string& name)
{
    return "No Receiver for ParamName: " + name;
}

std::string notNumericalText(const std::string& name)
{
    return "Param: " + name + " is not numerical!";
}

bool resolveParamName(const CMDI::ICmd& command, const std::string& name, std::int32_t& id)
{
    id = CParamInfo::getId(name.c_str());
    if (id < 0) {
        command.trace(invalidParamNameText(name), TCSI::kTraceError);
        return false;
    }
    return true;
}

VariantConstPtr effectiveValue(const ParameterConstPtr& parameter)
{
    if (parameter.isNull()) {
        return VariantConstPtr();
    }
    return parameter->getValue(CParameter::eTemporaryLayer, true);
}

ParameterConstPtr lastKnownParameter(std::uint16_t id)
{
    return CMsgPARParameterChanged::getParameter(id);
}

bool matchesValue(const ParameterConstPtr& parameter, const VariantConstPtr& requested)
{
    if (parameter.isNull()) {
        return requested.isNull();
    }
    const VariantConstPtr value = effectiveValue(parameter);
    if (!requested.isNull()) {
        return !value.isNull() && CVariant::isEqual(value.get(), requested.get());
    }
    return value.isNull() || value->isNull();
}

bool sendChangeRequest(CMsgPARChangeParameter::CMsgPARChangeParameterSender& sender, std::uint16_t id,
                       const VariantPtr& value)
{
    const VariantPtr requested = value.isNull() ? VariantPtr(new CVariant()) : value;
    return sender.send(ParameterConstPtr(new CParameter(id, requested)));
}

void addVariantAttribute(SERI::ISerContext& context, const char* name, VariantPtr& value)
{
    // A dynamic attribute over a streamer of the value: a null value has no streamer and is
    // written as no object, and a reader that meets no object leaves the value null.
    VariantSlotFactory factory(value);
    std::unique_ptr<CVariant::CStreamer> streamer;
    if (!value.isNull()) {
        streamer = std::make_unique<CVariant::CStreamer>(&value);
    }
    SERI::CComplexAttribute attribute(name, &streamer, &factory);
    context.addComplex(attribute);
}

// ---- AParamCmd -------------------------------------------------------------------------------

SERI::IInputStreamer& AParamCmd::readFrom(SERI::IInputStreamer& streamer)
{
    CMDI::ICmd::readFrom(streamer);
    if (m_resolveAtReading) {
        resolveParamName(*this, m_paramName, m_id);
    }
    return streamer;
}

bool AParamCmd::resolveToRun()
{
    if (!resolveParamName(*this, m_paramName, m_id)) {
        notifyFailed();
        return false;
    }
    return true;
}

bool AParamCmd::admitValue(const CVariant* value)
{
    const CParamValueGate::ERefusal refusal = CParamValueGate::check(m_id, value);
    if (refusal == CParamValueGate::ERefusal::eNone) {
        return true;
    }
    notifyFailed(CParamValueGate::refusalText(m_id, refusal, value, nullptr));
    return false;
}

bool AParamCmd::admitParameter(const CParameter& parameter)
{
    const CParamValueGate::ERefusal refusal = CParamValueGate::check(parameter);
    if (refusal == CParamValueGate::ERefusal::eNone) {
        return true;
    }
    notifyFailed(CParamValueGate::refusalText(m_id, refusal, nullptr, nullptr));
    return false;
}

bool AParamCmd::admitNumber(double number)
{
    const CParamValueGate::ERefusal refusal = CParamValueGate::checkNumber(m_id, number);
    if (refusal == CParamValueGate::ERefusal::eNone) {
        return true;
    }
    notifyFailed(CParamValueGate::refusalText(m_id, refusal, nullptr, nullptr));
    return false;
}

// ---- AParamCondition -------------------------------------------------------------------------

AParamCondition::~AParamCondition() = default;

void AParamCondition::checkOrWait(std::int32_t timeoutMs)
{
    const std::uint16_t id = getParamId();
    if (timeoutMs == 0) {
        if (holds(lastKnownParameter(id))) {
            notifySuccessful();
        } else {
            notifyFailed();
        }
        return;
    }
    // Subscribed before the last known parameter is read: a notification delivered in between
    // is then either in the last known parameter or queued to the receiver, never lost.
    m_subscription.subscribe(this, id);
    if (holds(lastKnownParameter(id))) {
        m_subscription.withdraw();
        notifySuccessful();
        return;
    }
    if (timeoutMs > 0) {
        startTimeout(timeoutMs);
    }
}

void AParamCondition::onParameterChanged(const ParameterConstPtr& parameter)
{
    if (!isRunning() || !m_subscription.covers(parameter) || !holds(parameter)) {
        return;
    }
    m_subscription.withdraw();
    notifySuccessful();
}

void AParamCondition::onTimeout()
{
    m_subscription.withdraw();
    notifyFailed();
}

} // namespace PARI
