#pragma once
// A read-only set of parameters by id. It shares its parameter objects: a copy of a set holds
// the same parameters, never copies of them. Thread: a set belongs to one thread at a time; the
// shared parameters are constant, so copies may be read on different threads.
#include "framework/MMU/CRcPtr.h"
#include "parameters/PARI/CParameter.h"

#include <cstdint>
#include <map>

namespace PARI {

class CReadParamSet {
public:
    using ParameterPtr = MMU::CRcPtr<const CParameter>;

    CReadParamSet() = default;
    CReadParamSet(const CReadParamSet& other) = default;
    // Replaces the content by the other set's parameters, sharing them.
    CReadParamSet& operator=(const CReadParamSet& other);

    // The parameter of that id, empty when the set holds none.
    ParameterPtr getParameter(std::int16_t id) const;
    // Puts the parameter into the set in place of one of the same id; an empty pointer is
    // ignored. Used by whoever builds a set.
    void setParameter(const ParameterPtr& parameter);
    std::size_t getCount() const { return m_parameters.size(); }

private:
    std::map<std::int16_t, ParameterPtr> m_parameters;
};

} // namespace PARI
