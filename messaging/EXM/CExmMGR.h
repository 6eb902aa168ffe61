#pragma once
// The exception manager, subsystem "EXM": every component reports its exceptions here. Each
// report is traced at the level its severity asks, a fatal one sends the system into its
// fatal-error state through the system manager, and the registration server hands every
// exception to the observers and errors to the bus. It also turns the memory pools', the heap's
// and the serial port's notices into exceptions. Thread: onException and the notices on any
// thread; life-cycle steps on its own working thread. Owned by its subsystem runner.
#include "framework/SYMI/CBasicSubSystemMGR.h"
#include "framework/statecharts/FwGuardedObject.h"
#include "messaging/EXM/CHeapObserver.h"
#include "messaging/EXMI/IExmMGR.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

namespace EXM {

class CRegistrationServer;

class CExmMGR : public SYMI::CBasicSubSystemMGR<EXMI::IExmMGR> {
public:
    // Installs the pool, heap and abort notices; only one manager at a time.
    CExmMGR();
    // Removes the notices, stops being the published manager and deletes the registration server.
    ~CExmMGR() override;

    void doCreateSubSystem() override;
    void doInitialize(Token token) override;
    bool doResolveRelations() override;
    void doTerminate() override;
    void onFatalError() override;

    bool isLowMemory() const override { return m_lowMemory; }
    void registerExceptionHandler(EXMI::IExceptionHandler* handler) override;
    void unregisterExceptionHandler(EXMI::IExceptionHandler* handler) override;
    void setFatalErrorCallback(EXMI::IFatalErrorCB* callback) override;
    void clearFatalErrorCallback() override;
    void onException(EXMI::IException* exception) override;

    // The registration server, null before the create step.
    CRegistrationServer* getRegistrationServer() const { return m_server.load(); }

    // The notices, on the reporting thread. Without a manager they only trace.
    // A pool crossed its low-water mark (either way).
    static void onPoolLow(const char* poolName, std::uint32_t freeBlocks);
    // A pool ran empty (the second argument is not used).
    static void onPoolEmpty(const char* poolName, std::uint32_t freeBlocks);
    // The end of a pool's low state: one Warning line with the count (no exception: nothing is
    // wrong any more).
    static void onPoolLowEnded(const char* poolName, std::uint32_t timesLow, std::uint32_t fewestFree);
    // The counting allocator's notice above its threshold: total bytes in use against the limit.
    static void onMemoryLimit(std::uint32_t limit, std::uint32_t total);
    // The serial port's buffer overflowed: an Error, reported as a serial-buffer-overflow
    // exception. The start-up puts it into slot 1 of the IO points' exception-handler registry,
    // through which the hardware-level code calls it.
    static void onSerialOverflow();
    // A fatal stop at a position on the named thread.
    static void onAbort(std::int32_t position, const char* threadName);

private:
    // Appends the text to the fatal-message list and tells the callback, when one is set.
    void addFatalMessage(const std::string& text);

    FwGuardedObject m_lock;
    CHeapObserver m_heapObserver;
    std::atomic<bool> m_lowMemory{false};
    std::atomic<CRegistrationServer*> m_server{nullptr};
    EXMI::IFatalErrorCB* m_fatalErrorCallback = nullptr;
    std::vector<std::string> m_fatalMessages;
};

} // namespace EXM
