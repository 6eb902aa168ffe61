#pragma once
// The common interface of the thread-tension strategies: they hear of needle moves, the thread
// used per stitch and changes of the pattern's scaling, and shift or weight the thread-tension
// axis (or write the pattern's tension) from them. The interface's own operations do nothing.
// Thread: the sewing-controller manager's thread only. Owned by the coordinate distributor.
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "parameters/PARI/CParameter.h"

namespace PDU {
class CValueCorrection;
}

namespace SWC {

class CSwcConfiguration;

class ISwcThreadTensionStrategy : public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender {
public:
    // A null configuration is a programming error (assertion); not owned.
    explicit ISwcThreadTensionStrategy(CSwcConfiguration* aConfiguration);
    ~ISwcThreadTensionStrategy() override = default;
    ISwcThreadTensionStrategy(const ISwcThreadTensionStrategy&) = delete;
    ISwcThreadTensionStrategy& operator=(const ISwcThreadTensionStrategy&) = delete;

    // Millimetres: the needle's last commanded position and its new set-point.
    virtual void notifyNewNeedlePosition(float /*OldPosition*/, float /*NewPosition*/) {}
    // The stitch's thread consumption in millimetres.
    virtual void notifyNewThreadConsumption(float /*aMillimetres*/) {}
    // The changed scale or offset parameter, or an empty one after a change of strategy.
    virtual bool notifyScaleChanged(const PARI::ParameterConstPtr& /*aParameter*/) { return false; }
    virtual void recalculate() {}
    // Nothing calls it.
    virtual bool getCorrespondingThreadTensionValue(const double&, const double&, const double&) { return false; }

    // The two-key lookup in a table that holds row × 10 + column as its key: the first key's whole
    // part picks the rows, its fraction blends them, the second key runs along a row. False, and
    // aValue as it was, without a table.
    static bool getCorrespondingThreadTensionValue(const double& aKey1, const double& aKey2, double& aValue,
                                                   const PDU::CValueCorrection* aTable);

protected:
    CSwcConfiguration* myConfiguration;
};

} // namespace SWC
