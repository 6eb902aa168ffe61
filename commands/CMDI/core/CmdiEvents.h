#pragma once
// The package's framework events. The pooled ones take their blocks from a fixed-block pool of
// their own, named after the event; the two outcome events are embedded in each callback's
// notifier and reused for every outcome, so that delivering an outcome allocates nothing.
#include "framework/MMU/PooledClass.h"
#include "framework/statecharts/FwEvent.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

namespace CMDI {

// To a command's runner: resolve the bound variables and run the command's action.
class evCMDIDoExecute : public FwEvent {
public:
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 7201;
    evCMDIDoExecute() : FwEvent(kId) {}
};

// To a callback's notifier: the command succeeded. Embedded, never freed by the thread.
class evCMDINotifySuccessful : public FwEvent {
public:
    static constexpr std::int32_t kId = 7202;
    evCMDINotifySuccessful() : FwEvent(kId) { setDeleteAfterConsume(false); }
};

// To a callback's notifier: the command failed. Embedded, never freed by the thread.
class evCMDINotifyFailed : public FwEvent {
public:
    static constexpr std::int32_t kId = 7203;
    evCMDINotifyFailed() : FwEvent(kId) { setDeleteAfterConsume(false); }
};

// To a command's runner: start the command's time-out.
class evCMDIWaitForTimeout : public FwEvent {
public:
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 7204;
    explicit evCMDIWaitForTimeout(std::int32_t ms) : FwEvent(kId), m_ms(ms) {}
    std::int32_t getMs() const { return m_ms; }

private:
    std::int32_t m_ms;
};

// To a command's runner: the pending time-out is no longer wanted.
class evCMDICancelTimeout : public FwEvent {
public:
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 7205;
    evCMDICancelTimeout() : FwEvent(kId) {}
};

// To a script executer: end the executer.
class evCMDITerminate : public FwEvent {
public:
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 7206;
    evCMDITerminate() : FwEvent(kId) {}
};

// To a script executer: set a variable of the running script, or abort it ("$abort").
class evCMDISetSessionVariable : public FwEvent {
public:
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 7207;
    evCMDISetSessionVariable(std::string name, double value) : FwEvent(kId), m_name(std::move(name)), m_value(value) {}
    const std::string& getName() const { return m_name; }
    double getValue() const { return m_value; }

private:
    std::string m_name;
    double m_value;
};

// To an item of a command lock: the lock has come to the item.
class evCMDILock : public FwEvent {
public:
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 7208;
    evCMDILock() : FwEvent(kId) {}
};

} // namespace CMDI
