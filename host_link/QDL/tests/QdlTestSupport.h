#pragma once
// Helpers for the tests of the packet protocol: a UART that the test scripts from the peer's
// side, receivers that note the protocol's messages, and a booted system with a hand-driven tick
// whose "Receivers" thread runs the link (or the whole manager) and the notes.
#include "framework/SYM/tests/BootedSystem.h"
#include "framework/statecharts/FwManualTickTimerFactory.h"
#include "host_link/QDLI/CMsgQDLAppConnected.h"
#include "host_link/QDLI/CMsgQDLPackage.h"
#include "host_link/QDL/testsupport/PeerFedUart.h"
#include "io/IOPI/points/IIOPointMGR.h"
#include "io/IOPI/points/IStreamReader.h"
#include "io/IOPI/points/IStreamWriter.h"
#include "io/IOPI/points/IUartDevice.h"
#include "io/IOPI/points/IUartDeviceCB.h"
#include "io/IOPMgr/CIOPointMGR.h"
#include "messaging/MSGI/CMyTimerFactory.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <initializer_list>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace qdltest {

inline std::string bytesOf(std::initializer_list<int> values)
{
    std::string text;
    for (int value : values) text += static_cast<char>(value);
    return text;
}

// The bytes as "AA 00 01", for failure messages and comparisons.
inline std::string hexOf(const std::string& bytes)
{
    static const char* digits = "0123456789ABCDEF";
    std::string text;
    for (char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (!text.empty()) text += ' ';
        text += digits[byte >> 4];
        text += digits[byte & 15];
    }
    return text;
}

// A UART whose far end is the test: besides the peer's bytes, it records every write and
// completes it at once or when told, reports errors, and counts opens, closes and resets. Its own
// counts are under the same lock as the buffer; the callbacks run outside it, on the caller's
// thread.
class ScriptedUart : public PeerFedUart {
public:
    bool close() override
    {
        PeerFedUart::close();
        std::lock_guard lock(m_mutex);
        ++m_closes;
        return true;
    }
    bool open() override
    {
        std::lock_guard lock(m_mutex);
        ++m_opens;
        return true;
    }
    bool configure(const CUartSettings& settings) override
    {
        m_baudrate.store(settings.getBaudrate());
        return true;
    }
    bool isReady() override { return m_ready.load(); }
    bool resetDevice() override
    {
        ++m_resets;
        return true;
    }

    std::uint32_t write(const char* data, std::uint32_t length) override
    {
        bool complete = false;
        {
            std::lock_guard lock(m_mutex);
            m_writes.emplace_back(data, length);
            complete = m_autoComplete;
            if (!complete) ++m_unfinishedWrites;
        }
        if (complete) notifySent();
        return length;
    }

    // The peer's side.
    using PeerFedUart::feed;
    void feed(const std::string& bytes) { feed(bytes.data(), bytes.size()); }
    void error(int code)
    {
        if (IOPI::IUartDeviceCB* receiver = callback()) receiver->onStreamError(code);
    }
    void setAutoComplete(bool autoComplete)
    {
        std::lock_guard lock(m_mutex);
        m_autoComplete = autoComplete;
    }
    // Completes the writes held so far.
    void completeWrites()
    {
        int count = 0;
        {
            std::lock_guard lock(m_mutex);
            count = std::exchange(m_unfinishedWrites, 0);
        }
        for (int i = 0; i < count; ++i) notifySent();
    }
    void setReady(bool ready) { m_ready.store(ready); }

    std::vector<std::string> takeWrites()
    {
        std::lock_guard lock(m_mutex);
        return std::exchange(m_writes, {});
    }
    int opens()
    {
        std::lock_guard lock(m_mutex);
        return m_opens;
    }
    int closes()
    {
        std::lock_guard lock(m_mutex);
        return m_closes;
    }
    int resets() const { return m_resets.load(); }
    std::int32_t baudrate() const { return m_baudrate.load(); }

private:
    std::vector<std::string> m_writes;
    bool m_autoComplete = true;
    int m_unfinishedWrites = 0;
    int m_opens = 0;
    int m_closes = 0;
    std::atomic<int> m_resets{0};
    std::atomic<bool> m_ready{true};
    std::atomic<std::int32_t> m_baudrate{0};
};

