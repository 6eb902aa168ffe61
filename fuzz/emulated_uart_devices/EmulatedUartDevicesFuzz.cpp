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
#include "emulator/PFE/CInputExpression.h"
#include "emulator/PFE/CUartOutputPoint.h"
#include "emulator/PFE/CZrlOutputPoint.h"
#include "fuzz/common/FuzzEnvironment.h"
#include "fuzz/common/FuzzFramework.h"
#include "fuzz/common/FuzzTarget.h"
#include "io/IOPI/IIOPointMGR.h"
#include "io/IOPI/IStreamReader.h"
#include "io/IOPI/IStreamWriter.h"
#include "io/IOPI/IUartDevice.h"
#include "io/IOPI/IUartDeviceCB.h"
#include "io/IOPMgr/CIOPointMGR.h"
#include "messaging/MSGI/IMsgChannel.h"
#include "serialisation/SERI/CStringBufferReader.h"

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

std::string attribute(const std::string& name, const std::string& type, const std::string& value)
{
    return "<e><Key>" + name + "</Key><Value v=\"Attribute\"><Type>" + type + "</Type><Value>" + value +
           "</Value></Value></e>\r\n";
}

std::string node(const std::string& key, const std::string& type, const std::string& attributes,
                 const std::string& expressions = "")
{
    return "<e><Key>" + key + "</Key>\r\n<Value v=\"" + type + "\" ID=\"1\">\r\n<Attributes>\r\n" + attributes +
           "</Attributes>\r\n<Expressions>\r\n" + expressions + "</Expressions>\r\n</Value>\r\n</e>\r\n";
}

std::string constant(const std::string& key, const std::string& value)
{
    return node(key, "ConstantExpression", attribute("Value", "Float", value));
}

std::string inputItem(const std::string& key, const std::string& initial)
{
    return node(key, "FloatingInputItem",
                attribute("ItemId", "String", "fuzz" + key) + attribute("InitialValue", "Float", initial));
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
    return "<root>\r\n<ExpressionNamespace ID=\"1\">\r\n<Expressions>\r\n" + foot +
           "</Expressions>\r\n</ExpressionNamespace>\r\n</root>\r\n";
}

void setInput(PFE::CExpression& device, const char* name, double value)
{
    const auto& inputs = device.getSubExpressions();
    const auto found = inputs.find(name);
    if (found != inputs.end()) {
        if (auto* input = dynamic_cast<PFE::CInputExpression*>(found->second.get())) {
            input->setInputValue(value);
        }
    }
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
            setInput(node, "Connected", control & 1);
            setInput(node, "PositionX", ((control >> 1) & 3) * 0.37);
            setInput(node, "PositionY", -((control >> 3) & 1) * 1.1);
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
    kvdfuzz::installEnvironment();
    kvdfuzz::installMachineRoot();
    kvdfuzz::registerMachineClasses();
    kvdfuzz::startFramework();
    IOPI::IIOPointMGR::setInstance(new IOPMgr::CIOPointMGR);
    g_thread = kvdfuzz::makeWorkingThread("PFE");
    kvdfuzz::runOn(g_thread, [] { MSGI::IMsgChannel::releaseHeldMessages(); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) {
        return 0;
    }
    // Each input starts from a program start: the feet's shared mode, address and read position.
    PFE::CZrlOutputPoint::resetSharedState();
    const std::string text = deviceNetwork(data[0]);
    std::unique_ptr<PFE::CExpressionNamespace> expressions;
    bool prepared = false;
    kvdfuzz::runOn(g_thread, [&] {
        expressions = std::make_unique<PFE::CExpressionNamespace>();
        PFE::CExpressionNamespace::ReaderPtr reader(
            new SERI::CStringBufferReader(text.data(), static_cast<std::int32_t>(text.size())));
        prepared = expressions->load(reader, "fuzz") && expressions->prepare();
    });
    if (!prepared) {
        kvdfuzz::reportFinding("the device network does not prepare");
    } else {
        IOPI::IUartDevice* device = IOPI::IUartDevice::fromIOPoint(IOPI::IIOPointMGR::getInstance()->getIOPoint("device"));
        if (device == nullptr) {
            kvdfuzz::reportFinding("the device is not registered as a UART");
        } else {
            device->setCallback(&g_callback);
            runSteps(*expressions->getExpressions().at("Device"), *device, data + 1, size - 1);
            // No pending read may outlive the input.
            device->close();
        }
    }
    kvdfuzz::settle(g_thread);
    kvdfuzz::runOn(g_thread, [&] { expressions.reset(); });
    return 0;
}
