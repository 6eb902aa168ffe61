#pragma once
// Shared by the stitch-pattern model's tests: a leaf operand of a fixed double, a factory that
// creates it and the operations by type name, a recording parameter notifier, streaming helpers
// for the XMLENV, text and binary forms, and the console trace on standard error, so that a death
// test can match the text traced before the program stops.
#include "messaging/TCS/CConsoleTraceController.h"
#include "messaging/TCSI/CStdOutWriter.h"
#include "messaging/TCSI/ITraceController.h"
#include "serialisation/SERI/CBinaryBufferReader.h"
#include "serialisation/SERI/CBinaryBufferWriter.h"
#include "serialisation/SERI/CByteStream2Obj.h"
#include "serialisation/SERI/CObj2ByteStream.h"
#include "serialisation/SERI/CObj2StringStreamer.h"
#include "serialisation/SERI/CObj2XMLENVStreamer.h"
#include "serialisation/SERI/CString2ObjStreamer.h"
#include "serialisation/SERI/CSimpleAttribute.h"
#include "serialisation/SERI/CStringBufferReader.h"
#include "serialisation/SERI/CStringBufferWriter.h"
#include "serialisation/SERI/CXMLENV2ObjStreamer.h"
#include "serialisation/SERI/ISerContext.h"
#include "stitch_processor/USP/operands/CConditionalOperation.h"
#include "stitch_processor/USP/operands/CControlLink.h"
#include "stitch_processor/USP/elements/CElementFactory.h"
#include "stitch_processor/USP/operands/CMachineControlLink.h"
#include "stitch_processor/USP/operands/CSumOperation.h"
#include "stitch_processor/USP/operands/IOperand.h"
#include "stitch_processor/USP/operands/IOperandFactory.h"
#include "stitch_processor/USP/processor/IParameterNotifier.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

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

// The element factory for a test's lifetime, with the test operand factory: the creator of
// stored elements, parameter sets and operands.
class ElementFactoryScope {
public:
    ElementFactoryScope() : factory(USP::CElementFactory::getInstance()) { factory->setOperandFactory(&operands); }
    ~ElementFactoryScope() { USP::CElementFactory::destroyInstance(); }
    ElementFactoryScope(const ElementFactoryScope&) = delete;
    ElementFactoryScope& operator=(const ElementFactoryScope&) = delete;

