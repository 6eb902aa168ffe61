/*
 * Writes the trace record of a sent service-test message, turning the value into a word where the
 * caller's table has one.
 */
#include "commands/SRCI/ServiceTestTrace.h"

#include "messaging/MSGI/CMsgTracer.h"
#include "messaging/TCSI/CTraceObservable.h"
#include "messaging/TCSI/TraceLevels.h"

#include <string>

namespace SRCI {

void traceServiceTestSent(TCSI::CTraceObservable& observable, const MSGI::IMessage& message, std::int32_t value,
                          const char* const* words, std::size_t wordCount)
{
    // Leaves before any string is built when nobody wants Info records.
    if (!observable.isEnabled(TCSI::kTraceInfo)) {
        return;
    }
    // With three words, 2 picks words[2]; 3 and -1 must not index the table and are written as
    // digits.
    const bool known = value >= 0 && static_cast<std::size_t>(value) < wordCount;
    MSGI::CMsgTracer::writeSentRecord(observable, message, TCSI::kCategoryDefault,
                                      known ? std::string(words[value]) : std::to_string(value));
}

} // namespace SRCI
