#pragma once
// For tests: the power-down input. The test fires its interrupt from a thread of its own, as the
// emulator does from its thread, and chooses the answers of check, setInterruptCB and close.
#include "io/IOPI/points/IDigitalInput.h"
#include "io/IOPI/points/IInterruptCB.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <thread>

namespace pdotest {

class PowerDownInput : public IOPI::IDigitalInput {
public:
    bool close() override
    {
        ++closes;
        return closable;
    }
    bool open() override
    {
        ++opens;
        return true;
    }
    bool check() override { return checkable; }
    std::uint32_t getRangeMax() override { return 1; }
    std::uint32_t getRangeMin() override { return 0; }
    bool read(std::int32_t& value) override
    {
        value = 0;
        return true;
    }
    bool setInterruptCB(IOPI::IInterruptCB* callback) override
    {
        std::lock_guard lock(m_mutex);
        m_callback = callback;
        return registrable;
    }
    IOPI::IInterruptCB* interruptCB() const
    {
        std::lock_guard lock(m_mutex);
        return m_callback;
    }
    // The interrupt, on a thread of the input's own; false without a callback.
    bool fire()
    {
        bool fired = false;
        std::thread([&] {
            std::lock_guard lock(m_mutex);
            if (m_callback != nullptr) {
                m_callback->onInterrupt();
                fired = true;
            }
        }).join();
        return fired;
    }

    std::atomic<bool> checkable{true};
    std::atomic<bool> registrable{true};
    std::atomic<bool> closable{true};
    std::atomic<int> opens{0};
    std::atomic<int> closes{0};

private:
    mutable std::mutex m_mutex;
    IOPI::IInterruptCB* m_callback = nullptr;
};

} // namespace pdotest
