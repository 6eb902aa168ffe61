/*
 * Passes the configuration and the controller on to the base class; the strategy's own behaviour
 * stands inline in its header.
 */
#include "sewing_controller/SWC/CSwcSewingWorkerDualLayerCoords.h"

namespace SWC {

CSwcSewingWorkerDualLayerCoords::CSwcSewingWorkerDualLayerCoords(CSwcConfiguration* aConfiguration,
                                                                 ISewingController* aController)
    : CSwcSewingWorker(aConfiguration, aController)
{
}

CSwcSewingWorkerDualLayerCoords::~CSwcSewingWorkerDualLayerCoords() = default;

} // namespace SWC
