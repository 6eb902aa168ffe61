#pragma once
// The base of the emulated IIC devices: a node of the network and an IIC device that the machine
// software finds by name under the node's "PointId". The derived device gives the type name, its
// size and the transfers (getSize, readAsync, writeAsync); the base only names and registers it.
// Thread: the node on the emulator's; the transfers as the derived device says. Owned by the
// parent's map.
#include "emulator/PFE/CExpression.h"
#include "emulator/PFE/CIOPoint.h"
#include "io/IOPI/points/IIicDevice.h"

namespace PFE {

class CIicDeviceOutputPoint : public IOPI::IIicDevice, public CExpression {
public:
    // CExpression. The helper's "PointId" and "Description".
    void resolveInputs() override;
    bool registerPoints() override;
    // The point has no value of its own.
    double compute() override { return 0.0; }

    // IOPI::IIOPoint: the helper's.
    bool close() override { return m_helper.close(); }
    bool open() override { return m_helper.open(); }
    bool check() override { return m_helper.check(); }

    const CIOPoint& helper() const { return m_helper; }

protected:
    CIicDeviceOutputPoint() = default;

private:
    CIOPoint m_helper;
};

} // namespace PFE
