// Integer members read from the three text forms (the XML dialect of the PC link, name-value text,
// XMLENV files): a number that does not fit the member's type is refused as a malformed value,
// with an Error trace, and the member keeps what it held; the bounds of each type still read, and
// so does a negative number for an unsigned type, the form of its bits that hand-written texts use.
#include "framework/testsupport/TraceCapture.h"
#include "serialisation/SERI/AddSimple.h"
#include "serialisation/SERI/CComplexAttribute.h"
#include "serialisation/SERI/CObj2StringStreamer.h"
#include "serialisation/SERI/CObj2XMLENVStreamer.h"
#include "serialisation/SERI/CObj2XMLStreamer.h"
#include "serialisation/SERI/CString2ObjStreamer.h"
#include "serialisation/SERI/CStringBufferReader.h"
#include "serialisation/SERI/CStringBufferWriter.h"
#include "serialisation/SERI/CXML2ObjStreamer.h"
#include "serialisation/SERI/CXMLENV2ObjStreamer.h"
#include "serialisation/SERI/IComplexType.h"
#include "serialisation/SERI/ISerContext.h"
#include "serialisation/SERI/tests/SeriTestSupport.h"
#include "serialisation/SERI/tests/TestObjects.h"
#include "serialisation/SERI/tests/TextIoTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

namespace {

// One member of each integer type; each written as a number of its own, so that a test can put
// another text in its place.
class CIntegers : public SERI::IComplexType {
public:
    const char* getName() const override { return "CIntegers"; }
    void serialize(SERI::ISerContext& context) override
    {
        // Writing and reading both come through here, so this order is the order of the numbers in
        // the text. When a later number is refused, the members streamed before it may already
        // hold what was read.
        SERI::addSimple(context, "Short", s16);
        SERI::addSimple(context, "UShort", u16);
        SERI::addSimple(context, "Long", s32);
        SERI::addSimple(context, "ULong", u32);
    }
    std::uint16_t getObjectId() const override { return 1; }
    // The ID in a text is dropped, so a read can change only the four numbers below.
    void setObjectId(std::uint16_t) override {}

