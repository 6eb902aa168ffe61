#pragma once
// Shared by the stitch-pattern model's tests: a leaf operand of a fixed double, a factory that
// creates it and the operations by type name, streaming helpers for the XMLENV form, and the
// console trace on standard error, so that a death test can match the text traced before the
// program stops.
#include "messaging/TCS/CConsoleTraceController.h"
#include "messaging/TCSI/CStdOutWriter.h"
#include "messaging/TCSI/ITraceController.h"
#include "serialisation/SERI/CObj2XMLENVStreamer.h"
#include "serialisation/SERI/CSimpleAttribute.h"
#include "serialisation/SERI/CStringBufferReader.h"
#include "serialisation/SERI/CStringBufferWriter.h"
#include "serialisation/SERI/CXMLENV2ObjStreamer.h"
#include "serialisation/SERI/ISerContext.h"
#include "stitch_processor/USP/CConditionalOperation.h"
#include "stitch_processor/USP/CControlLink.h"
#include "stitch_processor/USP/CMachineControlLink.h"
#include "stitch_processor/USP/CSumOperation.h"
#include "stitch_processor/USP/IOperand.h"
#include "stitch_processor/USP/IOperandFactory.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace usptest {

// A leaf of a fixed value, streamed as "FixedValue" with the attribute "Value". Counts its
// live objects, so that a test sees what a read dropped being freed.
class CFixedValue : public USP::IOperand {
public:
    explicit CFixedValue(double value = 0.0) : m_value(value) { ++liveCount(); }
    ~CFixedValue() override { --liveCount(); }

    const char* getName() const override { return "FixedValue"; }
    void serialize(SERI::ISerContext& context) override
    {
        SERI::CSimpleAttribute<double> value("Value", &m_value, true);
        context.addSimple(value);
    }
    bool canAcceptOperandType(std::int32_t) const override { return false; }
    std::int32_t getAllowedOperandCount() const override { return 0; }
    std::int32_t getOperandType() const override { return eConstantOperation; }
    bool getValue(double* destination) override
    {
        if (destination == nullptr) {
            return false;
        }
        *destination = m_value;
        return true;
    }
    bool isValid() const override { return true; }
    USP::OperandPtr makeDeepCopy() const override { return USP::OperandPtr(new CFixedValue(m_value)); }

    static int& liveCount()
    {
        static int count = 0;
        return count;
    }

private:
    double m_value;
};

inline USP::OperandPtr fixed(double value)
{
    return USP::OperandPtr(new CFixedValue(value));
}

// A leaf that never gives a value.
class CNoValue : public CFixedValue {
public:
    bool getValue(double*) override { return false; }
};

// Creates the fixed leaf, the sum, the conditional and the two control links by type name.
class CTestOperandFactory : public USP::IOperandFactory {
public:
    std::unique_ptr<SERI::IComplexType> create(const char* typeName) override
    {
        std::unique_ptr<USP::IOperand> operand;
        if (std::strcmp(typeName, "FixedValue") == 0) {
            operand = std::make_unique<CFixedValue>();
        } else if (std::strcmp(typeName, "SumOperation") == 0) {
            operand = std::make_unique<USP::CSumOperation>();
        } else if (std::strcmp(typeName, "ConditionalOperation") == 0) {
            operand = std::make_unique<USP::CConditionalOperation>();
        } else if (std::strcmp(typeName, "ControlOperation") == 0) {
            operand = std::make_unique<USP::CControlLink>();
        } else if (std::strcmp(typeName, "MachineControlOperation") == 0) {
            operand = std::make_unique<USP::CMachineControlLink>();
        } else {
            return nullptr;
        }
        operand->setOperandFactory(this);
        return operand;
    }
};

// The object as an XMLENV document, between the lines of the document's root element.
inline std::string writeXmlenv(SERI::IComplexType& object)
{
    std::string text;
    SERI::CStringBufferWriter writer(text);
    const std::string open = "<root>\r\n";
    const std::string close = "</root>\r\n";
    writer.writeBytes(reinterpret_cast<const std::uint8_t*>(open.data()), static_cast<std::int32_t>(open.size()));
    {
        SERI::CObj2XMLENVStreamer streamer(&writer, nullptr);
        streamer.streamComplexType(object);
    }
    writer.writeBytes(reinterpret_cast<const std::uint8_t*>(close.data()), static_cast<std::int32_t>(close.size()));
    return text;
}

// Reads the document into the object; answers the streamer's status.
inline std::int32_t readXmlenv(const std::string& text, SERI::IComplexType& object)
{
    SERI::CStringBufferReader reader(text.c_str(), static_cast<std::int32_t>(text.size()));
    SERI::CXMLENV2ObjStreamer streamer(&reader, nullptr);
    streamer.streamComplexType(object);
    return streamer.getStatus();
}

// While it lives, every enabled trace record goes to standard error as a console line.
class TraceOnStderr final : public TCSI::CStdOutWriter::ISink {
public:
    TraceOnStderr() : m_previousSink(TCSI::CStdOutWriter::setSink(this)), m_previous(TCSI::getTraceController())
    {
        TCSI::setTraceController(&m_console);
    }
    ~TraceOnStderr()
    {
        TCSI::setTraceController(m_previous);
        TCSI::CStdOutWriter::setSink(m_previousSink);
    }
    TraceOnStderr(const TraceOnStderr&) = delete;
    TraceOnStderr& operator=(const TraceOnStderr&) = delete;

    void write(const char* data, std::size_t length) override
    {
        std::fwrite(data, 1, length, stderr);
        std::fflush(stderr);
    }

private:
    TCSI::CStdOutWriter::ISink* m_previousSink;
    TCSI::ITraceController* m_previous;
    TCS::CConsoleTraceController m_console;
};

// Runs the call with the trace on standard error: for the statements of death tests.
template <class Call>
void traceOnStderr(Call call)
{
    TraceOnStderr trace;
    call();
}

} // namespace usptest
