// The data-exchange stream on port 4 of the in-process link, with the command factory: frames
// found from their signature, the typed and raw reads of a frame, stepping back, frames that break
// the format refused with an Error trace while the next frame is read, the receive notification
// armed once, and frames written as one message of the port.
#include "host_link/ADX/CADXInputStream.h"

#include "framework/BTI/CByteArray.h"
#include "framework/BTI/CByteBlock.h"
#include "framework/OSSI/CountingAllocator.h"
#include "framework/SYM/tests/BootedSystem.h"
#include "framework/testsupport/TraceCapture.h"
#include "host_link/ADX/AdxTrace.h"
#include "host_link/ADX/CCmdBase.h"
#include "host_link/ADX/CCmdHostAcknowledge.h"
#include "host_link/ADX/CCommandFactory.h"
#include "host_link/ADX/IDataReceivedCB.h"
#include "host_link/ADX/tests/AdxTestFrames.h"
#include "host_link/SPDS/testsupport/CInProcessPort.h"
#include "host_link/SPDS/testsupport/LoggingLink.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

using adxtest::frame;
using adxtest::item;
using adxtest::le32;
using adxtest::message;

// Counts the calls only. The counter is atomic because the notification may come on the thread of
// the serial protocol while the test reads it.
class AdxReceivedCounter : public ADX::IDataReceivedCB {
public:
    void onDataReceived() override { ++calls; }
    std::atomic<int> calls{0};
};

// Puts a stream directly on the in-process port, without a service. A test pushes bytes as the PC
// would, opens the frame on its own thread and reads it, either itself or through the command
// factory.
class AdxStream : public symtest::BootedSystem {
protected:
    void SetUp() override
    {
        boot([this] { link = spdtest::installLoggingLink(log); });
        ASSERT_FALSE(HasFatalFailure());
        stream = std::make_unique<ADX::CADXInputStream>(&received);
        port = link->findPort(ADX::CADXInputStream::kPortType);
        ASSERT_NE(port, nullptr);
    }
    void TearDown() override
    {
        // The stream goes before the system does, so it does not outlive the link whose port it
        // reads.
        stream.reset();
        shutDown();
    }

    // The PC sends the bytes as one message; the stream opens it.
    bool open(const std::string& bytes)
    {
        // One push is one message of the port, however many bytes it holds. The result is false
        // when no usable frame head was found in it.
        port->pushReceived(bytes);
        return stream->readNextMessage();
    }
    // The command of the next message, made by the factory.
    std::unique_ptr<ADX::CCmdBase> commandOf(const std::string& bytes)
    {
        // Null stands for a frame that could not be opened as well as for a command the factory
        // refused. Tests that care about the difference look at the trace.
        if (!open(bytes)) {
            return nullptr;
        }
        return std::unique_ptr<ADX::CCmdBase>(factory.createCommand(*stream, stream->getMessageSize()));
    }
    std::string readRaw(std::int32_t count)
    {
        // The buffer has the size asked for and is then cut to what was really read, so asking for
        // 100 bytes of a 5-byte frame returns 5.
        std::string bytes(static_cast<std::size_t>(count), '\0');
        bytes.resize(static_cast<std::size_t>(stream->readBlock(bytes.data(), count)));
        return bytes;
    }

    // Declared before the stream, which keeps its address: members are destroyed in reverse order,
    // so the counter outlives the stream.
    AdxReceivedCounter received;
    spdtest::LoggingLink* link = nullptr;
    SPDS::CInProcessPort* port = nullptr;
    std::unique_ptr<ADX::CADXInputStream> stream;
    ADX::CCommandFactory factory{nullptr};
};

TEST_F(AdxStream, FrameIsFoundFromItsSignatureAfterAnyLeadingBytes)
{
    // The lengths are given because one prefix begins with a zero byte. After AA 77 23 the frame's
    // own AA breaks the match in its fourth place. It has to count as a new first byte, or the
    // frame would be missed.
    const std::string prefixes[] = {
        std::string(),
        std::string("\xAA\x77", 2),     // a partial match whose last byte is no signature byte
        std::string("\x00\x13\xAA", 3), // the second AA is compared again and starts the match
        std::string("\xAA\x77\x23", 3),
    };
    for (const std::string& prefix : prefixes) {
        ASSERT_TRUE(open(prefix + frame("hello"))) << prefix.size();
        // The size covers the content alone, without the signature and the length field, which
        // take 4 bytes each.
        EXPECT_EQ(stream->getMessageSize(), 5u);
        EXPECT_EQ(readRaw(100), "hello") << "a raw read stops at the frame's end";
        EXPECT_FALSE(stream->hasMoreData());
    }
    // AA 77 AA 77 23 55: the match restarts at the second AA.
    ASSERT_TRUE(open(std::string("\xAA\x77", 2) + frame("x")));
    EXPECT_EQ(readRaw(1), "x");
}

