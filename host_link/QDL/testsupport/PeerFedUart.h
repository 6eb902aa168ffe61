#pragma once
// A UART whose far end is a test or a fuzzer: the peer feeds bytes, and a read completes once
// enough are there, with exactly the count asked, then or when the bytes come; a write completes at
// once and goes nowhere. Closing drops the bytes fed and the read under way. The buffer and the
// read under way are under the lock; the callbacks run outside it, on the caller's thread.
#include "io/IOPI/points/IStreamReader.h"
#include "io/IOPI/points/IStreamWriter.h"
#include "io/IOPI/points/IUartDevice.h"
#include "io/IOPI/points/IUartDeviceCB.h"

#include <atomic>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <string>

namespace qdltest {

class PeerFedUart : public IOPI::IUartDevice, public IOPI::IStreamReader, public IOPI::IStreamWriter {
public:
    bool close() override
    {
        std::lock_guard lock(m_mutex);
        m_buffer.clear();
        m_target = nullptr;
        return true;
    }
    bool open() override { return true; }
    bool check() override { return true; }
    std::uint32_t getRangeMax() override { return 255; }
    std::uint32_t getRangeMin() override { return 0; }
    IOPI::IStreamReader* getStreamReader() override { return this; }
    IOPI::IStreamWriter* getStreamWriter() override { return this; }
    bool setCallback(IOPI::IUartDeviceCB* callback) override
    {
        m_callback.store(callback);
        return true;
    }
    bool configure(const CUartSettings&) override { return true; }
    int getAvailable() override { return 0; }
    bool start() override { return true; }
    void reservedSetting(int, int) override {}

    std::uint32_t write(const char*, std::uint32_t length) override
    {
        notifySent();
        return length;
    }
    std::uint32_t read(char* buffer, std::uint32_t length) override
    {
        {
            std::lock_guard lock(m_mutex);
            m_target = buffer;
            m_length = length;
        }
        return complete() ? length : 0;
    }

    // The peer's side.
    void feed(const char* bytes, std::size_t count)
    {
        {
            std::lock_guard lock(m_mutex);
            m_buffer.append(bytes, count);
        }
        complete();
    }
    // The count of the read under way, 0 without one.
    std::uint32_t waitingRead()
    {
        std::lock_guard lock(m_mutex);
        return m_target != nullptr ? m_length : 0;
    }
    bool hasCallback() const { return m_callback.load() != nullptr; }

protected:
    IOPI::IUartDeviceCB* callback() const { return m_callback.load(); }
    void notifySent()
    {
        if (IOPI::IUartDeviceCB* receiver = m_callback.load()) receiver->onDataSent();
    }

    std::mutex m_mutex;

private:
    bool complete()
    {
        {
            std::lock_guard lock(m_mutex);
            if (m_target == nullptr || m_buffer.size() < m_length) return false;
            std::memcpy(m_target, m_buffer.data(), m_length);
            m_buffer.erase(0, m_length);
            m_target = nullptr;
        }
        if (IOPI::IUartDeviceCB* receiver = m_callback.load()) receiver->onDataReceived();
        return true;
    }

    std::string m_buffer;
    char* m_target = nullptr;
    std::uint32_t m_length = 0;
    std::atomic<IOPI::IUartDeviceCB*> m_callback{nullptr};
};

} // namespace qdltest
