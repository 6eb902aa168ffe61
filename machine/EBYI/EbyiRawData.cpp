#include "machine/EBYI/EbyiRawData.h"

#include "messaging/MSGI/CMsgTracer.h"
#include "messaging/TCSI/CTraceObservable.h"

#include <cstddef>
#include <cstdio>

namespace EBYI {

namespace {
// Bytes shown before the dump is cut.
constexpr std::size_t kEbyDumpedBytes = 34;
} // namespace

void traceRawDataSent(TCSI::CTraceObservable& observable, const MSGI::IMessage& message, const char* label,
                      const std::string& bytes, const std::string& tail)
{
    if (!observable.isEnabled(TCSI::kTraceInfo)) {
        return;
    }
    std::string text = label;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        char hex[8];
        std::snprintf(hex, sizeof(hex), "0x%02X ", static_cast<unsigned>(static_cast<unsigned char>(bytes[i])));
        text += hex;
        if (i + 1 == kEbyDumpedBytes) {
            // Cut after the 34th byte, whether or not more follow.
            text += " ..." + std::to_string(bytes.size()) + " ";
            break;
        }
    }
    text += tail;
    MSGI::CMsgTracer::writeSentRecord(observable, message, TCSI::kCategoryDefault, text);
}

} // namespace EBYI