    CTestOperandFactory operands;
    USP::CElementFactory* factory;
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

// Reads an import document (the object, then the objects its references name) into the object;
// answers the streamer's status and, when asked, how many references were read.
inline std::int32_t readImportDocument(const std::string& document, SERI::IComplexType& object,
                                       std::size_t* referenceCount = nullptr)
{
    SERI::IStreamer::ReferenceList references;
    SERI::CStringBufferReader typed(document.data(), static_cast<std::int32_t>(document.size()));
    SERI::CXMLENV2ObjStreamer reader(&typed, &references);
    reader.streamComplexType(object);
    reader.finishReferences();
    if (referenceCount != nullptr) {
        *referenceCount = references.size();
    }
    return reader.getStatus();
}

// The object in the text form.
inline std::string writeText(SERI::IComplexType& object)
{
    std::string text;
    SERI::CStringBufferWriter typed(text);
    SERI::CObj2StringStreamer writer(&typed, nullptr);
    writer.streamComplexType(object);
    EXPECT_EQ(writer.getStatus(), SERI::kStreamGood);
    typed.flush();
    return text;
}

inline std::int32_t readText(const std::string& text, SERI::IComplexType& object)
{
    SERI::CStringBufferReader typed(text.data(), static_cast<std::int32_t>(text.size()));
    SERI::CString2ObjStreamer reader(&typed, nullptr);
    reader.streamComplexType(object);
    return reader.getStatus();
}

// The object in the binary form.
inline std::string writeBytes(SERI::IComplexType& object)
{
    std::string data;
    SERI::CBinaryBufferWriter typed(data);
    SERI::CObj2ByteStream writer(&typed, nullptr);
    writer.streamComplexType(object);
    EXPECT_EQ(writer.getStatus(), SERI::kStreamGood);
    typed.flush();
    return data;
}

inline std::int32_t readBytes(const std::string& data, SERI::IComplexType& object)
{
    SERI::CBinaryBufferReader typed(data.data(), static_cast<std::int32_t>(data.size()));
    SERI::CByteStream2Obj reader(&typed, nullptr);
    reader.streamComplexType(object);
    return reader.getStatus();
}

// An operand class's fixed data: its type name, code, allowed operand count and description;
// a deep copy is of the same class.
struct OperandIdentity {
    USP::OperandPtr operation;
    const char* name;
    std::int32_t code;
    std::int32_t count;
    const char* description;
};

inline void expectIdentity(const OperandIdentity& c)
{
    SCOPED_TRACE(c.name);
    EXPECT_STREQ(c.operation->getName(), c.name);
    EXPECT_EQ(c.operation->getOperandType(), c.code);
    EXPECT_EQ(c.operation->getAllowedOperandCount(), c.count);
    EXPECT_EQ(c.operation->getDescription(), c.description);
    EXPECT_STREQ(c.operation->makeDeepCopy()->getName(), c.name);
}

// One of the three stored forms: its writer and its reader (which answers the status).
struct StreamForm {
    const char* name;
    std::function<std::string(SERI::IComplexType&)> write;
    std::function<std::int32_t(const std::string&, SERI::IComplexType&)> read;
};

inline const std::vector<StreamForm>& streamForms()
{
    static const std::vector<StreamForm> forms = {
        {"XMLENV", writeXmlenv, readXmlenv},
        {"text", writeText, readText},
        {"binary", writeBytes, readBytes},
    };
    return forms;
}

// Records what the elements publish: the operation, the parameter (null for a changed state
// output, whose id is kept) and the flags; the positions must be -1, -1, -1.
class CRecordingNotifier : public USP::IParameterNotifier {
public:
    struct Call {
        std::string operation;
        std::int32_t id;
        PARI::ParameterConstPtr parameter;
        bool notify;
        bool apply;
        bool unpositioned;
    };

    void notifyControlLinkValue(const PARI::ParameterConstPtr& parameter, bool notify, bool apply, std::int32_t pattern,
                                std::int32_t segment, std::int32_t action) override
    {
        record("value", parameter, notify, apply, pattern, segment, action);
    }
    void notifyControlLinkRange(const PARI::ParameterConstPtr& parameter, bool notify, bool apply, std::int32_t pattern,
                                std::int32_t segment, std::int32_t action) override
    {
        record("range", parameter, notify, apply, pattern, segment, action);
    }
    void notifyControlLinkValueWithMode(const PARI::ParameterConstPtr& parameter, bool notify, bool apply,
                                        std::int32_t pattern, std::int32_t segment, std::int32_t action,
                                        std::int32_t) override
    {
        record("value with mode", parameter, notify, apply, pattern, segment, action);
    }
    void notifyControlLinkParameter(const PARI::ParameterConstPtr& parameter, bool notify, bool apply,
                                    std::int32_t pattern, std::int32_t segment, std::int32_t action) override
    {
        record("link parameter", parameter, notify, apply, pattern, segment, action);
    }
    void notifyStateOutputParameter(const PARI::ParameterConstPtr& parameter, bool notify, bool apply,
                                    std::int32_t pattern, std::int32_t segment, std::int32_t action) override
    {
        record("state output", parameter, notify, apply, pattern, segment, action);
    }
    void notifyStateOutputChanged(std::int32_t parameterId) override
    {
        calls.push_back(Call{"state output changed", parameterId, PARI::ParameterConstPtr(), false, false, true});
    }

    std::vector<Call> calls;

private:
    void record(const char* operation, const PARI::ParameterConstPtr& parameter, bool notify, bool apply,
                std::int32_t pattern, std::int32_t segment, std::int32_t action)
    {
        const std::int32_t id = parameter.isNull() ? -1 : parameter->getId();
        calls.push_back(Call{operation, id, parameter, notify, apply, pattern == -1 && segment == -1 && action == -1});
    }
};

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