TEST_F(AdxStream, MessagesWithoutACompleteFrameHeadAreRefusedAndTheNextFrameIsRead)
{
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    EXPECT_FALSE(stream->readNextMessage()) << "nothing waits";
    EXPECT_FALSE(open(std::string("\x01\x02\xAA\x77\x23", 5))) << "no whole signature";
    EXPECT_FALSE(open(adxtest::signature() + std::string("\x05\x00", 2))) << "cut length";
    // 0x80000000 is 2147483648, one more than the largest signed 32-bit number, and positions in a
    // frame are signed 32-bit numbers.
    EXPECT_FALSE(open(adxtest::signature() + le32(0x80000000u))) << "length beyond any position";
    EXPECT_FALSE(open(std::string()));
    const std::string traces = capture.text();
    EXPECT_NE(traces.find("message without a frame signature"), std::string::npos) << traces;
    EXPECT_NE(traces.find("frame cut within its length"), std::string::npos) << traces;
    EXPECT_NE(traces.find("frame length out of range, dropped: 2147483648"), std::string::npos) << traces;
    // None of the refused messages may leave bytes behind, or this frame would be read from the
    // wrong place.
    ASSERT_TRUE(open(frame("ok")));
    EXPECT_EQ(readRaw(2), "ok");
}

TEST_F(AdxStream, TypedReadsTakeTheTextFormOfTheirValues)
{
    // Characters that cannot belong to a number are skipped before a token and end it after one:
    // the "x" before -7 is passed over, and the comma separates -7 from -2147483648.
    ASSERT_TRUE(open(frame(" 65535 ; 4294967295 x-7,-2147483648 1.5e+000 -2.25e3 257 256 \"a\\\"b\\\\c\" "
                           "\"SGVs\r\nbG8=\" 42")));
    std::uint16_t u16 = 0;
    std::uint32_t u32 = 0;
    std::int16_t s16 = 0;
    std::int32_t s32 = 0;
    float f = 0;
    double d = 0;
    bool b257 = false;
    // Starts as true, the opposite of what is expected, so that the check proves a write and not
    // just the initial value.
    bool b256 = true;
    std::string text;
    BTI::CByteArray bytes;
    stream->readUShort(u16).readULong(u32).readShort(s16).readLong(s32).readFloat(f).readDouble(d);
    // The reads follow one another through the same frame, so their order must match the order of
    // the tokens in the text.
    stream->readBool(b257).readBool(b256).readString(text).readByteArray(bytes);
    EXPECT_EQ(u16, 65535);
    EXPECT_EQ(u32, 4294967295u);
    EXPECT_EQ(s16, -7);
    EXPECT_EQ(s32, -2147483647 - 1);
    EXPECT_FLOAT_EQ(f, 1.5f);
    EXPECT_DOUBLE_EQ(d, -2250.0);
    EXPECT_TRUE(b257) << "the low byte of 257 is 1";
    EXPECT_FALSE(b256) << "the low byte of 256 is 0";
    EXPECT_EQ(text, "a\"b\\c");
    ASSERT_EQ(bytes.getSize(), 5);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.getData()), 5), "Hello") << "CR LF are ignored";
    // No character follows the 42, so the end of the frame has to close the token without marking
    // the frame as broken.
    std::uint32_t last = 0;
    stream->readULong(last);
    EXPECT_EQ(last, 42u) << "a token that ends with the frame is whole";
    EXPECT_FALSE(stream->isBroken());
}

