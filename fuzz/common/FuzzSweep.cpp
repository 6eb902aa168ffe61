/*
 * Writes an object as text while noting where its values stand, then replaces those values by
 * extreme ones, a single field per text. writeSweepForm yields the text and the places,
 * extremeValues the replacements for a kind of field, and sweepFields hands every combination to a
 * callback. The places fit only the unchanged text, so withValue starts from a new copy each time.
 * readSweepInput tells from an input's first line whether it asks for a sweep or one field, or is
 * plain text.
 */
#include "fuzz/common/FuzzSweep.h"

#include "app/registrations/ClassRegistrations.h"
#include "messaging/MSGI/IMsgFactory.h"
#include "parameters/PARI/CMsgPARChangeParameter.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CVariant.h"
#include "serialisation/SERI/CObj2XMLENVStreamer.h"
#include "serialisation/SERI/CObj2XMLStreamer.h"
#include "serialisation/SERI/CStringBufferWriter.h"
#include "serialisation/SERI/IComplexType.h"
#include "serialisation/SERI/ISimpleAttribute.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <sstream>

namespace kvdfuzz {

// The list follows the order of the groups and of their entries, so a position in it stays valid
// only while the registrations and leftOut stay the same. The groups are named by hand: a new one
// has to be added to the loop.
std::vector<std::string> registeredClasses(bool messages, const std::vector<std::string>& leftOut)
{
    const APP::RegistrationKind kind = messages ? APP::RegistrationKind::eMessage : APP::RegistrationKind::eCommand;
    std::vector<std::string> found;
    using APP::RegistrationGroup;
    for (RegistrationGroup group :
         {RegistrationGroup::A, RegistrationGroup::B, RegistrationGroup::C, RegistrationGroup::D, RegistrationGroup::E,
          RegistrationGroup::F, RegistrationGroup::G}) {
        for (const APP::ClassRegistration& entry : APP::getRegistrationGroup(group)) {
            if (entry.kind == kind && !isListed(entry.name, leftOut)) {
                found.emplace_back(entry.name);
            }
        }
    }
    return found;
}

bool isListed(const std::string& name, const std::vector<std::string>& names)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

std::unique_ptr<SERI::IComplexType> sampleMessage(const std::string& name)
{
    // The two parameter messages get a real parameter, because one without it must not be written.
    // Its value 0 and temporary value 5 differ, so the two can be told apart in the text.
    PARI::ParameterPtr parameter(new PARI::CParameter(59, PARI::VariantPtr(new PARI::CVariant(std::int32_t{0}))));
    parameter->setTempValue(PARI::VariantPtr(new PARI::CVariant(std::int32_t{5})));
    if (name == PARI::CMsgPARParameterChanged::kClassName) {
        return std::make_unique<PARI::CMsgPARParameterChanged>(parameter);
    }
    if (name == PARI::CMsgPARChangeParameter::kClassName) {
        return std::make_unique<PARI::CMsgPARChangeParameter>(parameter);
    }
    return MSGI::IMsgFactory::IMsgFactoryNotPooled::getInstance()->create(name.c_str());
}

namespace {

// An attribute written whatever it holds: the writers leave out an optional one at its default,
// whose field could then not be set.
class CWrittenAlways : public SERI::ISimpleAttribute {
public:
    // The base takes only the name, so the alias is copied separately. The inner attribute is held
    // by reference and must outlive this wrapper, which lives for one write call.
    explicit CWrittenAlways(SERI::ISimpleAttribute& inner) : ISimpleAttribute(inner.getName()), m_inner(inner)
    {
        setAlias(inner.getAlias());
    }
    SERI::IOutputStreamer& writeTo(SERI::IOutputStreamer& streamer) override { return m_inner.writeTo(streamer); }
    bool isMandatory() const override { return true; }

private:
    SERI::ISimpleAttribute& m_inner;
};

// The dialect's writer, which notes where each number and text value lands in the text.
template <class Writer>
class CRecordingStreamer : public Writer {
public:
    // The base writes through the same writer whose position is read in record, so the noted
    // offsets match the text.
    CRecordingStreamer(SERI::CStringBufferWriter& writer, std::vector<SweepField>& fields)
        : Writer(&writer, nullptr), m_writer(writer), m_fields(fields)
    {
    }

