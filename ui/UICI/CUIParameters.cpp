/*
 * Keeps one adapter per parameter id in a map of plain pointers and filters changed messages
 * through it. The first request for an id creates, subscribes and primes an adapter, and later
 * requests return the same one. Messages then reach the adapter only when they differ in something
 * a widget can see. An entry goes when its adapter is removed or the service ends.
 */
#include "ui/UICI/CUIParameters.h"

#include "parameters/PARI/CVariant.h"
#include "ui/UICI/CUIParamAdapter.h"

namespace UICI {

namespace {

using PARI::CParameter;
using PARI::CVariant;

// Whether a widget would see the change: the TEMP value (with fall-through), the default and the
// limits, compared as the parameter's dictionary type.
bool upsSameForWidgets(const CParameter& before, const CParameter& after)
{
    // The newer parameter's type decides how both sides are compared.
    const std::uint16_t kind = after.getType();
    return CVariant::isEqual(before.getValue(CParameter::eTemporaryLayer, true).get(),
                             after.getValue(CParameter::eTemporaryLayer, true).get(), kind) &&
           CVariant::isEqual(before.getValue(CParameter::eDefaultLayer, false).get(),
                             after.getValue(CParameter::eDefaultLayer, false).get(), kind) &&
           CVariant::isEqual(before.getMaxValue().get(), after.getMaxValue().get(), kind) &&
           CVariant::isEqual(before.getMinValue().get(), after.getMinValue().get(), kind);
}

} // namespace

CUIParameters::CUIParameters() = default;

CUIParameters::~CUIParameters()
{
    // Clearing the owner first keeps an adapter that outlives the service from calling back into a
    // destroyed object.
    for (auto& entry : m_adapters) {
        entry.second->setOwner(nullptr);
    }
    m_adapters.clear();
    releaseActions();
}

CUIParamAdapter* CUIParameters::getParamAdapter(std::uint16_t parameterId)
{
    const auto found = m_adapters.find(parameterId);
    if (found != m_adapters.end()) {
        return found->second;
    }
    auto* adapter = new CUIParamAdapter(parameterId);
    adapter->setOwner(this);
    registerParameter(parameterId, true);
    m_adapters.emplace(parameterId, adapter);
    // This first delivery bypasses the comparison and may be empty; the next non-empty message is
    // then handed over unconditionally.
    adapter->onParameterChanged(getLastParameter(parameterId));
    return adapter;
}

void CUIParameters::removeParamAdapter(CUIParamAdapter* adapter)
{
    const auto found = m_adapters.find(adapter->getParamId());
    // The pointer is compared too, so an adapter that is not the registered one cannot end
    // another's subscription.
    if (found == m_adapters.end() || found->second != adapter) {
        return;
    }
    registerParameter(adapter->getParamId(), false);
    m_adapters.erase(found);
}

PARI::ParameterConstPtr CUIParameters::getLastParameter(std::uint16_t parameterId)
{
    return PARI::CMsgPARParameterChanged::getParameter(parameterId);
}

void CUIParameters::onMsgPARParameterChanged(PARI::CMsgPARParameterChanged* message)
{
    const PARI::ParameterConstPtr parameter = message->getParameter();
    if (parameter.isNull()) {
        return;
    }
    const auto found = m_adapters.find(parameter->getId());
    if (found == m_adapters.end()) {
        return;
    }
    CUIParamAdapter* adapter = found->second;
    const PARI::ParameterConstPtr before = adapter->getParameter();
    // A skipped parameter is not stored, so the next comparison still runs against the last one
    // handed over.
    if (!before.isNull() && upsSameForWidgets(*before, *parameter)) {
        return;
    }
    adapter->onParameterChanged(parameter);
}

} // namespace UICI
