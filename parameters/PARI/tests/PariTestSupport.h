#pragma once
// Support for the parameter tests: dictionary entries of each kind, long values and parameters, a
// recorder of parameter notifications, and writing an object in one of the stream forms and reading it back into
// another object.
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CVariant.h"
#include "serialisation/SERI/CBinaryBufferReader.h"
#include "serialisation/SERI/CComplexAttribute.h"
#include "serialisation/SERI/CBinaryBufferWriter.h"
#include "serialisation/SERI/CByteStream2Obj.h"
#include "serialisation/SERI/CObj2ByteStream.h"
#include "serialisation/SERI/CObj2StringStreamer.h"
#include "serialisation/SERI/CObj2XMLENVStreamer.h"
#include "serialisation/SERI/CString2ObjStreamer.h"
#include "serialisation/SERI/CStringBufferReader.h"
#include "serialisation/SERI/CStringBufferWriter.h"
#include "serialisation/SERI/CXMLENV2ObjStreamer.h"
#include "serialisation/SERI/IComplexType.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace paritest {

// Dictionary entries of each kind of value.
inline constexpr std::uint16_t kLong = 59;    // SEW_PATTERN_TYPE, long
inline constexpr std::uint16_t kFloat = 113;  // SEW_BASELINE_POSITION, float
inline constexpr std::uint16_t kBool = 136;   // EBY_AUTO_THREAD_CUTTER_IS_ON, boolean
inline constexpr std::uint16_t kString = 169; // SEW_DESIGN_AUTHOR, string
// Long entries that a parameter set stores (flags 0x0B).
inline constexpr std::uint16_t kMaxSpeed = 1;
inline constexpr std::uint16_t kTieUp = 394;

inline PARI::VariantPtr longValue(std::int32_t value)
{
    return PARI::VariantPtr(new PARI::CVariant(value));
}

// A long parameter with the default value and the static range.
inline PARI::ParameterPtr ranged(std::uint16_t id, std::int32_t def, std::int32_t min, std::int32_t max)
{
    return PARI::ParameterPtr(new PARI::CParameter(id, longValue(def), longValue(min), longValue(max)));
}

// The TEMP value as a long; the parameter must have one.
inline std::int32_t tempLong(const PARI::CParameter& parameter, bool fallThrough = true)
{
    return parameter.getValue(PARI::CParameter::eTemporaryLayer, fallThrough)->getLong();
}

// Records every notification with its own name: "name:id".
class Recorder : public PARI::CParameter::CParameterCB {
public:
    Recorder(std::vector<std::string>& log, const char* name) : m_log(log), m_name(name) {}
    void onParameterChanged(PARI::CParameter* parameter) override
    {
        m_log.push_back(m_name + ":" + std::to_string(parameter->getId()));
    }

private:
    std::vector<std::string>& m_log;
    std::string m_name;
};

enum class Form {
    binary,
    nameValue,
    // The XMLENV file dialect inside its "root" wrapper, as files of the internal drive hold it.
    xmlenv,
    // An XMLENV document in a wrapper of another name: its reader reports the plain kind.
    xmlenvBare,
};

inline const char* formName(Form form)
{
    switch (form) {
    case Form::binary:
        return "binary";
    case Form::nameValue:
        return "name-value";
    case Form::xmlenv:
        return "XMLENV";
    case Form::xmlenvBare:
        return "XMLENV in another wrapper";
    }
    return "?";
}

constexpr Form kAllForms[] = {Form::binary, Form::nameValue, Form::xmlenv, Form::xmlenvBare};

// The object written as a top-level object in the form; the writer's status must stay good.
inline std::string write(Form form, SERI::IComplexType& object)
{
    std::string data;
    SERI::CStringBufferWriter text(data);
    SERI::CBinaryBufferWriter bytes(data);
    switch (form) {
    case Form::binary: {
        SERI::CObj2ByteStream writer(&bytes, nullptr);
        writer.streamComplexType(object);
        EXPECT_EQ(writer.getStatus(), SERI::kStreamGood);
        break;
    }
    case Form::nameValue: {
        SERI::CObj2StringStreamer writer(&text, nullptr);
        writer.streamComplexType(object);
        EXPECT_EQ(writer.getStatus(), SERI::kStreamGood);
        break;
    }
    case Form::xmlenv:
    case Form::xmlenvBare: {
        const std::string wrapper = form == Form::xmlenv ? "root" : "doc";
        const std::string open = "<" + wrapper + ">\r\n";
        const std::string close = "</" + wrapper + ">\r\n";
        text.writeBlock(open.data(), static_cast<std::int32_t>(open.size()));
        SERI::CObj2XMLENVStreamer writer(&text, nullptr);
        writer.streamComplexType(object);
        EXPECT_EQ(writer.getStatus(), SERI::kStreamGood);
        text.writeBlock(close.data(), static_cast<std::int32_t>(close.size()));
        break;
    }
    }
    text.flush();
    bytes.flush();
    return data;
}

// Reads the object from data in the form; answers the reader's status.
inline std::int32_t read(Form form, const std::string& data, SERI::IComplexType& object)
{
    if (form == Form::binary) {
        SERI::CBinaryBufferReader bytes(data.data(), static_cast<std::int32_t>(data.size()));
        SERI::CByteStream2Obj reader(&bytes, nullptr);
        reader.streamComplexType(object);
        return reader.getStatus();
    }
    SERI::CStringBufferReader text(data.data(), static_cast<std::int32_t>(data.size()));
    if (form == Form::nameValue) {
        SERI::CString2ObjStreamer reader(&text, nullptr);
        reader.streamComplexType(object);
        return reader.getStatus();
    }
    SERI::CXMLENV2ObjStreamer reader(&text, nullptr);
    EXPECT_EQ(reader.getKind(), form == Form::xmlenv ? 1 : 0);
    reader.streamComplexType(object);
    return reader.getStatus();
}

// A top-level object holding one parameter through the "Parameter" streamer, as a message's
// attribute or a set's element does.
class CParameterHolder : public SERI::IComplexType {
public:
    const char* getName() const override { return "Holder"; }
    void serialize(SERI::ISerContext& context) override
    {
        PARI::CParameter::CStreamer streamer(&parameter);
        SERI::CComplexAttribute attribute("P", &streamer);
        context.addComplex(attribute);
    }
    std::uint16_t getObjectId() const override { return 0; }
    void setObjectId(std::uint16_t) override {}

    PARI::ParameterPtr parameter;
};

} // namespace paritest