    void writeSimpleAttribute(SERI::ISimpleAttribute& attribute) override
    {
        CWrittenAlways always(attribute);
        // Set before the base call, because that call leads to the value overrides below, which
        // record under this name.
        m_name = attribute.getName();
        Writer::writeSimpleAttribute(always);
    }
    void writeString(const std::string& value) override
    {
        record(FieldKind::kText, [&] { Writer::writeString(value); });
    }
    void writeDouble(double value) override
    {
        record(FieldKind::kDouble, [&] { Writer::writeDouble(value); });
    }
    void writeFloat(float value) override
    {
        record(FieldKind::kFloat, [&] { Writer::writeFloat(value); });
    }
    void writeLong(std::int32_t value) override
    {
        record(FieldKind::kInt32, [&] { Writer::writeLong(value); });
    }
    void writeULong(std::uint32_t value) override
    {
        record(FieldKind::kUInt32, [&] { Writer::writeULong(value); });
    }
    void writeShort(std::int16_t value) override
    {
        record(FieldKind::kInt16, [&] { Writer::writeShort(value); });
    }
    void writeUShort(std::uint16_t value) override
    {
        record(FieldKind::kUInt16, [&] { Writer::writeUShort(value); });
    }

private:
    template <class Write>
    void record(FieldKind kind, const Write& write)
    {
        // The place is the span the writer moved over: from position 120 to 123 for "42 " gives
        // offset 120 and length 3, closing space included. A value that produced no text is not
        // recorded, as there is nothing to replace.
        const auto start = static_cast<std::size_t>(m_writer.getCurrentPos());
        write();
        const auto end = static_cast<std::size_t>(m_writer.getCurrentPos());
        if (end > start) {
            m_fields.push_back({m_name, start, end - start, kind});
        }
    }