    // No value here occurs inside another one, and the object ID 1 is too short to be taken for
    // any of them. withNumber relies on this: it searches for the digits alone, without the
    // member's name.
    std::int16_t s16 = 1111;
    std::uint16_t u16 = 2222;
    std::int32_t s32 = 3333;
    std::uint32_t u32 = 4444;
};

enum class Form { xmlDialect, nameValue, xmlenv };

const char* nameOf(Form form)
{
    switch (form) {
    case Form::xmlDialect:
        return "XML dialect";
    case Form::nameValue:
        return "name-value";
    case Form::xmlenv:
        return "XMLENV";
    }
    // Reached only by a value outside the three enumerators.
    return "?";
}

// Each streamer lives in the block of its case, so it is gone before the writer is flushed. The
// streamer's status isn't checked here; a number that was not written shows up in withNumber.
std::string write(Form form, CIntegers& object)
{
    std::string text;
    SERI::CStringBufferWriter writer(text);
    switch (form) {
    case Form::xmlDialect: {
        SERI::CObj2XMLStreamer streamer(&writer, nullptr);
        streamer.streamComplexType(object);
        break;
    }
    case Form::nameValue: {
        SERI::CObj2StringStreamer streamer(&writer, nullptr);
        streamer.streamComplexType(object);
        break;
    }
    case Form::xmlenv: {
        // The object needs an enclosing root element in this form, and the test writes it by hand.
        // The count leaves out the terminating zero: six characters of tag and two of line end
        // make 8, and the closing tag below makes 9.
        writer.writeBytes(reinterpret_cast<const std::uint8_t*>("<root>\r\n"), 8);
        SERI::CObj2XMLENVStreamer streamer(&writer, nullptr);
        streamer.streamComplexType(object);
        // Called while the root is still open, so that anything it adds stands before the closing
        // tag.
        streamer.finishReferences();
        writer.writeBytes(reinterpret_cast<const std::uint8_t*>("</root>\r\n"), 9);
        break;
    }
    }
    // Must come before the return, which copies or moves the text out: characters the writer still
    // holds would be missing from it.
    writer.flush();
    return text;
}

// Answers the status instead of checking it, because some callers expect a refusal. The object may
// be partly read when the status is not good.
std::int32_t read(Form form, const std::string& text, CIntegers& object)
{
    // Serves the first two forms; XMLENV takes its text from the block reader in its own case.
    SERI::CStringBufferReader reader(text.data(), static_cast<std::int32_t>(text.size()));
    switch (form) {
    case Form::xmlDialect: {
        SERI::CXML2ObjStreamer streamer(&reader, nullptr);
        streamer.streamComplexType(object);
        return streamer.getStatus();
    }
    case Form::nameValue: {
        SERI::CString2ObjStreamer streamer(&reader, nullptr);
        streamer.streamComplexType(object);
        return streamer.getStatus();
    }
    case Form::xmlenv: {
        seritest::TextReader blocks(text);
        SERI::CXMLENV2ObjStreamer streamer(&blocks, nullptr);
        streamer.streamComplexType(object);
        return streamer.getStatus();
    }
    }
    return SERI::kStreamGood;
}

// The text of the object written in the form, with the number written for one member (its
// initial value) replaced by another text.
std::string withNumber(Form form, const std::string& written, std::int64_t member, const std::string& text)
{
    // Works on a copy, so that one written text can serve many cases.
    std::string result = written;
    const std::string number = std::to_string(member);
    const std::size_t at = result.find(number);
    // An ASSERT can't be used in a function that returns a value, so the test goes on after a
    // failure here. The check below then keeps replace from being called with npos, which would
    // throw.
    EXPECT_NE(at, std::string::npos) << nameOf(form) << " text:\n" << written;
    if (at != std::string::npos) {
        result.replace(at, number.size(), text);
    }
    return result;
}

struct RangeCase {
    // Also the name that valueOf takes; it must be one of the four given in CIntegers::serialize.
    const char* member;
    std::int64_t written; // the member's initial value, found in the written text
    // Kept as text, since the point of these numbers is that the member's type can't hold them.
    const char* text;
};

// Widened to 64 bits so that signed and unsigned members compare by value: a ULong of 4294967295
// stays that number and doesn't turn into -1. A name other than the first three is taken for
// ULong.
std::int64_t valueOf(const CIntegers& object, const std::string& member)
{
    if (member == "Short") return object.s16;
    if (member == "UShort") return object.u16;
    if (member == "Long") return object.s32;
    return object.u32;
}

TEST(IntegerRange, ANumberBeyondItsMembersTypeIsRefusedByEveryTextReader)
{
    // Most rows stand one past a limit: 2147483648 is one above the highest long, -32769 one below
    // the lowest short. An unsigned type takes negative numbers down to the lowest of the signed
    // type of its width, so -32769 is too low for UShort as well. Short gets 65536, the first
    // number that needs more than sixteen bits.
    const RangeCase cases[] = {
        {"Long", 3333, "99999999999"}, {"Long", 3333, "2147483648"},   {"Long", 3333, "-2147483649"},
        {"ULong", 4444, "4294967296"}, {"ULong", 4444, "-2147483649"}, {"Short", 1111, "-32769"},
        {"Short", 1111, "65536"},      {"UShort", 2222, "65536"},      {"UShort", 2222, "-32769"},
    };
    for (Form form : {Form::xmlDialect, Form::nameValue, Form::xmlenv}) {
        CIntegers original;
        const std::string written = write(form, original);
        for (const RangeCase& c : cases) {
            SCOPED_TRACE(std::string(nameOf(form)) + ": " + c.member + " = " + c.text);
            const std::string text = withNumber(form, written, c.written, c.text);
            CIntegers target;
            // These differ from the numbers in the text, so a member that was overwritten, even
            // with its original number, is noticed.
            target.s16 = -5;
            target.u16 = 5;
            target.s32 = -7;
            target.u32 = 7;
            const CIntegers before = target;
            // Made anew for each case and before the read, so that an Error line found below
            // belongs to this case.
            kvdtest::TraceCapture trace(kvdtest::TraceController::console);
            EXPECT_NE(read(form, text, target), SERI::kStreamGood) << text;
            // Only the refused member is compared; its neighbours may have been read.
            EXPECT_EQ(valueOf(target, c.member), valueOf(before, c.member)) << "the member keeps its value";
            EXPECT_NE(trace.text().find("/Error/"), std::string::npos) << trace.text();
        }
    }
}

TEST(IntegerRange, TheBoundsOfEachTypeReadInEveryTextForm)
{
    for (Form form : {Form::xmlDialect, Form::nameValue, Form::xmlenv}) {
        SCOPED_TRACE(nameOf(form));
        CIntegers original;
        // In sixteen bits -1 is 0xFFFF, hence 65535; in thirty-two bits -2147483648 is 0x80000000,
        // hence 2147483648. The second replacement works on the result of the first.
        std::string text = withNumber(form, write(form, original), 2222, "-1");
        text = withNumber(form, text, 4444, "-2147483648");
        CIntegers back;
        ASSERT_EQ(read(form, text, back), SERI::kStreamGood);
        EXPECT_EQ(back.u16, 65535u);
        EXPECT_EQ(back.u32, 2147483648u);
    }
    for (Form form : {Form::xmlDialect, Form::nameValue, Form::xmlenv}) {
        SCOPED_TRACE(nameOf(form));
        // Here the writer produces the bounds itself, so this pass covers both directions. The
        // object read into starts with 1111 to 4444, none of which is a bound, so a member left
        // unread fails the comparison.
        for (const bool lowest : {true, false}) {
            CIntegers bounds;
            bounds.s16 = lowest ? INT16_MIN : INT16_MAX;
            bounds.u16 = lowest ? 0 : UINT16_MAX;
            bounds.s32 = lowest ? INT32_MIN : INT32_MAX;
            bounds.u32 = lowest ? 0 : UINT32_MAX;
            CIntegers back;
            ASSERT_EQ(read(form, write(form, bounds), back), SERI::kStreamGood);
            EXPECT_EQ(back.s16, bounds.s16);
            EXPECT_EQ(back.u16, bounds.u16);
            EXPECT_EQ(back.s32, bounds.s32);
            EXPECT_EQ(back.u32, bounds.u32);
        }
    }
}

// The XML dialect says which of the two faults it met: the PC sees the difference in the trace.
TEST(IntegerRange, TheXmlDialectTellsANumberOutOfRangeFromAMissingOne)
{
    CIntegers original;
    const std::string written = write(Form::xmlDialect, original);
    // Both texts end in the same status, so the trace is the only thing that tells them apart. The
    // first has digits but too large a number, the second no digit at all.
    for (const auto& [text, trace] :
         {std::pair{"99999999999", "CXML2ObjStreamer: a number outside the range of a long in Long"},
          std::pair{"x", "CXML2ObjStreamer: found no long in Long"}}) {
        SCOPED_TRACE(text);
        kvdtest::TraceCapture capture(kvdtest::TraceController::console);
        CIntegers target;
        EXPECT_EQ(read(Form::xmlDialect, withNumber(Form::xmlDialect, written, 3333, text), target),
                  SERI::kStreamFormatError);
        EXPECT_NE(capture.text().find(trace), std::string::npos) << capture.text();
    }
}

// An object made by its class name, as a script makes a message: the refusal names the class.
class CDynamicHolder : public SERI::IComplexType {
public:
    const char* getName() const override { return "H"; }
    void serialize(SERI::ISerContext& context) override
    {
        // The attribute gets the address of the pointer, so that reading can put a new object
        // there; the factory makes it from the class name in the text.
        SERI::CComplexAttribute attribute("Made", &made, &seritest::testFactory());
        context.addComplex(attribute);
    }
    std::uint16_t getObjectId() const override { return 1; }
    void setObjectId(std::uint16_t) override {}

    // The holder owns what the read made. After a read that made nothing the pointer is null, and
    // deleting that does nothing.
    ~CDynamicHolder() override { delete made; }
    seritest::CLeaf* made = nullptr;
};

TEST(IntegerRange, AnXmlenvRefusalNamesTheClassOfTheObjectMadeByName)
{
    // The space after the digits is deliberate: the trace quotes the element's text with it. The
    // class in the trace is that of the inner object, CLeaf, and not the H around it.
    const std::string text = "<root><H><Made TYPE=\"CLeaf\"><Value>99999999999 </Value><Label>\"x\"</Label></Made>"
                             "</H></root>";
    seritest::TextReader blocks(text);
    SERI::CXMLENV2ObjStreamer streamer(&blocks, nullptr);
    CDynamicHolder holder;
    kvdtest::TraceCapture trace(kvdtest::TraceController::console);
    streamer.streamComplexType(holder);
    EXPECT_EQ(streamer.getStatus(), SERI::kStreamFormatError);
    EXPECT_NE(trace.text().find("CXMLENV2ObjStreamer: could not convert long in Value: \"99999999999 \" (CLeaf)"),
              std::string::npos)
        << trace.text();
}

} // namespace
