#pragma once
// Package-internal: what the basic emulated numeric points share. Such a point is at once an IO
// point of one interface kind and a node of the network: close, open and check go to its helper,
// the range comes from the helper's "RangeMin" and "RangeMax", the helper reads its attributes
// before the node resolves its inputs, and the point registers itself before the walk goes on
// into its sub-expressions. Nothing outside PFE includes this header.
#include "emulator/PFE/CIOPoint.h"

#include <cstdint>

namespace PFE {

template <class Interface, class ExpressionBase>
class CEmulatedPoint : public Interface, public ExpressionBase {
public:
    bool close() override { return m_point.close(); }
    bool open() override { return m_point.open(); }
    bool check() override { return m_point.check(); }
    std::uint32_t getRangeMax() override { return m_point.getRangeMax(); }
    std::uint32_t getRangeMin() override { return m_point.getRangeMin(); }

    void resolveInputs() override
    {
        m_point.readAttributes(*this);
        ExpressionBase::resolveInputs();
    }
    bool registerPoints() override
    {
        const bool registered = m_point.registerPoint(this, *this);
        return ExpressionBase::registerPoints() && registered;
    }

    const CNumericIOPoint& helper() const { return m_point; }

private:
    CNumericIOPoint m_point;
};

} // namespace PFE
