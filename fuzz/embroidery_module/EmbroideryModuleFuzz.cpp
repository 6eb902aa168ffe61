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
#include "emulator/PFE/CInputExpression.h"
#include "emulator/PFE/CMsgPFETick.h"
#include "fuzz/common/FuzzEnvironment.h"
#include "fuzz/common/FuzzFramework.h"
#include "fuzz/common/FuzzTarget.h"
#include "io/IOPI/IIOPointMGR.h"
#include "io/IOPI/IStreamReader.h"
#include "io/IOPI/IStreamWriter.h"
#include "io/IOPI/IUartDevice.h"
#include "io/IOPMgr/CIOPointMGR.h"
#include "messaging/MSGI/IMsgChannel.h"
#include "serialisation/SERI/CStringBufferReader.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

namespace {

FwThread* g_thread = nullptr;
char g_answer[4096];

std::string item(const std::string& key, const std::string& itemId)
{
    return "<e><Key>" + key + "</Key>\r\n<Value v=\"FloatingInputItem\" ID=\"1\">\r\n<Attributes>\r\n"
           "<e><Key>ItemId</Key>\r\n<Value v=\"Attribute\">\r\n<Type>String</Type>\r\n<Value>" +
           itemId +
           "</Value>\r\n</Value>\r\n</e>\r\n"
           "<e><Key>InitialValue</Key>\r\n<Value v=\"Attribute\">\r\n<Type>Float</Type>\r\n<Value>0</Value>\r\n"
           "</Value>\r\n</e>\r\n</Attributes>\r\n<Expressions>\r\n</Expressions>\r\n</Value>\r\n</e>\r\n";
}

std::string attribute(const std::string& name, const std::string& type, const std::string& value)
{
    return "<e><Key>" + name + "</Key>\r\n<Value v=\"Attribute\">\r\n<Type>" + type + "</Type>\r\n<Value>" + value +
           "</Value>\r\n</Value>\r\n</e>\r\n";
}

std::string module(const std::string& key, const std::string& type)
{
    return "<e><Key>" + key + "</Key>\r\n<Value v=\"" + type + "\" ID=\"1\">\r\n<Attributes>\r\n" +
           attribute("PointId", "String", key) + attribute("Description", "String", key) +
           attribute("RangeMin", "UnsignedInteger", "0") + attribute("RangeMax", "UnsignedInteger", "255") +
           "</Attributes>\r\n<Expressions>\r\n" + item("Connected", key + "Connected") +
           item("EFControl", key + "EFControl") + item("FreearmAttached", key + "Freearm") +
           item("HoopType", key + "HoopType") + "</Expressions>\r\n</Value>\r\n</e>\r\n";
}

// Both modules; the current generation ignores its "FreearmAttached".
const std::string& documentText()
{
    static const std::string text = "<root>\r\n<ExpressionNamespace ID=\"1\">\r\n<Expressions>\r\n" +
                                     module("uartJQV", "EmbroideryModuleJQVOutputPoint") +
                                     module("uartKX", "EmbroideryModuleKXOutputPoint") +
                                     "</Expressions>\r\n</ExpressionNamespace>\r\n</root>\r\n";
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
        auto* input = dynamic_cast<PFE::CInputExpression*>(m_module.getSubExpressions().at(name).get());
        input->setInputValue(value);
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
    if (size < 2) {
        return 0;
    }
    const std::uint8_t setup = data[0];
    std::unique_ptr<PFE::CExpressionNamespace> expressions;
    bool prepared = false;
    kvdfuzz::runOn(g_thread, [&] {
        const std::string& text = documentText();
        expressions = std::make_unique<PFE::CExpressionNamespace>();
        PFE::CExpressionNamespace::ReaderPtr reader(
            new SERI::CStringBufferReader(text.data(), static_cast<std::int32_t>(text.size())));
        prepared = expressions->load(reader, "fuzz") && expressions->prepare();
        UMSI::CMsgUMSDriveState::CMsgUMSDriveStateSender().send((setup & 0x10) != 0 ? 1 : 0);
    });
    if (!prepared) {
        kvdfuzz::reportFinding("the network of the two modules does not prepare");
    }
    {
        Run run(*expressions, (setup & 0x01) != 0 ? "uartJQV" : "uartKX");
        run.setFlags(static_cast<std::uint8_t>(((setup >> 1) & 0x07)));
        run.setInput("HoopType", data[1]);
        drive(run, data + 2, size - 2);
    }
    kvdfuzz::settle(g_thread);
    kvdfuzz::runOn(g_thread, [&] { expressions.reset(); });
    return 0;
}
