#pragma once
// The construction values of the framework threads in use: name, priority (the machine's
// numbers), stack size (0 for the host default), event-queue size and whether the queue grows.
#include <cstdint>

struct FwThreadPreset {
    const char* name;
    std::int32_t priority;
    std::uint32_t stackSize;
    std::uint32_t queueSize;
    bool growableQueue;
};

inline constexpr FwThreadPreset kFwDefaultThreadPreset{nullptr, 0, 0, 100, true};
inline constexpr FwThreadPreset kFwMainThreadPreset{nullptr, 0, 0, 100, true};
inline constexpr FwThreadPreset kFwHandleCloserThreadPreset{"_omCloseHandle", 0, 0, 100, true};
inline constexpr FwThreadPreset kFwUiThreadPreset{"WinThread", 0, 0x8000, 500, true};
inline constexpr FwThreadPreset kFwTcpChannelThreadPreset{nullptr, 0, 0, 100, true};
