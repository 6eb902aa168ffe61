#pragma once
// Turns one asynchronous persistence request into a blocking call: made on the caller's stack,
// handed to the request as its callback, then wait() returns once the answer came (also when it
// came before the wait), and isSuccess and getData tell the result. Destroy it only after the
// answer. Thread: one waiting thread and one answering thread; never wait on the storage
// handler's own thread, whose answer could then never come.
#include "persistence/PLAI/IReceiveDataCB.h"

#include <atomic>

class FwOsSemaphore;

namespace PLAI {

class CAccessSynch : public IReceiveDataCB {
public:
    // Pending: no data, status 0.
    CAccessSynch();
    ~CAccessSynch() override;
    CAccessSynch(const CAccessSynch&) = delete;
    CAccessSynch& operator=(const CAccessSynch&) = delete;

    // Keeps the value; success when it is not 0, else failure.
    void receiveData(std::uintptr_t value) override;
    void receiveStatus(std::uint32_t status) override;

    // Blocks without a time-out until the answer came.
    void wait();
    bool isSuccess() const { return m_status.load() == kStatusSuccess; }
    std::uintptr_t getData() const { return m_data.load(); }
    // 0 while pending, else the status of the answer.
    std::uint32_t getStatus() const { return m_status.load(); }

private:
    FwOsSemaphore* m_semaphore;
    std::atomic<std::uintptr_t> m_data{0};
    std::atomic<std::uint32_t> m_status{0};
};

} // namespace PLAI