TEST_F(AdxStream, ValuesThatDoNotConvertOrDecodeRefuseTheRestOfTheFrame)
{
    struct Case {
        const char* what;
        std::string content;
        void (*read)(ADX::CADXInputStream&);
        const char* trace;
    };
    // Each reader starts with a recognisable value and checks that the failed read left it alone;
    // byte arrays start empty and stay so. The " 5" after most texts is a valid number, there to
    // show that a refused frame does not yield even that.
    const Case cases[] = {
        {"token beyond the type", "70000 5",
         [](ADX::CADXInputStream& s) {
             std::uint16_t v = 9;
             s.readUShort(v);
             EXPECT_EQ(v, 9);
         },
         "number token does not convert"},
        {"token of signs", "+- 5",
         [](ADX::CADXInputStream& s) {
             std::int32_t v = 9;
             s.readLong(v);
             EXPECT_EQ(v, 9);
         },
         "number token does not convert"},
        {"two exponents", "1e5e3 5",
         [](ADX::CADXInputStream& s) {
             double v = 9;
             s.readDouble(v);
             EXPECT_EQ(v, 9);
         },
         "number token does not convert"},
        {"no token", "   ",
         [](ADX::CADXInputStream& s) {
             std::uint32_t v = 9;
             s.readULong(v);
             EXPECT_EQ(v, 9u);
         },
         "frame ends before a number token"},
        {"Base64 with 0x80", "\"QU\x80J\" 5",
         [](ADX::CADXInputStream& s) {
             BTI::CByteArray v;
             s.readByteArray(v);
             EXPECT_EQ(v.getSize(), 0);
         },
         "character outside Base64 in a byte array, dropped: 128"},
        {"Base64 group incomplete", "\"QUJDR\" 5",
         [](ADX::CADXInputStream& s) {
             BTI::CByteArray v;
             s.readByteArray(v);
             EXPECT_EQ(v.getSize(), 0);
         },
         "Base64 text of a byte array does not decode"},
        {"Base64 unclosed", "\"QUJD",
         [](ADX::CADXInputStream& s) {
             BTI::CByteArray v;
             s.readByteArray(v);
             EXPECT_EQ(v.getSize(), 0);
         },
         "frame ends within a Base64 text"},
        {"string unclosed", "\"abc\\",
         [](ADX::CADXInputStream& s) {
             std::string v = "kept";
             s.readString(v);
             EXPECT_EQ(v, "kept");
         },
         "frame ends within a quoted string"},
    };
    for (const Case& c : cases) {
        kvdtest::TraceCapture capture(kvdtest::TraceController::console);
        // The frame before was refused in the previous round, so opening this one also shows that
        // the broken state ends with its frame.
        ASSERT_TRUE(open(frame(c.content)));
        c.read(*stream);
        EXPECT_TRUE(stream->isBroken()) << c.what;
        EXPECT_FALSE(stream->isOk()) << c.what;
        std::uint32_t after = 1;
        // The target is preset to 1, so an unchanged 1 means that the read did nothing.
        stream->readULong(after);
        EXPECT_EQ(after, 1u) << c.what << ": nothing more is read of a refused frame";
        EXPECT_NE(capture.text().find(c.trace), std::string::npos) << c.what << "\n" << capture.text();
    }
    // A Base64 text longer than a byte array holds.
    {
        kvdtest::TraceCapture capture(kvdtest::TraceController::console);
        // 87384 characters are 21846 groups of four, and each group gives 3 bytes: 65538 bytes,
        // the number named in the trace.
        ASSERT_TRUE(open(frame("\"" + std::string(87384, 'A') + "\"")));
        BTI::CByteArray value;
        stream->readByteArray(value);
        EXPECT_EQ(value.getSize(), 0);
        EXPECT_NE(capture.text().find("byte array too long, dropped: 65538"), std::string::npos) << capture.text();
    }
    ASSERT_TRUE(open(frame("7")));
    std::uint32_t value = 0;
    stream->readULong(value);
    EXPECT_EQ(value, 7u) << "the next frame reads as usual";
}

