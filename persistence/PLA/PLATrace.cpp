#include "persistence/PLA/PLATrace.h"

#include "messaging/EXMI/CKVD_DataError.h"
#include "messaging/EXMI/IExmMGR.h"

#include <atomic>

namespace PLA {

TCSI::CTraceObservable g_trace("PLA");

namespace {
std::atomic<DataErrorSink> g_dataErrorSink{nullptr};
} // namespace

void setDataErrorSink(DataErrorSink sink)
{
    g_dataErrorSink.store(sink);
}

void reportDataError(const std::string& message)
{
    constexpr std::int32_t kSeverity = 1;
    g_trace.line(TCSI::kTraceError, "", message);
    if (DataErrorSink sink = g_dataErrorSink.load()) {
        sink(EXMI::CKVD_DataError::kCode, kSeverity, message);
        return;
    }
    if (EXMI::IExmMGR* manager = SYMI::CManagerSingleton<EXMI::IExmMGR>::getInstance()) {
        manager->onException(new EXMI::CKVD_DataError(message, kSeverity));
    }
}

} // namespace PLA
