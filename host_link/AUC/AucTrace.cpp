#include "host_link/AUC/AucTrace.h"

#include "framework/statecharts/FwOsServiceFactory.h"
#include "framework/statecharts/FwThread.h"
#include "host_link/AUCI/IAutomaticUpdateControllerMGR.h"
#include "messaging/TCSI/assertionFailed.h"

namespace AUC {

void traceLine(std::int32_t level, std::int32_t category, const char* text, const char* detail, const char* tail)
{
    if (!g_trace.isEnabled(level)) {
        return;
    }
    auto writer = g_trace.getWriter(level, category);
    writer->writeCString(text);
    if (detail != nullptr) {
        writer->writeCString(detail);
    }
    if (tail != nullptr) {
        writer->writeCString(tail);
    }
}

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
