#include "drives/UMS/CPositionController.h"

#include "drives/UMS/CBlockingController.h"
#include "messaging/TCSI/assertionFailed.h"

namespace UMS {

CPositionController::CPositionController(FwThread* thread)
    : m_blockingController(std::make_unique<CBlockingController>(thread))
{
    TCSI_ASSERT(thread != nullptr);
}

CPositionController::~CPositionController() = default;

void CPositionController::initialize()
{
    m_blockingController->startBehavior();
}

} // namespace UMS
