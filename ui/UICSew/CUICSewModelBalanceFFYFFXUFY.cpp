/*
 * Answers each query afresh from the last delivered parameter values and caches nothing. A
 * parameter message therefore only notifies the observers, which have to ask again for the value
 * and the visibility. A balance without a usable number is passed over, so missing data reads as
 * unchanged.
 */
#include "ui/UICSew/CUICSewModelBalanceFFYFFXUFY.h"

#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CVariant.h"

namespace UICSew {

namespace {

using Balance = CUICSewModelBalanceFFYFFXUFY;

// The order in which the balances are examined.
constexpr std::uint16_t kBalanceOrder[] = {Balance::kBalanceY, Balance::kBalanceX, Balance::kBalanceUpperY};

// The current value (TEMP with fall-through) of the last delivered parameter, when a number.
bool balanceCurrent(const PARI::ParameterConstPtr& parameter, float& value)
{
    if (parameter.isNull()) {
        return false;
    }
    const PARI::VariantConstPtr current = parameter->getValue(PARI::CParameter::eTemporaryLayer, true);
    if (current.isNull() || !current->isScalar()) {
        return false;
    }
    value = current->getFloat();
    return true;
}

bool balanceChanged(std::uint16_t id)
{
    const PARI::ParameterConstPtr parameter = PARI::CMsgPARParameterChanged::getParameter(id);
    float current = 0.0F;
    // The order matters: balanceCurrent is false for a null parameter, which keeps the layer query
    // after it from dereferencing null.
    if (!balanceCurrent(parameter, current) || !parameter->hasLayerValue(PARI::CParameter::eDefaultLayer)) {
        return false;
    }
    const PARI::VariantConstPtr byDefault = parameter->getValue(PARI::CParameter::eDefaultLayer, false);
    // The comparison is exact, with no tolerance: a current 0.00005 against a default of 0 counts
    // as changed here, while the eNumber check of CUICSewModelAttributesChanged would ignore it.
    return !byDefault.isNull() && byDefault->isScalar() && current != byDefault->getFloat();
}

} // namespace

CUICSewModelBalanceFFYFFXUFY::CUICSewModelBalanceFFYFFXUFY()
{
    for (std::uint16_t id : {kBalanceX, kBalanceY, kBalanceUpperY}) {
        registerParameter(id, true);
    }
}

float CUICSewModelBalanceFFYFFXUFY::getValue()
{
    for (std::uint16_t id : kBalanceOrder) {
        if (balanceChanged(id)) {
            return 1.0F;
        }
    }
    return 0.0F;
}

bool CUICSewModelBalanceFFYFFXUFY::isVisible()
{
    for (std::uint16_t id : kBalanceOrder) {
        float current = 0.0F;
        // Needs no default, so a balance can make the model visible while getValue still gives 0.
        if (balanceCurrent(PARI::CMsgPARParameterChanged::getParameter(id), current)) {
            return true;
        }
    }
    return false;
}

void CUICSewModelBalanceFFYFFXUFY::onMsgPARParameterChanged(PARI::CMsgPARParameterChanged* /*message*/)
{
    notifyObservers();
}

} // namespace UICSew
