// Fuzz target: the emulated embroidery modules on their serial lines. Every byte that the machine
// writes to a module is outside input. The input drives one module of a small network, loaded
// afresh on the emulator's framework thread:
//   byte 0: bit 0 the module (0 the current generation, 1 the older one), bit 1 connected,
//           bit 2 EFControl, bit 3 free arm attached, bit 4 the main drive moving;
//   byte 1: the hoop type;
//   then operations, each an operation byte op:
//     op 0x00 ... 0x3E: a write of that many bytes that follow (fewer at the input's end);
//     op 0x3F: a write whose length (at most 4000) is in the next two bytes, most significant first;
//     op 0x40 ... 0x7F: (op & 0x0F) + 1 emulator ticks;
//     op 0x80 ... 0xBF: the hoop type becomes the next byte;
//     op 0xC0 ... 0xFF: bit 0 connected, bit 1 EFControl, bit 2 free arm; bit 3 closes the point.
// After each write and each tick the answers are read. The assertion handler must never be
// reached, and a module that is not connected must answer nothing.
#include "drives/UMSI/CMsgUMSDriveState.h"
#include "emulator/PFE/CExpressionNamespace.h"
#include "emulator/PFE/CMsgPFETick.h"
#include "fuzz/common/FuzzEnvironment.h"
#include "fuzz/common/FuzzFramework.h"
#include "fuzz/common/FuzzNamespace.h"
#include "fuzz/common/FuzzTarget.h"
#include "io/IOPI/points/IIOPointMGR.h"
#include "io/IOPI/points/IStreamReader.h"
#include "io/IOPI/points/IStreamWriter.h"
#include "io/IOPI/points/IUartDevice.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

namespace {

FwThread* g_thread = nullptr;
char g_answer[4096];

using kvdfuzz::attribute;

std::string module(const std::string& key, const std::string& type)
{
    return kvdfuzz::node(
        key, type,
        attribute("PointId", "String", key) + attribute("Description", "String", key) +
            attribute("RangeMin", "UnsignedInteger", "0") + attribute("RangeMax", "UnsignedInteger", "255"),
        kvdfuzz::inputItem("Connected", key + "Connected") + kvdfuzz::inputItem("EFControl", key + "EFControl") +
            kvdfuzz::inputItem("FreearmAttached", key + "Freearm") + kvdfuzz::inputItem("HoopType", key + "HoopType"));
}

// Both modules; the current generation ignores its "FreearmAttached".
const std::string& documentText()
{
    static const std::string text = kvdfuzz::namespaceDocument(module("uartJQV", "EmbroideryModuleJQVOutputPoint") +
                                                               module("uartKX", "EmbroideryModuleKXOutputPoint"));
    return text;
}

class Run {
public:
    Run(PFE::CExpressionNamespace& expressions, const std::string& key)
        : m_module(*expressions.getExpressions().at(key))
    {
        m_device = IOPI::IUartDevice::fromIOPoint(IOPI::IIOPointMGR::getInstance()->getIOPoint(key));
        if (m_device == nullptr) {
            kvdfuzz::reportFinding("the module " + key + " is not a serial device in the registry");
        }
    }

    void setInput(const char* name, double value)
    {
        if (!kvdfuzz::setInput(m_module, name, value)) {
            kvdfuzz::reportFinding(std::string("the module has no input ") + name);
        }
        if (std::string(name) == "Connected") {
            m_connected = value != 0.0;
        }
    }
    void setFlags(std::uint8_t flags)
    {
        setInput("Connected", (flags & 0x01) != 0 ? 1.0 : 0.0);
        setInput("EFControl", (flags & 0x02) != 0 ? 1.0 : 0.0);
        setInput("FreearmAttached", (flags & 0x04) != 0 ? 1.0 : 0.0);
    }
    void write(const std::uint8_t* data, std::uint32_t length)
    {
        m_device->getStreamWriter()->write(reinterpret_cast<const char*>(data), length);
        readAnswers("a write");
    }
    void ticks(int count)
    {
        for (int i = 0; i < count; ++i) {
            kvdfuzz::runOn(g_thread, [] { PFE::CMsgPFETick::CMsgPFETickSender().send(); });
            readAnswers("a tick");
        }
    }
    void close() { m_device->close(); }

private:
    void readAnswers(const char* after)
    {
        const std::uint32_t count = m_device->getStreamReader()->read(g_answer, sizeof g_answer);
        if (count > 0 && !m_connected) {
            kvdfuzz::reportFinding(std::string("a module that is not connected answered after ") + after,
                                   std::string(g_answer, count));
        }
    }

    PFE::CExpression& m_module;
    IOPI::IUartDevice* m_device = nullptr;
    bool m_connected = true;
};

void drive(Run& run, const std::uint8_t* data, std::size_t size)
{
    std::size_t at = 0;
    while (at < size) {
        const std::uint8_t op = data[at++];
        if (op < 0x3F) {
            const auto length = static_cast<std::uint32_t>(std::min<std::size_t>(op, size - at));
            run.write(data + at, length);
            at += length;
        } else if (op == 0x3F) {
            std::uint32_t length = 0;
            for (int i = 0; i < 2 && at < size; ++i) {
                length = length << 8 | data[at++];
            }
            length = std::min<std::uint32_t>(length, 4000);
            std::string bytes(length, '\0');
            for (std::uint32_t i = 0; i < length && at < size; ++i) {
                bytes[i] = static_cast<char>(data[at++]);
            }
            run.write(reinterpret_cast<const std::uint8_t*>(bytes.data()), length);
        } else if (op < 0x80) {
            run.ticks((op & 0x0F) + 1);
        } else if (op < 0xC0) {
            if (at < size) {
                run.setInput("HoopType", data[at++]);
            }
        } else {
            run.setFlags(op);
            if ((op & 0x08) != 0) {
                run.close();
            }
        }
    }
    // The replies still waiting fall due.
    run.ticks(12);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    g_thread = kvdfuzz::startEmulator();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2) {
        return 0;
    }
    const std::uint8_t setup = data[0];
    std::unique_ptr<PFE::CExpressionNamespace> expressions = kvdfuzz::loadNamespace(g_thread, documentText());
    if (expressions == nullptr) {
        kvdfuzz::reportFinding("the network of the two modules does not prepare");
    }
    kvdfuzz::runOn(g_thread,
                   [setup] { UMSI::CMsgUMSDriveState::CMsgUMSDriveStateSender().send((setup & 0x10) != 0 ? 1 : 0); });
    {
        Run run(*expressions, (setup & 0x01) != 0 ? "uartJQV" : "uartKX");
        run.setFlags(static_cast<std::uint8_t>(((setup >> 1) & 0x07)));
        run.setInput("HoopType", data[1]);
        drive(run, data + 2, size - 2);
    }
    kvdfuzz::dropNamespace(g_thread, expressions);
    return 0;
}
