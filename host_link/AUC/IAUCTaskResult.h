#pragma once
// How a task of the update package (saving or restoring the user settings, a task of a backup
// device) reports its end to whoever started it: exactly one call per run. The receiver turns the
// call into an event on its own queue. Thread: called on the task's thread.
#include <cstdint>

namespace AUC {

class IAUCTaskResult {
public:
    // Failure codes of the tasks.
    static constexpr std::int32_t eTR_InsufficientMemory = 0;
    static constexpr std::int32_t eTR_NoMemoryStick = 1;
    static constexpr std::int32_t eTR_InvalidFiles = 2;
    static constexpr std::int32_t eTR_Failed = 3;

    virtual ~IAUCTaskResult() = default;

    // The task failed with one of the codes above.
    virtual void onTaskFailed(std::int32_t code) = 0;
    // The task succeeded with a value (only the free-space task answers so, in bytes).
    virtual void onTaskSucceededWithValue(float value) = 0;
    virtual void onTaskSucceeded() = 0;

protected:
    IAUCTaskResult() = default;
    IAUCTaskResult(const IAUCTaskResult&) = default;
    IAUCTaskResult& operator=(const IAUCTaskResult&) = default;
};

} // namespace AUC
