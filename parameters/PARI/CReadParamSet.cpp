#include "parameters/PARI/CReadParamSet.h"

namespace PARI {

CReadParamSet& CReadParamSet::operator=(const CReadParamSet& other)
{
    if (this != &other) {
        m_parameters = other.m_parameters;
    }
    return *this;
}

CReadParamSet::ParameterPtr CReadParamSet::getParameter(std::int16_t id) const
{
    auto found = m_parameters.find(id);
    return found != m_parameters.end() ? found->second : ParameterPtr();
}

void CReadParamSet::setParameter(const ParameterPtr& parameter)
{
    if (parameter.isNull()) {
        return;
    }
    m_parameters[parameter->getId()] = parameter;
}

} // namespace PARI
