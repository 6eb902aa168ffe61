#include "host_link/AUC/AucTrace.h"

#include "framework/statecharts/FwOsServiceFactory.h"
#include "framework/statecharts/FwThread.h"
#include "host_link/AUCI/IAutomaticUpdateControllerMGR.h"
#include "messaging/TCSI/assertionFailed.h"

namespace AUC {

void assertOnPackageThread(const char* file, int line)
{
    auto* manager = SYMI::CManagerSingleton<AUCI::IAutomaticUpdateControllerMGR>::peekInstance();
    if (manager == nullptr || !manager->hasThread()) {
        return;
    }
    if (manager->getThread()->getOsThreadId() != FwOsServiceFactory::instance().getCurrentThreadId()) {
        TCSI::assertionFailed(file, line);
    }
}

} // namespace AUC
