#include "sewing_controller/SWC/CSwcLMSUpdater.h"

#include "sewing_controller/SWC/SwcIdleStates.h"

namespace SWC {

CSwcLMSUpdater::CSwcLMSUpdater(FwThread* aThread)
    : FwReactive(aThread), TCSI::CObservableReactive("CSwcLMSUpdater"), myStates(std::make_unique<SwcIdleStates>())
{
    setRootState(&myStates->root);
    // Owned by its creator: a terminated statechart is not deleted by the framework.
    setDeleteOnTerminate(false);
}

CSwcLMSUpdater::~CSwcLMSUpdater()
{
    setRootState(nullptr);
}

CSwcLMSUpdater* CSwcLMSUpdater::ourInstance = nullptr;

} // namespace SWC