    SERI::CStringBufferWriter& m_writer;
    std::vector<SweepField>& m_fields;
    std::string m_name;
};

std::string numberText(double value, const char* format)
{
    // Large enough for the longest use: the lowest double with 17 digits,
    // -1.7976931348623157e+308, takes 24 characters.
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// Each value ends in a space because it replaces a number together with its closing space.
// 2147483648 is one more than the greatest int32 but valid for uint32. For unsigned kinds least is
// 0, so 0 appears twice and the list keeps its seven places.
std::vector<std::string> integerValues(long long least, long long greatest)
{
    return {"0 ",         "-1 ",        "1 ", std::to_string(least) + " ", std::to_string(greatest) + " ",
            "268435456 ", "2147483648 "};
}

// The format has to carry enough digits to give the limits back exactly: 9 for float, 17 for
// double. 1e30 is an ordinary float, yet far outside every integer type, so a later conversion to
// an integer meets it.
std::vector<std::string> floatingValues(double lowest, double greatest, const char* format)
{
    return {"0 ",
            "-1 ",
            "1 ",
            numberText(lowest, format) + " ",
            numberText(greatest, format) + " ",
            "268435456 ",
            "2147483648 ",
            "nan ",
            "inf ",
            "-inf ",
            "1e30 "};
}

// Numbers as text, for fields whose text is turned into a number later. The quotes are part of the
// value, since the replaced span of a text includes its own.
std::vector<std::string> textValues()
{
    std::vector<std::string> values;
    for (const char* number : {"0", "-1", "1", "-2147483648", "2147483647", "268435456", "2147483648", "nan", "inf",
                               "-inf", "1e30", "4294967295", "-3.402823e+38"}) {
        values.push_back(std::string("\"") + number + "\"");
    }
    return values;
}

} // namespace

SweepForm writeSweepForm(SERI::IComplexType& object, SweepDialect dialect)
{
    // The inner block ends the streamer and the writer, which refer to the form's members, before
    // the form is returned.
    SweepForm form;
    {
        SERI::CStringBufferWriter writer(form.text);
        if (dialect == SweepDialect::kGateway) {
            CRecordingStreamer<SERI::CObj2XMLStreamer> streamer(writer, form.fields);
            object.writeTo(streamer);
        } else {
            CRecordingStreamer<SERI::CObj2XMLENVStreamer> streamer(writer, form.fields);
            streamer.streamComplexType(object);
        }
    }
    return form;
}

const std::vector<std::string>& extremeValues(FieldKind kind)
{
    using std::numeric_limits;
    // Each list is built once and returned by reference, so callers may keep the reference but
    // rely on the order staying fixed.
    static const std::vector<std::string> int16 =
        integerValues(numeric_limits<std::int16_t>::min(), numeric_limits<std::int16_t>::max());
    static const std::vector<std::string> uint16 = integerValues(0, numeric_limits<std::uint16_t>::max());
    static const std::vector<std::string> int32 =
        integerValues(numeric_limits<std::int32_t>::min(), numeric_limits<std::int32_t>::max());
    static const std::vector<std::string> uint32 = integerValues(0, numeric_limits<std::uint32_t>::max());
    static const std::vector<std::string> floats =
        floatingValues(numeric_limits<float>::lowest(), numeric_limits<float>::max(), "%.9g");
    static const std::vector<std::string> doubles =
        floatingValues(numeric_limits<double>::lowest(), numeric_limits<double>::max(), "%.17g");
    static const std::vector<std::string> texts = textValues();
    switch (kind) {
    case FieldKind::kInt16:
        return int16;
    case FieldKind::kUInt16:
        return uint16;
    case FieldKind::kInt32:
        return int32;
    case FieldKind::kUInt32:
        return uint32;
    case FieldKind::kFloat:
        return floats;
    case FieldKind::kDouble:
        return doubles;
    case FieldKind::kText:
        break;
    }
    return texts;
}

std::string withValue(const SweepForm& form, std::size_t field, const std::string& value)
{
    // at throws std::out_of_range for a field the form does not have. A replacement of another
    // length shifts all that follows, so the form's other offsets do not fit the returned text.
    const SweepField& place = form.fields.at(field);
    std::string text = form.text;
    text.replace(place.offset, place.length, value);
    return text;
}

SweepInput readSweepInput(const std::uint8_t* data, std::size_t size)
{
    SweepInput input;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    // Without a line break, find answers npos: the whole input is then the header and the body is
    // empty.
    const std::size_t end = bytes.find('\n');
    const std::string header = bytes.substr(0, end);
    const std::string body = end == std::string::npos ? std::string() : bytes.substr(end + 1);
    if (header == "all") {
        input.kind = SweepInput::Kind::kAll;
        return input;
    }
    if (header == "*") {
        input.kind = SweepInput::Kind::kEveryField;
        input.body = body;
        return input;
    }
    std::istringstream numbers(header);
    unsigned long long classIndex = 0;
    unsigned long long field = 0;
    unsigned long long value = 0;
    std::string rest;
    // The character test comes first because reading "-1" into an unsigned number would succeed
    // and wrap round. "3 0 4" gives class 3, field 0, value 4; two numbers, four numbers or one
    // too large for the type fail the test. The indices are not checked against any list here.
    if (header.find_first_not_of("0123456789 ") == std::string::npos && numbers >> classIndex >> field >> value &&
        !(numbers >> rest)) {
        input.kind = SweepInput::Kind::kOneField;
        input.classIndex = static_cast<std::size_t>(classIndex);
        input.field = static_cast<std::size_t>(field);
        input.value = static_cast<std::size_t>(value);
        input.body = body;
        return input;
    }
    // Anything else is kept whole, first line included, and the kind stays at its initial value.
    input.body = bytes;
    return input;
}

// An integer field leads to 7 deliveries, a floating one to 11 and a text to 13. The label names
// the case: "X" with the field "Value" and the value "-1 " gives "X.Value=-1 ".
void sweepFields(const SweepForm& form, const std::string& what, const SweepDelivery& deliver)
{
    for (std::size_t field = 0; field < form.fields.size(); ++field) {
        for (const std::string& value : extremeValues(form.fields[field].kind)) {
            deliver(withValue(form, field, value), what + "." + form.fields[field].name + "=" + value);
        }
    }
}

} // namespace kvdfuzz
