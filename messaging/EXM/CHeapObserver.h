#pragma once
// Publishes the process's heap usage as the monitor value "HeapUsageKB": used and total kilobytes
// and the used percentage, read from the operating-system services whenever the observables
// administrator asks. Registered with the administrator while it lives. Thread: its owner's;
// writeState runs on the monitor's thread. Owned by the exception manager.
#include "messaging/TCSI/IObservable.h"

#include <cstdint>
#include <string>

namespace EXM {

class CHeapObserver : public TCSI::IObservable {
public:
    // The id of the trace observable the value belongs to.
    explicit CHeapObserver(std::uint32_t ownerId);
    ~CHeapObserver() override;

    CHeapObserver(const CHeapObserver&) = delete;
    CHeapObserver& operator=(const CHeapObserver&) = delete;

    void writeState(BTI::ITypedWriter& writer) override;

    // "<used KB> / <total KB> (<percent> %)"; a total of 0 counts as 1.
    static std::string formatHeapUsage(std::uint32_t used, std::uint32_t total);

private:
    std::uint32_t m_ownerId;
};

} // namespace EXM
