// Fuzz target: the emulated serial devices, which take every byte the machine software writes to
// them as outside input. The first input byte picks the device (deviceNetwork builds its network;
// only the stitch-regulator foot exists so far, so every value picks it). The rest is a sequence
// of steps, each led by a control byte:
//   0x00-0x7F  write the next that-many bytes (fewer at the end of the input) as one write;
//   0x80-0x8F  read up to (low bits + 1) x 8 bytes into a buffer that outlives the read;
//   0x90-0x9F  let (low bits + 1) ticks of 10 ms pass (the foot's measurement stream);
//   0xA0-0xAF  set "Connected" to the low bit, "PositionX" and "PositionY" from the low bits;
//   0xB0-0xBF  close and open the point (drops a pending read, stops the stream);
//   others     skipped.
// The device must answer or ignore each write without reaching the assertion handler, and its
// reader must never hold more than its buffer.
#include "emulator/PFE/CExpressionNamespace.h"
#include "emulator/PFE/CUartOutputPoint.h"
#include "emulator/PFE/CZrlOutputPoint.h"
#include "fuzz/common/FuzzEnvironment.h"
#include "fuzz/common/FuzzFramework.h"
#include "fuzz/common/FuzzNamespace.h"
#include "fuzz/common/FuzzTarget.h"
#include "io/IOPI/points/IIOPointMGR.h"
#include "io/IOPI/points/IStreamReader.h"
#include "io/IOPI/points/IStreamWriter.h"
#include "io/IOPI/points/IUartDevice.h"
#include "io/IOPI/points/IUartDeviceCB.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace {

FwThread* g_thread = nullptr;

// A pending read fills this buffer later; it lives for the whole process.
std::array<char, 128> g_readBuffer{};

class CNoCallback : public IOPI::IUartDeviceCB {
public:
    void onStreamError(int) override {}
    void onDataReceived() override {}
    void onDataSent() override {}
};
CNoCallback g_callback;

using kvdfuzz::attribute;
using kvdfuzz::constant;
using kvdfuzz::node;

std::string inputItem(const std::string& key, const std::string& initial)
{
    return kvdfuzz::inputItem(key, "fuzz" + key, initial);
}

// The network of the device that the first byte picks, with the point registered as "device".
// A device added later gets a value of its own here.
std::string deviceNetwork(std::uint8_t /*device*/)
{
    const std::string point = attribute("PointId", "String", "device") + attribute("Description", "Text", "fuzz") +
                              attribute("RangeMin", "UnsignedInteger", "0") +
                              attribute("RangeMax", "UnsignedInteger", "255");
    const std::string foot =
        node("Device", "ZrlOutputPoint", point,
             constant("Behavior", "0") + inputItem("Connected", "1") + inputItem("PositionX", "0") +
                 inputItem("PositionY", "0") + constant("ResolutionX", "31.75") + constant("ResolutionY", "0.5"));
    return kvdfuzz::namespaceDocument(foot);
}

// Runs the steps against the device, on the calling thread (the machine component's).
void runSteps(PFE::CExpression& node, IOPI::IUartDevice& device, const std::uint8_t* data, std::size_t size)
{
    IOPI::IStreamWriter* writer = device.getStreamWriter();
    IOPI::IStreamReader* reader = device.getStreamReader();
    auto* uart = dynamic_cast<PFE::CUartOutputPoint::CStreamReader*>(reader);
    std::size_t at = 0;
    while (at < size) {
        const std::uint8_t control = data[at++];
        if (control < 0x80) {
            const std::size_t length = std::min<std::size_t>(control, size - at);
            writer->write(reinterpret_cast<const char*>(data + at), static_cast<std::uint32_t>(length));
            at += length;
        } else if (control < 0x90) {
            reader->read(g_readBuffer.data(), static_cast<std::uint32_t>(((control & 0x0F) + 1) * 8));
        } else if (control < 0xA0) {
            kvdfuzz::tick((control & 0x0F) + 1u);
            kvdfuzz::drain(g_thread);
        } else if (control < 0xB0) {
            kvdfuzz::setInput(node, "Connected", control & 1);
            kvdfuzz::setInput(node, "PositionX", ((control >> 1) & 3) * 0.37);
            kvdfuzz::setInput(node, "PositionY", -((control >> 3) & 1) * 1.1);
        } else if (control < 0xC0) {
            device.close();
            device.open();
        }
        if (uart != nullptr && uart->getBuffered() > PFE::CUartOutputPoint::kBufferSize) {
            kvdfuzz::reportFinding("the reader holds more than its buffer");
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    g_thread = kvdfuzz::startEmulator();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) {
        return 0;
    }
    // Each input starts from a program start: the feet's shared mode, address and read position.
    PFE::CZrlOutputPoint::resetSharedState();
    std::unique_ptr<PFE::CExpressionNamespace> expressions = kvdfuzz::loadNamespace(g_thread, deviceNetwork(data[0]));
    if (expressions == nullptr) {
        kvdfuzz::reportFinding("the device network does not prepare");
    }
    IOPI::IUartDevice* device = IOPI::IUartDevice::fromIOPoint(IOPI::IIOPointMGR::getInstance()->getIOPoint("device"));
    if (device == nullptr) {
        kvdfuzz::reportFinding("the device is not registered as a UART");
    }
    device->setCallback(&g_callback);
    runSteps(*expressions->getExpressions().at("Device"), *device, data + 1, size - 1);
    // No pending read may outlive the input.
    device->close();
    kvdfuzz::dropNamespace(g_thread, expressions);
    return 0;
}
