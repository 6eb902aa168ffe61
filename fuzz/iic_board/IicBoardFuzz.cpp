// Fuzz target: the emulated board of the lower-thread sensor on the IIC bus, whose requests come
// from the machine software. The board is loaded in a network of its own, as the emulator loads
// it, and the input is a sequence of requests, each an operation byte, a length byte and the
// request's bytes (missing bytes are zeros): operation 0 an exchange of the bytes (length 0: a
// null buffer), 1 a status read into a buffer of the length, 2 a write of the bytes, 3 sets the
// raw counter to the next two bytes. Every buffer is exactly its length on the heap, so that a byte
// written beyond it is reported; every request must end with exactly one call of its client, and
// the assertion handler must never be reached.
#include "emulator/PFE/CInputExpression.h"
#include "fuzz/common/FuzzEnvironment.h"
#include "fuzz/common/FuzzNamespace.h"
#include "fuzz/common/FuzzTarget.h"
#include "io/IOPI/points/IIOPointMGR.h"
#include "io/IOPI/points/IIicDevice.h"
#include "io/IOPI/points/IStreamerClientCB.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

// More requests find nothing new: the board's state is a page table and a counter.
constexpr std::size_t kMaxInput = 4096;

FwThread* g_thread = nullptr;

using kvdfuzz::attribute;

std::string inputItem(const std::string& key)
{
    return kvdfuzz::inputItem(key, key);
}

const std::string kNamespace = kvdfuzz::namespaceDocument(
    kvdfuzz::node("Board", "KxAtmelOutputPoint",
                  attribute("PointId", "String", "IO_LowerThreadSensor") + attribute("Description", "Text", "board"),
                  inputItem("BobbinCaseCover") + inputItem("HookSwingPosition") + inputItem("LtoAbCounter") +
                      inputItem("LtoCSignal")));

// Counts the calls of each request's client.
class Client : public IOPI::IStreamerClientCB {
public:
    void onTransferFailed(int) override { ++calls; }
    void onReadComplete() override { ++calls; }
    void onWriteComplete() override { ++calls; }
    int calls = 0;
};

void run(PFE::CExpressionNamespace& expressions, const std::uint8_t* data, std::size_t size)
{
    IOPI::IIicDevice* board =
        IOPI::IIicDevice::fromIOPoint(IOPI::IIOPointMGR::getInstance()->getIOPoint("IO_LowerThreadSensor"));
    const PFE::CExpression& node = *expressions.getExpressions().at("Board");
    auto* counter = dynamic_cast<PFE::CInputExpression*>(node.getSubExpressions().at("LtoAbCounter").get());
    if (board == nullptr || counter == nullptr) {
        kvdfuzz::reportFinding("the board or its counter input is missing");
    }
    std::size_t at = 0;
    while (at + 2 <= size) {
        const std::uint8_t operation = data[at] % 4;
        const std::size_t length = data[at + 1];
        at += 2;
        std::vector<std::uint8_t> bytes(length, 0);
        for (std::size_t i = 0; i < length && at < size; ++i) {
            bytes[i] = data[at++];
        }
        Client client;
        const int size32 = static_cast<int>(length);
        switch (operation) {
        case 0:
            board->exchange(length == 0 ? nullptr : reinterpret_cast<char*>(bytes.data()), size32, &client);
            break;
        case 1:
            board->readAsync(0, length == 0 ? nullptr : bytes.data(), size32, &client);
            break;
        case 2:
            board->writeAsync(0, length == 0 ? nullptr : bytes.data(), size32, &client);
            break;
        default:
            counter->setInputValue(length == 0 ? 0.0 : bytes[0] | (length > 1 ? bytes[1] << 8 : 0));
            client.calls = 1;
            break;
        }
        if (client.calls != 1) {
            kvdfuzz::reportFinding("a request ended with " + std::to_string(client.calls) + " calls of its client");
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
    if (size > kMaxInput) {
        return 0;
    }
    std::unique_ptr<PFE::CExpressionNamespace> expressions = kvdfuzz::loadNamespace(g_thread, kNamespace);
    if (expressions == nullptr) {
        kvdfuzz::reportFinding("the board's network is refused");
    }
    // The machine's components call the board on threads of their own.
    run(*expressions, data, size);
    kvdfuzz::dropNamespace(g_thread, expressions);
    return 0;
}
