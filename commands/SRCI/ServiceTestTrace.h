#pragma once
// What the service-test messages share; internal to SRCI: the record of a sent message, the
// serial number, " >>> ", the sender's name, ": " and the word its value stands for (category
// Default, level Info). A value outside the table, which a script or the message bus may send,
// is written as its number.
#include <cstddef>
#include <cstdint>

namespace MSGI {
class IMessage;
}

namespace TCSI {
class CTraceObservable;
}

namespace SRCI {

void traceServiceTestSent(TCSI::CTraceObservable& observable, const MSGI::IMessage& message, std::int32_t value,
                          const char* const* words, std::size_t wordCount);

template <std::size_t Count>
void traceServiceTestSent(TCSI::CTraceObservable& observable, const MSGI::IMessage& message, std::int32_t value,
                          const char* const (&words)[Count])
{
    traceServiceTestSent(observable, message, value, words, Count);
}

} // namespace SRCI
