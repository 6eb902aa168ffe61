#pragma once
// An emulated speed measurement: the machine software reads the shaft speed in rpm that the
// network computed for this node (its input "Value"), as last computed, truncated toward zero to
// 32 bits, and the time of one revolution at that speed. Its interrupt callback is called after
// every propagation that changed the speed. Thread: read on any thread without the lock; the
// callback on the updating thread, under the expression lock (NOTE 1 of CExpression.h). Owned by
// the parent's map.
#include "emulator/PFE/CIOPoint.h"
#include "emulator/PFE/COutputExpression.h"
#include "io/IOPI/points/ISpeedMeasuring.h"

#include <cstdint>

namespace PFE {

class CSpeedMeasuringInputPoint : public COutputExpression, public IOPI::ISpeedMeasuring {
public:
    const char* getName() const override { return "SpeedMeasuringInputPoint"; }
    // "PointId" and "Description", then the input "Value".
    void resolveInputs() override;
    bool registerPoints() override;
    void onValueChanged(double value) override;

    bool close() override { return m_point.close(); }
    bool open() override { return m_point.open(); }
    bool check() override { return m_point.check(); }
    bool getSpeed(std::int32_t& speed) override;
    // Microseconds of one revolution; false, with 0, while the shaft stands.
    bool getPeriod(std::int32_t& periodUs) override;
    // Null clears it.
    bool setInterruptCB(IOPI::IInterruptCB* callback) override;
    // Nothing is counted between two readings: true.
    bool reset() override { return true; }

private:
    CIOPoint m_point;
    // Guarded by the expression lock.
    IOPI::IInterruptCB* m_interruptCB = nullptr;
};

} // namespace PFE
