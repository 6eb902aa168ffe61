#pragma once
// An ordered list of parameter callbacks, each kept once, as a parameter keeps its holders and a
// parameter set its observers. Thread: its owner's.
#include "parameters/PARI/CParameter.h"

#include <vector>

namespace PARI {

class CParameterCBList {
public:
    // Null is ignored; a callback is kept once, in order of registration.
    void add(CParameter::CParameterCB* callback);
    void remove(CParameter::CParameterCB* callback);
    bool contains(const CParameter::CParameterCB* callback) const;
    bool isEmpty() const { return m_callbacks.empty(); }
    // Calls onParameterChanged of every callback in order. A callback removed by an earlier one
    // during the walk is not called any more; one added during the walk is called next time.
    void notify(CParameter* parameter) const;

private:
    std::vector<CParameter::CParameterCB*> m_callbacks;
};

} // namespace PARI
