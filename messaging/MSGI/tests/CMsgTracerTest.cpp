// The Info records of a channel: a sent message with its sender and attribute values on one line,
// rendered only when the observable asks for Info.
#include "messaging/MSGI/CMsgTracer.h"

#include "framework/testsupport/TraceCapture.h"
#include "messaging/MSGI/CMsgValue.h"
#include "messaging/MSGI/CMsgXXXYYY.h"
#include "messaging/MSGI/CMsgXXXYYY_.h"
#include "messaging/MSGI/IMsgChannel.h"
#include "messaging/MSGI/MsgClass.h"
#include "messaging/MSGI/MsgClassDefinition.h"
#include "messaging/MSGI/tests/MsgiTestSupport.h"
#include "messaging/TCS/CConsoleTraceController.h"
#include "messaging/TCSI/CTraceObservable.h"
#include "messaging/TCSI/assertionFailed.h"
#include "serialisation/SERI/AddSimple.h"
#include "serialisation/SERI/CComplexAttribute.h"
#include "serialisation/SERI/CSimpleCollection.h"
#include "serialisation/SERI/CStringBufferWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace TRC {

// A value object with two attributes.
class CPoint : public SERI::IComplexType {
public:
    CPoint() = default;
    // The test's values differ per attribute, as in (1, 2) and (3, 4), so a swapped or repeated
    // attribute shows in the expected text.
    CPoint(std::int32_t x, std::int32_t y) : m_x(x), m_y(y) {}
    const char* getName() const override { return "CPoint"; }
    void serialize(SERI::ISerContext& context) override
    {
        SERI::addSimple(context, "X", m_x);
        SERI::addSimple(context, "Y", m_y);
    }
    // No id is kept: the setter drops what it is given and the getter answers 0 for every point.
    std::uint16_t getObjectId() const override { return 0; }
    void setObjectId(std::uint16_t) override {}

private:
    std::int32_t m_x = 0;
    std::int32_t m_y = 0;
};

// A message with every kind of attribute: simple, embedded and dynamic complex, a collection.
class CMsgTRCShape : public MSGI::IMessage {
    MSGI_MESSAGE(CMsgTRCShape, onMsgTRCShape)

    CMsgTRCShape() = default;

    std::string label = "a";
    CPoint origin{1, 2};
    // Null unless a test sets it, so the same class covers both the absent and the present dynamic
    // attribute.
    std::unique_ptr<CPoint> extra;
    std::vector<std::int32_t> values{7, 8};
    bool flag = true;
    // serialize calls, so that a test sees whether the message was rendered.
    static inline int serializeCalls = 0;
};

MSGI_DEFINE_MESSAGE(CMsgTRCShape, 4)

void CMsgTRCShape::serialize(SERI::ISerContext& context)
{
    // Counted before any attribute is added, so the number rises by one for each rendering.
    ++serializeCalls;
    // The order of these calls is the order in the rendered line: Label, Origin, Extra, Flag.
    SERI::addSimple(context, "Label", label);
    SERI::CComplexAttribute originAttribute("Origin", &origin);
    context.addComplex(originAttribute);
    // The address handed over is that of the owning pointer, not of the point, so the attribute
    // can also be described while extra is null.
    SERI::CComplexAttribute extraAttribute("Extra", &extra, nullptr);
    context.addComplex(extraAttribute);
    SERI::CSimpleCollection<std::vector<std::int32_t>> valuesAttribute("Values", &values);
    context.addCollection(valuesAttribute);
    SERI::addSimple(context, "Flag", flag);
}

} // namespace TRC

// A sending object of class X: the records name the class of the object that sends.
class X : public MSGI::CMsgXXXYYY::CMsgXXXYYYSender {};

