#pragma once
// Support for the tests of the emulated embroidery modules: the machine's end of the serial line
// (writes a command, reads what the module has answered) and a fixture with the emulator's
// network, its tick and released messages, and the console traces captured.
#include "emulator/PFE/tests/PfeTestSupport.h"

#include "framework/testsupport/TraceCapture.h"
#include "io/IOPI/points/IIOPointMGR.h"
#include "io/IOPI/points/IStreamReader.h"
#include "io/IOPI/points/IStreamWriter.h"
#include "io/IOPI/points/IUartDevice.h"
#include "io/IOPI/points/IUartDeviceCB.h"
#include "messaging/MSGI/IMsgChannel.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>

namespace embtest {

// A string of bytes, zero bytes included.
inline std::string bytes(std::initializer_list<int> values)
{
    std::string result;
    for (int value : values) {
        result += static_cast<char>(value);
    }
    return result;
}

inline char xorOf(const std::string& data)
{
    char result = 0;
    for (char c : data) {
        result = static_cast<char>(result ^ c);
    }
    return result;
}

inline const std::string kAck = bytes({0x06});

// The machine's end of the line to a module point: its user callback, and a read buffer that
// lives as long as the line, so that a read left waiting never points to a buffer gone.
class Line : public IOPI::IUartDeviceCB {
public:
    explicit Line(const std::string& pointId)
    {
        IOPI::IIOPoint* point = IOPI::IIOPointMGR::getInstance()->getIOPoint(pointId);
        m_device = IOPI::IUartDevice::fromIOPoint(point);
        EXPECT_NE(m_device, nullptr) << pointId;
        if (m_device != nullptr) {
            m_device->setCallback(this);
        }
    }
    ~Line() override
    {
        if (m_device != nullptr) {
            m_device->setCallback(nullptr);
        }
    }

    void write(const std::string& command)
    {
        m_device->getStreamWriter()->write(command.data(), static_cast<std::uint32_t>(command.size()));
    }
    // Everything the module has answered and nobody read yet.
    std::string drain()
    {
        const std::uint32_t count = m_device->getStreamReader()->read(m_buffer, sizeof m_buffer);
        return std::string(m_buffer, count);
    }
    std::string exchange(const std::string& command)
    {
        write(command);
        return drain();
    }
    IOPI::IUartDevice& device() { return *m_device; }

    void onStreamError(int) override {}
    void onDataReceived() override { ++received; }
    void onDataSent() override { ++sent; }

    std::atomic<int> received{0};
    std::atomic<int> sent{0};

private:
    IOPI::IUartDevice* m_device = nullptr;
    char m_buffer[4096] = {};
};

class ModuleNetwork : public pfetest::Network {
protected:
    void SetUp() override
    {
        pfetest::Network::SetUp();
        ASSERT_TRUE(runOn(emulator, [] { MSGI::IMsgChannel::releaseHeldMessages(); }));
        m_traces = std::make_unique<kvdtest::TraceCapture>(kvdtest::TraceController::console);
    }
    void TearDown() override
    {
        m_traces.reset();
        pfetest::Network::TearDown();
    }
    void ticks(int count)
    {
        for (int i = 0; i < count; ++i) {
            tick();
        }
    }
    // The trace lines captured since the last call.
    std::string traces() { return m_traces->take(); }

private:
    std::unique_ptr<kvdtest::TraceCapture> m_traces;
};

} // namespace embtest
