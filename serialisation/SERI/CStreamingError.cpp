#include "serialisation/SERI/CStreamingError.h"

#include "messaging/TCSI/assertionFailed.h"
#include "serialisation/SERI/SeriTrace.h"

#include <atomic>

namespace SERI {

namespace {

std::atomic<CStreamingError::Handler> g_badFormatHandler{nullptr};
std::atomic<CStreamingError::Handler> g_readWriteHandler{nullptr};

void report(CStreamingError::Handler handler, const char* kind, std::int32_t position, const char* context)
{
    if (handler != nullptr) {
        handler(position, context);
        return;
    }
    // Without a context the line starts with the kind (a null text is left out).
    g_trace.line(TCSI::kTraceWarning, context, context != nullptr ? " : " : nullptr, kind,
                 " Error during streaming at position ", position);
}

} // namespace

void CStreamingError::reportBadFormat(std::int32_t position, const char* context)
{
    report(g_badFormatHandler.load(), "BadFormat", position, context);
}

void CStreamingError::reportReadWriteError(std::int32_t position, const char* context)
{
    report(g_readWriteHandler.load(), "ReadWrite", position, context);
}

// The lines of the checks are those under which the machine reports them.
void CStreamingError::setBadFormatHandler(Handler handler)
{
    TCSI_ASSERT_AT(g_badFormatHandler.load() == nullptr, 93);
    TCSI_ASSERT_AT(handler != nullptr, 96);
    g_badFormatHandler.store(handler);
}

void CStreamingError::setReadWriteHandler(Handler handler)
{
    TCSI_ASSERT_AT(g_readWriteHandler.load() == nullptr, 104);
    TCSI_ASSERT_AT(handler != nullptr, 107);
    g_readWriteHandler.store(handler);
}

} // namespace SERI