namespace {

// Renders through a string writer and the tracer's streamer, the path the expected texts below are
// checked against.
std::string rendered(MSGI::IMessage& message)
{
    std::string text;
    {
        // The inner block ends the streamer first and then the writer it points to, both before
        // text is returned.
        SERI::CStringBufferWriter writer(text);
        MSGI::CMsgTracer::CMsg2TraceStreamer streamer(&writer);
        streamer.writeComplexType(message);
    }
    return text;
}

class MessageTracer : public msgitest::Framework {};

TEST(CMsgTracer, RendersTheTypeNameAndEachAttributeValueOnOneLine)
{
    MSGI::CMsgXXXYYY_ empty;
    MSGI::CMsgXXXYYY argument(5);
    // The expected 5.000000e-001 has a three-digit exponent, where standard C formatting with %e
    // gives 5.000000e-01.
    MSGI::CMsgValue value("Offset", 0.5);
    TRC::CMsgTRCShape shape;
    TRC::CMsgTRCShape shapeWithExtra;
    shapeWithExtra.extra = std::make_unique<TRC::CPoint>(3, 4);
    shapeWithExtra.flag = false;
    struct Case {
        MSGI::IMessage* message;
        const char* text;
    };
    // The cases only point to the messages above, which outlive the loop. Blanks count in the
    // comparison: five stand before Flag when Extra is null, three when it is set.
    const Case cases[] = {
        {&empty, "CMsgXXXYYY_"},
        {&argument, "CMsgXXXYYY  Argument1=5 "},
        {&value, "CMsgValue  Name=\"Offset\"  Value=5.000000e-001 "},
        // The null dynamic attribute leaves its indentation only; the collection is left out.
        {&shape, "CMsgTRCShape  Label=\"a\"  Origin  X=1   Y=2     Flag=1 "},
        {&shapeWithExtra, "CMsgTRCShape  Label=\"a\"  Origin  X=1   Y=2   Extra  X=3   Y=4   Flag=0 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(rendered(*c.message), c.text);
    }
}

TEST(CMsgTracer, RendersAndWritesOnlyForAnObservableAtInfo)
{
    TCS::CConsoleTraceController console;
    // The controller is a local object registered globally, so it has to be unregistered before
    // this test returns.
    TCSI::setTraceController(&console);
    TCSI::CTraceObservable observable("TRCTEST");
    TRC::CMsgTRCShape shape;
    // The counter is static and other tests render shapes too, so only the difference from this
    // value means anything.
    const int callsBefore = TRC::CMsgTRCShape::serializeCalls;

    kvdtest::TraceCapture atWarning;
    // A tracer without an observable accepts both calls and stays silent.
    MSGI::CMsgTracer(nullptr).traceSent(&shape);
    MSGI::CMsgTracer(nullptr).traceReceived(&shape, nullptr);
    MSGI::CMsgTracer(&observable).traceSent(&shape); // at Warning
    EXPECT_EQ(atWarning.text(), "");
    // Empty output alone would not show this: a message could be rendered and its text then thrown
    // away.
    EXPECT_EQ(TRC::CMsgTRCShape::serializeCalls, callsBefore) << "nothing rendered";

    observable.setLevel(TCSI::kTraceInfo);
    kvdtest::TraceCapture atInfo;
    MSGI::CMsgTracer(&observable).traceSent(&shape);
    std::string output = atInfo.text();
    TCSI::setTraceController(nullptr);
    // The record reads observable, level and category, then serial number, sender and text. Here
    // nothing stands between >>> and the colon.
    EXPECT_EQ(output, "TRCTEST/Info/Out> " + std::to_string(shape.getSerialNumber()) +
                          " >>> : CMsgTRCShape  Label=\"a\"  Origin  X=1   Y=2     Flag=1 \n")
        << "a message that was never sent has no sender";
    EXPECT_EQ(TRC::CMsgTRCShape::serializeCalls, callsBefore + 1);
}

TEST(CMsgTracer, ASentRecordWithATextOfItsOwnGoesInTheGivenCategoryAtInfoOnly)
{
    TCS::CConsoleTraceController console;
    TCSI::setTraceController(&console);
    TCSI::CTraceObservable observable("TRCTEST");
    MSGI::CMsgXXXYYY message(5);
    // Signed and unsigned decimal forms agree up to 2147483647; above that the cast gives a
    // negative number.
    const std::string serial = std::to_string(static_cast<std::int32_t>(message.getSerialNumber()));

    kvdtest::TraceCapture atWarning;
    // The caller's text takes the place of the rendered message, and the category is the caller's
    // choice too: the records below differ in Default and Out.
    MSGI::CMsgTracer::writeSentRecord(observable, message, TCSI::kCategoryDefault, "Running");
    EXPECT_EQ(atWarning.text(), "");

    observable.setLevel(TCSI::kTraceInfo);
    kvdtest::TraceCapture atInfo;
    MSGI::CMsgTracer::writeSentRecord(observable, message, TCSI::kCategoryDefault, "Running");
    MSGI::CMsgTracer::writeSentRecord(observable, message, TCSI::kCategoryOut, "");
    std::string output = atInfo.text();
    TCSI::setTraceController(nullptr);
    EXPECT_EQ(output,
              "TRCTEST/Info/Default> " + serial + " >>> : Running\n" + "TRCTEST/Info/Out> " + serial + " >>> : \n");
}

TEST(CMsgTracer, AStreamerWithoutATypedWriterStopsTheProgram)
{
    // In this style the child process runs the test again from its start instead of continuing
    // from a fork, which suits a program with threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    MSGI::CMsgXXXYYY message(5);
    // Building a streamer on a null writer is allowed and only makes isGood false; it is the first
    // write that ends the program.
    MSGI::CMsgTracer::CMsg2TraceStreamer streamer(nullptr);
    EXPECT_FALSE(streamer.isGood());
    // Each statement runs in a child process, so the test itself goes on to the next check. The
    // exit code must match, and the error output must name the source file.
    EXPECT_EXIT(streamer.writeComplexType(message), testing::ExitedWithCode(TCSI::kAssertionExitCode),
                "CMsgTracer.cpp");
    EXPECT_EXIT(streamer.writeLong(5), testing::ExitedWithCode(TCSI::kAssertionExitCode), "CMsgTracer.cpp");
}

TEST_F(MessageTracer, ASentMessageIsRecordedWithItsSendingClassAndItsAttributeValues)
{
    FwThread* sending = makeThread("SND", msgitest::kNormal);
    // Sends are held until the release, so it comes before the send under test.
    ASSERT_TRUE(runOn(sending, [] { MSGI::IMsgChannel::releaseHeldMessages(); }));
    auto x = makeOn<X>(sending);
    showTraces();
    // The observable belongs to the class's channel and outlives this test, which is why its level
    // is reset once the output is taken.
    TCSI::CTraceObservable& observable = MSGI::CMsgXXXYYY::getClassChannel().getObservable();
    observable.setLevel(TCSI::kTraceInfo);

    kvdtest::TraceCapture capture;
    std::uint32_t serial = 0;
    ASSERT_TRUE(runOn(sending, [&] { serial = x->send(5); }));
    std::string output = capture.text();
    observable.resetLevel();

    std::vector<std::string> records = msgitest::lines(output);
    const std::string expected = "CMsgXXXYYY/Info/Out> " + std::to_string(serial) + " >>> X: CMsgXXXYYY  Argument1=5 ";
    // The record is searched for among the lines, so other records in the capture do no harm. With
    // serial number 12 it would read CMsgXXXYYY/Info/Out> 12 >>> X: and then the message.
    EXPECT_NE(std::find(records.begin(), records.end(), expected), records.end()) << output;
}

} // namespace