TEST_F(AdxStream, TheReaderStepsBackUpTo255BytesOverRawAndTypedReads)
{
    std::string content;
    // The letters repeat every 26 positions, so a read that starts a few bytes off gives different
    // text.
    for (int i = 0; i < 600; ++i) {
        content += static_cast<char>('a' + i % 26);
    }
    ASSERT_TRUE(open(frame(content)));
    EXPECT_EQ(readRaw(10), content.substr(0, 10));
    stream->setCurrentPos(4);
    EXPECT_EQ(readRaw(3), content.substr(4, 3)) << "from the ring";
    // Positions 7 to 9 were read before and come from the ring; the bytes from 10 on are new. The
    // reader then stands at 307.
    EXPECT_EQ(readRaw(300), content.substr(7, 300)) << "ring bytes first, then the message";
    // 307 - 255 = 52 is the farthest position that can still be reached.
    stream->setCurrentPos(307 - 255);
    char c = 0;
    stream->readChar(c);
    EXPECT_EQ(c, content[52]);
    // Moving forward skips bytes that were never returned to a caller. They still enter the ring,
    // as the step back to 400 shows.
    stream->setCurrentPos(500);
    EXPECT_EQ(stream->getCurrentPos(), 500);
    stream->setCurrentPos(400);
    EXPECT_EQ(readRaw(5), content.substr(400, 5));
    EXPECT_FALSE(stream->isBroken());

    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    // The reader stands at 405 after the five bytes, so this asks for a step of -305, beyond the
    // 255 bytes kept. It refuses the frame as a whole instead of reading from a wrong position.
    stream->setCurrentPos(100);
    EXPECT_NE(capture.text().find("setCurrentPos called on CADXInputStream with invalid offer: -305"),
              std::string::npos)
        << capture.text();
    EXPECT_TRUE(stream->isBroken());

    // Bytes stepped back over in one frame never show up in the next.
    ASSERT_TRUE(open(frame("0123456789")));
    readRaw(8);
    // Six bytes, the positions 2 to 7, are now waiting to be read again. Opening the next frame
    // has to discard them.
    stream->setCurrentPos(2);
    ASSERT_TRUE(open(frame("xy")));
    EXPECT_EQ(readRaw(5), "xy");
}

TEST_F(AdxStream, FactoryMakesTheAcknowledgementOnlyForItsExactName)
{
    auto ack = commandOf(frame(message("Status", {{"Result", "true"}})));
    ASSERT_NE(ack, nullptr);
    EXPECT_STREQ(ack->getName(), "Status");
    // The cast is unchecked and relies on the command being the acknowledgement, which the name
    // compared just before confirms.
    EXPECT_TRUE(static_cast<ADX::CCmdHostAcknowledge&>(*ack).isAcknowledged());
    EXPECT_FALSE(ack->isAsynchronous());
    EXPECT_TRUE(ack->execute());
    EXPECT_TRUE(ack->getReply().empty());
    // The command reports the size of the whole message, its name and length fields included, not
    // that of its body.
    EXPECT_EQ(ack->getMessageSize(), message("Status", {{"Result", "true"}}).size());

    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    // Both the unknown tag and the invalid flag cause a warning, and reading goes on after each:
    // the last item decides, so the command is made but not acknowledged.
    auto refused = commandOf(frame(message("Status", {{"Other", "x"}, {"Result", "maybe"}, {"Result", "false"}})));
    ASSERT_NE(refused, nullptr);
    EXPECT_FALSE(static_cast<ADX::CCmdHostAcknowledge&>(*refused).isAcknowledged());
    auto kept = commandOf(frame(message("Status", {{"Result", "true"}, {"Result", "maybe"}})));
    ASSERT_NE(kept, nullptr);
    EXPECT_TRUE(static_cast<ADX::CCmdHostAcknowledge&>(*kept).isAcknowledged()) << "an invalid flag changes nothing";
    const std::string warnings = capture.take();
    EXPECT_NE(warnings.find("Invalid ID-tag in HostAcknowledge message: Other"), std::string::npos) << warnings;
    EXPECT_NE(warnings.find("Invalid flag in Result-tag in HostAcknowledge message: maybe"), std::string::npos)
        << warnings;

    // Names outside the table, or in another case.
    for (const char* name : {"status", "Nonsense", "", "CHANGEPARAMETER", "loadicon"}) {
        EXPECT_EQ(commandOf(frame(message(name, {{"Path", "x"}}) + "tail")), nullptr) << name;
        EXPECT_NE(capture.take().find(std::string("Invalid command received: ") + name), std::string::npos) << name;
        // Four more bytes, "tail", follow the message. The position shows that the factory skipped
        // exactly the stated body and did not run to the end of the frame.
        EXPECT_EQ(stream->getCurrentPos(), static_cast<std::int32_t>(message(name, {{"Path", "x"}}).size()))
            << "the body is skipped";
    }
    EXPECT_NE(commandOf(frame(message("Status", {{"Result", "true"}}))), nullptr) << "the next frame is read";
}

// Set when the program's memory in use passed the notice threshold.
std::atomic<bool> g_adxStreamMemoryNoticed{false};

