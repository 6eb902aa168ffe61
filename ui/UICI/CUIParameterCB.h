#pragma once
// What the parameter service hands a changed parameter to: one callback per parameter id. The
// owner is the service that delivers to the callback (not owned; null once the service has gone).
// Thread: the UI thread only.
#include "parameters/PARI/CParameter.h"

#include <cstdint>

namespace UICI {

class CUIParameters;

class CUIParameterCB {
public:
    virtual ~CUIParameterCB() = default;

    virtual std::uint16_t getParamId() const = 0;
    // The parameter's latest value as delivered (possibly empty).
    virtual void onParameterChanged(const PARI::ParameterConstPtr& parameter) = 0;

    CUIParameters* getOwner() const { return m_owner; }
    void setOwner(CUIParameters* owner) { m_owner = owner; }

protected:
    CUIParameterCB() = default;
    CUIParameterCB(const CUIParameterCB&) = delete;
    CUIParameterCB& operator=(const CUIParameterCB&) = delete;

private:
    CUIParameters* m_owner = nullptr;
};

} // namespace UICI