// Notes every package and every application message, on the thread that builds it.
class QdlNotes : public QDLI::CMsgQDLPackage::CMsgQDLPackageReceiver,
                 public QDLI::CMsgQDLAppConnected::CMsgQDLAppConnectedReceiver {
public:
    void onMsgQDLPackage(QDLI::CMsgQDLPackage* message) override
    {
        MMU::CRcPtr<QDLI::CQDLPackage> package = message->getPackage();
        std::lock_guard lock(m_mutex);
        m_packages.push_back(package.isNull() ? std::string("<none>") : package->getBytes());
    }
    void onMsgQDLAppConnected(QDLI::CMsgQDLAppConnected* message) override
    {
        std::lock_guard lock(m_mutex);
        m_apps.push_back(message->getApp() + (message->isConnected() ? " connected" : " disconnected"));
    }
    std::vector<std::string> takePackages()
    {
        std::lock_guard lock(m_mutex);
        return std::exchange(m_packages, {});
    }
    // Only the packages with the destination address.
    std::vector<std::string> takePackagesTo(int destination)
    {
        std::vector<std::string> chosen;
        for (std::string& bytes : takePackages()) {
            if (bytes.size() >= 8 && bytes[6] * 128 + bytes[7] == destination) chosen.push_back(std::move(bytes));
        }
        return chosen;
    }
    std::vector<std::string> takeApps()
    {
        std::lock_guard lock(m_mutex);
        return std::exchange(m_apps, {});
    }

private:
    std::mutex m_mutex;
    std::vector<std::string> m_packages;
    std::vector<std::string> m_apps;
};

// A booted system with a hand-driven tick for the framework's timeouts and the message timers,
// the scripted UART registered as "uartPS2", and notes on the "Receivers" thread.
class QdlSystem : public symtest::BootedSystem {
protected:
    void bootQdl(const std::function<void()>& addManagers)
    {
        ASSERT_TRUE(MSGI::CMyTimerFactory::install(&ticks));
        IOPI::IIOPointMGR::setInstance(new IOPMgr::CIOPointMGR);
        if (registerUart) IOPI::IIOPointMGR::getInstance()->registerIOPoint("uartPS2", &uart);
        boot(addManagers);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(runOn(ownThread(), [this] { notes = std::make_unique<QdlNotes>(); }));
    }
    void TearDown() override
    {
        if (notes != nullptr) {
            EXPECT_TRUE(runOn(ownThread(), [this] { notes.reset(); }));
        }
        beforeShutDown();
        // The termination runs on the framework's time.
        std::atomic<bool> stopping{false};
        std::thread ticker([&] {
            while (!stopping.load()) {
                ticks.tick();
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
        shutDown();
        stopping.store(true);
        ticker.join();
        IOPI::IIOPointMGR::deleteInstance();
    }
    // Deletes what the test made on framework threads.
    virtual void beforeShutDown() {}

    // Lets the threads handle what is queued, including what that queues meanwhile.
    void settle(FwThread* thread)
    {
        for (int i = 0; i < 8; ++i) {
            ASSERT_TRUE(runOn(thread, [] {}));
            ASSERT_TRUE(runOn(ownThread(), [] {}));
        }
    }
    void tickMs(FwThread* thread, std::uint32_t ms)
    {
        for (std::uint32_t i = 0; i < ms / 10; ++i) {
            ticks.tick();
            settle(thread);
        }
    }

    FwManualTickTimerFactory ticks;
    ScriptedUart uart;
    bool registerUart = true;
    std::unique_ptr<QdlNotes> notes;
};

} // namespace qdltest
