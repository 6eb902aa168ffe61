#pragma once
// For the tests of the models that follow parameters: parameters with a TEMP value, and a
// recorder of the change requests the models send.
#include "parameters/PARI/CMsgPARChangeParameter.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CVariant.h"
#include "parameters/testsupport/ChangeRequests.h"

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace uicutiltest {

template <class Value>
PARI::ParameterConstPtr tempParameter(std::uint16_t id, Value value)
{
    PARI::ParameterPtr parameter(new PARI::CParameter(id));
    parameter->setTempValue(PARI::VariantPtr(new PARI::CVariant(value)));
    return PARI::ParameterConstPtr(parameter);
}

// A parameter of the id without any value.
inline PARI::ParameterConstPtr nullParameter(std::uint16_t id)
{
    return PARI::ParameterConstPtr(PARI::ParameterPtr(new PARI::CParameter(id)));
}

// Notes the change requests of the ids it registered for, as "<id>=<long value>".
class ChangeRequests : public partest::ChangeRequests {
public:
    explicit ChangeRequests(std::initializer_list<std::uint16_t> ids) : partest::ChangeRequests(ids) {}
    // The requests so far as "<id>=<value>" lines.
    std::vector<std::string> requests() const
    {
        return lines([](const PARI::ParameterConstPtr& parameter) {
            const PARI::VariantConstPtr value = parameter->getValue(PARI::CParameter::eTemporaryLayer, true);
            const std::string shown = value.isNull() || !value->isScalar() ? "?" : std::to_string(value->getLong());
            return std::to_string(parameter->getId()) + "=" + shown;
        });
    }
};

} // namespace uicutiltest
