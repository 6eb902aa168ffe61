#pragma once
// The stitch manager's second interface, the one the combination suppliers and the combination
// editors hold: the user callback, the securing and connecting stitches, and the loading and
// selection of a new combination. Thread: the sewing controller's. The slot order is fixed.
#include "stitch_processor/USP/elements/UspForward.h"

#include <cstdint>

namespace USPI {
class IUniversalSewingProcessorUserCB;
}

namespace USP {

class IStitchManager {
public:
    virtual ~IStitchManager() = default;

    // The user callback's combinationChanged.
    virtual void notifyCombinationChanged() = 0;
    // May be null.
    virtual USPI::IUniversalSewingProcessorUserCB* getItsIUniversalSewingProcessorUserCB() = 0;
    // Null while not loaded.
    virtual ElementPtr getSecuringData() = 0;
    virtual ElementPtr getPreparedConnectingStitch() = 0;
    // Keeps the pattern index as where sewing starts and, with a callback, selects the combination.
    virtual bool loadNewCombination(ElementPtr combination, USPI::IUniversalSewingProcessorUserCB* callback,
                                    std::int32_t patternIndex) = 0;
    virtual bool selectCombination(ElementPtr combination) = 0;
};

} // namespace USP
