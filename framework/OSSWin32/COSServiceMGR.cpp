#include "framework/OSSWin32/COSServiceMGR.h"

#include "framework/OSSI/CountingAllocator.h"
#include "messaging/TCSI/assertionFailed.h"
#include "platform/PlatformTime.h"

#include <atomic>
#include <cstdint>
#include <mutex>

#include <sys/utsname.h>

namespace OSSWin32 {

namespace {

// One lock for every counter and ring of the process. A std::mutex needs no set-up and no
// tear-down, so the functions work for the whole life of the process (NOTE 1 in IOSServiceMGR.cpp).
std::mutex g_lock;

constexpr std::int64_t kMicrosecondsPerSecond = 1000000;
constexpr auto kFrequency = static_cast<std::int64_t>(platform::kPerformanceFrequency);

// Longest version text: the machine's buffer held 52 bytes with the terminating zero.
constexpr std::size_t kVersionTextLength = 51;

// Counter ticks to microseconds without overflowing for any uptime (see NOTE 1).
std::int64_t toMicroseconds(std::int64_t ticks)
{
    return ticks / kFrequency * kMicrosecondsPerSecond + ticks % kFrequency * kMicrosecondsPerSecond / kFrequency;
}

std::int32_t interlockedIncrement(std::int32_t* value)
{
    return ++std::atomic_ref<std::int32_t>(*value);
}

std::int32_t interlockedDecrement(std::int32_t* value)
{
    return --std::atomic_ref<std::int32_t>(*value);
}

// Atomic, so that a holder may read a count (CRefCounted::getRefCount) while others change it.
std::uint16_t incrementCounter(std::uint16_t* counter)
{
    return ++std::atomic_ref<std::uint16_t>(*counter);
}

std::uint16_t decrementCounter(std::uint16_t* counter)
{
    return --std::atomic_ref<std::uint16_t>(*counter);
}

std::uint16_t ringBufferGet(std::uint16_t* values, std::uint16_t& readIndex, const std::uint16_t& writeIndex,
                            std::uint16_t size)
{
    std::lock_guard lock(g_lock);
    TCSI_ASSERT_AT(readIndex < size, 179);
    if (readIndex == writeIndex) {
        return 0xFFFF;
    }
    std::uint16_t value = values[readIndex];
    readIndex = static_cast<std::uint16_t>(readIndex + 1 == size ? 0 : readIndex + 1);
    return value;
}

bool ringBufferPut(std::uint16_t* values, std::uint16_t& writeIndex, const std::uint16_t& readIndex,
                   std::uint16_t value, std::uint16_t size)
{
    std::lock_guard lock(g_lock);
    TCSI_ASSERT_AT(writeIndex < size, 218);
    values[writeIndex] = value;
    writeIndex = static_cast<std::uint16_t>(writeIndex + 1 == size ? 0 : writeIndex + 1);
    return writeIndex != readIndex;
}

void getTimeStamp(std::int64_t& stamp)
{
    stamp = static_cast<std::int64_t>(platform::performanceCounter());
}

void getCurrentTime(OSSI::TimeValue& time)
{
    std::int64_t ticks = 0;
    getTimeStamp(ticks);
    time.seconds = static_cast<std::int32_t>(ticks / kFrequency);
    time.microseconds = static_cast<std::int32_t>(ticks % kFrequency * kMicrosecondsPerSecond / kFrequency);
}

std::int64_t getElapsedMicroseconds(std::int64_t start, std::int64_t end)
{
    return toMicroseconds(end) - toMicroseconds(start);
}

void getTimeDifference(const OSSI::TimeValue& first, const OSSI::TimeValue& second, OSSI::TimeValue& result)
{
    // In 64-bit integers: exact, and the quotient truncates towards zero like the machine's
    // conversion from floating point did.
    std::int64_t difference = (second.seconds * kMicrosecondsPerSecond + second.microseconds) -
                              (first.seconds * kMicrosecondsPerSecond + first.microseconds);
    std::int64_t seconds = difference / kMicrosecondsPerSecond;
    result.seconds = static_cast<std::int32_t>(seconds);
    result.microseconds = static_cast<std::int32_t>(difference - seconds * kMicrosecondsPerSecond);
}

OSSI::ServiceFunctions hostFunctions()
{
    OSSI::ServiceFunctions functions;
    functions.interlockedIncrement = interlockedIncrement;
    functions.interlockedDecrement = interlockedDecrement;
    functions.incrementCounter = incrementCounter;
    functions.decrementCounter = decrementCounter;
    functions.ringBufferGet = ringBufferGet;
    functions.ringBufferPut = ringBufferPut;
    functions.getCurrentTime = getCurrentTime;
    functions.getTimeStamp = getTimeStamp;
    functions.getElapsedMicroseconds = getElapsedMicroseconds;
    functions.getTimeDifference = getTimeDifference;
    return functions;
}

} // namespace

COSServiceMGR::COSServiceMGR() : OSSI::IOSServiceMGR(hostFunctions()) {}

const char* COSServiceMGR::getName() const
{
    return "???";
}

void COSServiceMGR::getMemoryInfo(std::uint32_t& limit, std::uint32_t& used) const
{
    limit = OSSI::kMemoryLimit;
    used = OSSI::getAllocatedBytes();
}

void COSServiceMGR::getOSVersionText(std::string& text) const
{
    // See NOTE 2.
    utsname host{};
    if (uname(&host) != 0) {
        text = "Unknown operating system";
        return;
    }
    text = std::string(host.sysname) + " " + host.release;
    if (text.size() > kVersionTextLength) {
        text.resize(kVersionTextLength);
    }
}

// The host services keep no abort or fatal-error handler: the assertion handler and the exception
// manager end the process themselves.
void COSServiceMGR::registerAbortHandler(AbortHandler) {}
void COSServiceMGR::registerHandler(Handler) {}
// Thread names are the thread manager's business; the host's debugger names are not needed.
void COSServiceMGR::setThreadName(std::uint32_t, const char*) {}

} // namespace OSSWin32

// NOTE 1: Converting ticks with ticks x 1000000 / frequency overflows 64 bits once the counter
// passes 2^63 / 10^6 ticks, which a microsecond counter since boot reaches after some 107 days.
// Splitting the ticks into whole seconds and the remainder gives the same integer result without
// the overflow.
//
// NOTE 2: The machine formatted "M$ Windows <major>.<minor, two digits> Build <build>" from the
// Windows version record. A Linux kernel release ("6.1.0-18-amd64") has no build number and its
// minor number is not two-digit padded, so squeezing it into that shape would only mislead; the
// text is the system name and kernel release as uname reports them, cut to the machine's length.
