#pragma once
// The view of a thread that the thread manager created for ordinary thread owners.
#include <cstdint>
#include <string>

class FwThread;

namespace THMI {

class IWorkingThread {
public:
    virtual ~IWorkingThread() = default;
    // The names of the thread's owners joined by "_".
    virtual std::string getName() const = 0;
    virtual std::uint32_t getOsThreadId() const = 0;
    // The operating-system priority the thread was given.
    virtual std::int32_t getPriority() const = 0;
    virtual FwThread* getThread() const = 0;
};

} // namespace THMI