// A free function because the allocator takes a plain function pointer. It allocates nothing
// itself and just sets the flag, which is atomic as allocations can happen on other threads too.
void noteAdxStreamMemory(std::uint32_t, std::uint32_t)
{
    g_adxStreamMemoryNoticed.store(true);
}

// The rest of a frame is taken over from the received message, not copied: the bytes stepped back
// over come first, the ring keeps the last ones for stepping back again, and a frame cut short is
// broken with the bytes that came.
TEST_F(AdxStream, TheRestOfAFrameIsTakenOverWithoutACopy)
{
    std::string content;
    for (int i = 0; i < 1 << 20; ++i) {
        content += static_cast<char>('a' + i % 26);
    }
    ASSERT_TRUE(open(frame(content)));
    EXPECT_EQ(readRaw(10), content.substr(0, 10));
    // Positions 4 to 9 are now in the ring and the rest is still in the received message, so the
    // bytes to take come from two places.
    stream->setCurrentPos(4);
    BTI::CByteBlock taken;
    // Nothing that allocates may come between this reading and the comparison below, so the block
    // that receives the bytes is declared before it.
    const std::uint64_t blocksBefore = OSSI::getAllocationCount();
    // The limit is the largest signed 32-bit number, which asks for all that is left: the content
    // without its first 4 bytes.
    EXPECT_EQ(stream->takeBytes(taken, 0x7FFFFFFF), content.size() - 4);
    EXPECT_EQ(OSSI::getAllocationCount(), blocksBefore) << "the message's block was handed over";
    // Compared inside EXPECT_TRUE so that a failure does not print two texts of a megabyte.
    EXPECT_TRUE(std::string_view(taken.data(), taken.size()) == std::string_view(content).substr(4));
    EXPECT_EQ(stream->getCurrentPos(), static_cast<std::int32_t>(content.size()));
    EXPECT_FALSE(stream->isBroken());
    // The message's block now belongs to "taken", so these last three bytes can come from the ring
    // only.
    stream->setCurrentPos(static_cast<std::int32_t>(content.size()) - 3);
    EXPECT_EQ(readRaw(10), content.substr(content.size() - 3));

    // Claimed 100 bytes, 50 came.
    const std::string cut = adxtest::signature() + le32(100) + std::string(50, 'c');
    ASSERT_TRUE(open(cut));
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    // The limit equals the claimed length, yet only the 50 bytes that arrived are returned. The
    // caller learns of the missing ones from isBroken(), not from an empty result.
    EXPECT_EQ(stream->takeBytes(taken, 100), 50u);
    EXPECT_EQ(std::string_view(taken.data(), taken.size()), std::string(50, 'c'));
    EXPECT_TRUE(stream->isBroken());
}

TEST_F(AdxStream, AFrameThatClaimsFarMoreThanItHoldsTakesNoMemoryOfThatSize)
{
    // Nearly 2 GB claimed, a few bytes there: a value of 100 MB announced inside.
    const std::string bytes = adxtest::signature() + le32(0x7700004A) + le32(9) + "StoreFile" + le32(0x70000000) +
                              le32(6) + "Bitmap" + le32(100000000) + "BMfew";
    // Cleared first, as memory used earlier in the program may have set it.
    g_adxStreamMemoryNoticed.store(false);
    OSSI::setMemoryLimitCallback(&noteAdxStreamMemory);
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    EXPECT_EQ(commandOf(bytes), nullptr);
    // Removed before the checks, so that later allocations, in this test or another, cannot set
    // the flag.
    OSSI::setMemoryLimitCallback(nullptr);
    EXPECT_FALSE(g_adxStreamMemoryNoticed.load()) << "the value's announced length was allocated";
    EXPECT_NE(capture.text().find("Value cut short in the body of command StoreFile"), std::string::npos)
        << capture.text();
    EXPECT_NE(commandOf(frame(message("Status", {{"Result", "true"}}))), nullptr) << "the next frame is read";
}

