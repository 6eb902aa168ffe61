#pragma once
// The operating-system services: the singleton that installs the process-wide table of small
// functions behind the inline wrappers below (atomic counters, locked 16-bit counters, rings of
// 16-bit values, high-resolution time) and answers a few queries about the host.
// Thread: any. Created first by the start-up, owned through setInstance and deleteInstance.
#include "messaging/TCSI/assertionFailed.h"

#include <cstdint>
#include <string>

namespace OSSI {

// A time as whole seconds and the microseconds (0..999999) within the second. A difference of
// two times that runs backwards is negative in both fields.
struct TimeValue {
    std::int32_t microseconds = 0;
    std::int32_t seconds = 0;
};

// The functions behind the wrappers. An implementation of the services hands its table to the
// constructor of IOSServiceMGR; an entry left null makes its wrapper stop the program.
struct ServiceFunctions {
    std::int32_t (*interlockedIncrement)(std::int32_t* value) = nullptr;
    std::int32_t (*interlockedDecrement)(std::int32_t* value) = nullptr;
    std::uint16_t (*incrementCounter)(std::uint16_t* counter) = nullptr;
    std::uint16_t (*decrementCounter)(std::uint16_t* counter) = nullptr;
    std::uint16_t (*ringBufferGet)(std::uint16_t* values, std::uint16_t& readIndex, const std::uint16_t& writeIndex,
                                   std::uint16_t size) = nullptr;
    bool (*ringBufferPut)(std::uint16_t* values, std::uint16_t& writeIndex, const std::uint16_t& readIndex,
                          std::uint16_t value, std::uint16_t size) = nullptr;
    void (*getCurrentTime)(TimeValue& time) = nullptr;
    void (*getTimeStamp)(std::int64_t& stamp) = nullptr;
    std::int64_t (*getElapsedMicroseconds)(std::int64_t start, std::int64_t end) = nullptr;
    void (*getTimeDifference)(const TimeValue& first, const TimeValue& second, TimeValue& result) = nullptr;
};

namespace detail {
// Installed by the IOSServiceMGR constructor before other threads run; read by the wrappers.
extern ServiceFunctions g_serviceFunctions;
} // namespace detail

class IOSServiceMGR {
public:
    // A handler for a fatal stop: a number (line or position) and a text (source path or name).
    using AbortHandler = void (*)(std::int32_t number, const char* text);
    using Handler = void (*)();

    // The installed services; none installed is a fatal error.
    static IOSServiceMGR* instance();
    // Takes ownership. Null, or a second instance while one is installed, is a fatal error.
    static void setInstance(IOSServiceMGR* services);
    // Deletes the installed instance and forgets it; no effect when none is installed.
    static void deleteInstance();

    virtual ~IOSServiceMGR() = default;
    IOSServiceMGR(const IOSServiceMGR&) = delete;
    IOSServiceMGR& operator=(const IOSServiceMGR&) = delete;

    virtual const char* getName() const = 0;
    // limit: the memory the program may use, in bytes; used: the bytes allocated now.
    virtual void getMemoryInfo(std::uint32_t& limit, std::uint32_t& used) const = 0;
    // A one-line description of the host's operating system, at most 51 characters.
    virtual void getOSVersionText(std::string& text) const = 0;
    virtual void registerAbortHandler(AbortHandler handler) = 0;
    virtual void registerHandler(Handler handler) = 0;
    virtual void setThreadName(std::uint32_t osThreadId, const char* name) = 0;

protected:
    // Installs the functions process-wide. They stay installed after the instance is deleted,
    // so an implementation's functions must not depend on its object (see NOTE 1 in the .cpp).
    explicit IOSServiceMGR(const ServiceFunctions& functions);
};

// The wrappers. Each stops the program when its function is not installed; the lines are
// those under which the machine reports these checks.

// Atomic; returns the new value.
inline std::int32_t interlockedDecrement(std::int32_t* value)
{
    TCSI_ASSERT_AT(detail::g_serviceFunctions.interlockedDecrement != nullptr, 373);
    return detail::g_serviceFunctions.interlockedDecrement(value);
}

// Under the services' lock; returns the new value (wrapping at 0).
inline std::uint16_t decrementCounter(std::uint16_t* counter)
{
    TCSI_ASSERT_AT(detail::g_serviceFunctions.decrementCounter != nullptr, 381);
    return detail::g_serviceFunctions.decrementCounter(counter);
}

// Takes the value at readIndex and advances readIndex (wrapping at size); 0xFFFF when the ring is
// empty (readIndex == writeIndex). Under the services' lock, which ringBufferPut shares.
// readIndex outside 0..size-1 is a fatal error.
inline std::uint16_t ringBufferGet(std::uint16_t* values, std::uint16_t& readIndex, const std::uint16_t& writeIndex,
                                   std::uint16_t size)
{
    TCSI_ASSERT_AT(detail::g_serviceFunctions.ringBufferGet != nullptr, 388);
    return detail::g_serviceFunctions.ringBufferGet(values, readIndex, writeIndex, size);
}

// Atomic; returns the new value.
inline std::int32_t interlockedIncrement(std::int32_t* value)
{
    TCSI_ASSERT_AT(detail::g_serviceFunctions.interlockedIncrement != nullptr, 396);
    return detail::g_serviceFunctions.interlockedIncrement(value);
}

// Under the services' lock; returns the new value (wrapping at 0xFFFF).
inline std::uint16_t incrementCounter(std::uint16_t* counter)
{
    TCSI_ASSERT_AT(detail::g_serviceFunctions.incrementCounter != nullptr, 403);
    return detail::g_serviceFunctions.incrementCounter(counter);
}

// Stores value at writeIndex and advances writeIndex (wrapping at size). Never refuses: false
// tells that the ring is now full (writeIndex caught up with readIndex), which callers that size
// their rings right treat as a fatal error. writeIndex outside 0..size-1 is a fatal error.
inline bool ringBufferPut(std::uint16_t* values, std::uint16_t& writeIndex, const std::uint16_t& readIndex,
                          std::uint16_t value, std::uint16_t size)
{
    TCSI_ASSERT_AT(detail::g_serviceFunctions.ringBufferPut != nullptr, 410);
    return detail::g_serviceFunctions.ringBufferPut(values, writeIndex, readIndex, value, size);
}

// The high-resolution counter as seconds and microseconds.
inline void getCurrentTime(TimeValue& time)
{
    TCSI_ASSERT_AT(detail::g_serviceFunctions.getCurrentTime != nullptr, 424);
    detail::g_serviceFunctions.getCurrentTime(time);
}

// The raw high-resolution counter; compare stamps with getElapsedMicroseconds.
inline void getTimeStamp(std::int64_t& stamp)
{
    TCSI_ASSERT_AT(detail::g_serviceFunctions.getTimeStamp != nullptr, 431);
    detail::g_serviceFunctions.getTimeStamp(stamp);
}

// Microseconds from start to end; negative when end is earlier.
inline std::int64_t getElapsedMicroseconds(std::int64_t start, std::int64_t end)
{
    TCSI_ASSERT_AT(detail::g_serviceFunctions.getElapsedMicroseconds != nullptr, 456);
    return detail::g_serviceFunctions.getElapsedMicroseconds(start, end);
}

// result = second - first.
inline void getTimeDifference(const TimeValue& first, const TimeValue& second, TimeValue& result)
{
    TCSI_ASSERT_AT(detail::g_serviceFunctions.getTimeDifference != nullptr, 473);
    detail::g_serviceFunctions.getTimeDifference(first, second, result);
}

} // namespace OSSI