TEST_F(AdxStream, FramesWithLengthsBeyondThemYieldNoCommandAndTheNextOneIsRead)
{
    // This item takes 18 bytes: 4 and 6 for the tag, 4 and 4 for the value. The cases below state
    // body lengths that do not match it.
    const std::string result = item("Result", "true");
    struct Case {
        const char* what;
        std::string bytes;
        const char* trace;
    };
    // Each case breaks one length. A body of 8 leaves 4 bytes after the tag length, too few for
    // the 6 of "Result". A body of 17 ends one byte before the value does, leaving 3 of its 4
    // bytes.
    const Case cases[] = {
        {"name length beyond the frame", frame(le32(1000) + "Status"), "name length beyond the frame, dropped: 1000"},
        {"body length beyond the frame", frame(le32(6) + "Status" + le32(500) + result),
         "body length beyond the frame, dropped: Status 500"},
        {"tag length beyond the body", frame(le32(6) + "Status" + le32(8) + le32(6) + "Result" + le32(4) + "true"),
         "Tag length beyond the body of command Status: 6"},
        {"value length beyond the body", frame(le32(6) + "Status" + le32(17) + le32(6) + "Result" + le32(4) + "true"),
         "Value length beyond the body of command Status: 4"},
        {"item head cut by the body", frame(le32(6) + "Status" + le32(5) + "abcde"),
         "Item cut short in the body of command Status"},
        {"frame longer than its message", adxtest::signature() + le32(100) + le32(6) + "Status" + le32(40) + result,
         "frame cut short"},
        {"frame cut within the name", adxtest::signature() + le32(100) + le32(6) + "Sta", "frame cut"},
        {"frame without a name length", frame("ab"), "frame cut before the command name"},
        // A frame that claims nearly 2 GB and holds a few bytes.
        {"name length beyond any command name", adxtest::signature() + le32(0x7700004A) + le32(0x77000000) + "Sta",
         "name length beyond any command name, dropped: 1996488704"},
    };
    for (const Case& c : cases) {
        kvdtest::TraceCapture capture(kvdtest::TraceController::console);
        EXPECT_EQ(commandOf(c.bytes), nullptr) << c.what;
        // Every case ends without a command, so only the trace tells which check refused the
        // frame.
        EXPECT_NE(capture.text().find(c.trace), std::string::npos) << c.what << "\n" << capture.text();
        auto next = commandOf(frame(message("Status", {{"Result", "true"}})));
        ASSERT_NE(next, nullptr) << c.what;
        EXPECT_TRUE(static_cast<ADX::CCmdHostAcknowledge&>(*next).isAcknowledged()) << c.what;
    }
}

TEST_F(AdxStream, ReceivedMessagesAreToldOnceUntilTheNotificationIsArmedAgain)
{
    port->pushReceived(frame("a"));
    port->pushReceived(frame("b"));
    // Two messages have come, but the notification was used up by the first. A receiver therefore
    // cannot take the number of calls for the number of messages.
    EXPECT_EQ(received.calls, 1);
    ASSERT_TRUE(stream->readNextMessage());
    EXPECT_EQ(readRaw(1), "a");
    // "b" is still waiting at this point. Were arming to stay silent, a receiver that reads one
    // message per notification would never hear of it.
    stream->armReceiveNotification();
    EXPECT_EQ(received.calls, 2) << "arming tells at once of a message that waits already";
    port->pushReceived(frame("c"));
    EXPECT_EQ(received.calls, 2) << "told once per arming";
    // Both messages are read though only one call announced them, so the port is empty before the
    // next arming.
    for (const char* expected : {"b", "c"}) {
        ASSERT_TRUE(stream->readNextMessage());
        EXPECT_EQ(readRaw(1), expected);
    }
    stream->armReceiveNotification();
    EXPECT_EQ(received.calls, 2) << "nothing waits: arming alone tells nothing";
    port->pushReceived(frame("d"));
    EXPECT_EQ(received.calls, 3);
}

TEST_F(AdxStream, AFrameIsWrittenAsOneMessageOfThePort)
{
    const std::string reply = message("Status", {{"Result", "true"}});
    // The last argument ends the message: with false the bytes are only collected, with true
    // everything collected leaves as one.
    stream->writeString(adxtest::signature() + le32(static_cast<std::uint32_t>(reply.size())), false);
    // The cut after 5 bytes falls within the command name, so the pieces need not follow the
    // fields of the message.
    stream->writeString(reply.substr(0, 5), false);
    EXPECT_TRUE(port->takeSentMessages().empty()) << "nothing leaves before the last write";
    stream->writeRaw(reply.data() + 5, reply.size() - 5, true);
    EXPECT_EQ(port->takeSentMessages(), std::vector<std::string>{frame(reply)});
    // Nothing of the previous frame may be left in the buffer, or it would come out again in front
    // of this text.
    stream->writeString("next", true);
    EXPECT_EQ(port->takeSentMessages(), std::vector<std::string>{"next"});
}

} // namespace
