// The emulated stitch-regulator foot as the stitch regulator talks to it through the IO-point
// registry: each write a command, answered inside the write as its mode says; the measurement
// stream of "1" on the message timer, ticked by hand; and every malformed or unknown command
// answered safely, without a crash and without a change of state.
#include "emulator/PFE/tests/PfeTestSupport.h"

#include "emulator/PFE/CZrlOutputPoint.h"
#include "emulator/PFE/PFETrace.h"
#include "framework/testsupport/TraceCapture.h"
#include "io/IOPI/points/IStreamReader.h"
#include "io/IOPI/points/IStreamWriter.h"
#include "io/IOPI/points/IUartDevice.h"
#include "io/IOPI/points/IUartDeviceCB.h"
#include "messaging/MSGI/tests/TimerTestSupport.h"
#include "platform/testsupport/WaitUntil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

namespace {

using pfetest::constant;
using pfetest::inputItem;
using pfetest::node;
using pfetest::pointAttrs;
using PFE::CZrlOutputPoint;

// Drives the foot as a node of a loaded network. A test writes one command through the UART
// interface, the foot answers inside that write, and ask reads back what is buffered. Setting
// input items such as Foot.PositionX moves the fabric, and a tick by hand lets a running stream
// send its next block on the emulator thread. The mode belongs to the class and not to one foot,
// so it outlasts a loaded network and is reset before each test and each table case.
const std::string kZrlAck(1, CZrlOutputPoint::kAck);
const std::string kZrlNak(1, CZrlOutputPoint::kNak);

// Builds a command or reply from numbers, because a string made from a literal would end at the
// first zero byte: {'Z', 0, 0, 0, 0} has to stay 5 bytes long.
std::string zrlBytes(std::initializer_list<int> values)
{
    std::string text;
    for (const int value : values) {
        text += static_cast<char>(value);
    }
    return text;
}

// Shows the bytes of a reply in a failure message.
std::string hex(const std::string& text)
{
    std::string shown;
    for (const char byte : text) {
        char part[4];
        // Without the cast a negative char would be widened with its sign and 0xFF print as
        // FFFFFFFF; part has room for two digits, the space and the end.
        std::snprintf(part, sizeof part, "%02X ", static_cast<unsigned char>(byte));
        shown += part;
    }
    return shown;
}

class Received : public IOPI::IUartDeviceCB {
public:
    void onStreamError(int) override {}
    void onDataReceived() override { ++received; }
    void onDataSent() override { ++sent; }
    std::atomic<int> received{0};
    std::atomic<int> sent{0};
};

// A foot "Foot" registered as "uartZrl", with "Connected" and the positions as input items and
// the resolutions 0.5 (X) and 0.25 (Y); the message timers tick by hand.
class ZrlFoot : public pfetest::Network {
protected:
    void SetUp() override
    {
        // The timer factory goes in before the base class sets up the network, so that message
        // timers made from then on follow ticks and not the clock.
        ASSERT_TRUE(MSGI::CMyTimerFactory::install(&ticks));
        pfetest::Network::SetUp();
        ASSERT_TRUE(runOn(emulator, [] { MSGI::IMsgChannel::releaseHeldMessages(); }));
        // Another test may have left the class in application mode, while the tests count on
        // starting in bootloader mode.
        CZrlOutputPoint::resetSharedState();
        ASSERT_TRUE(load(footNode()));
        foot = dynamic_cast<CZrlOutputPoint*>(&at("Foot"));
        ASSERT_NE(foot, nullptr);
        uart = IOPI::IUartDevice::fromIOPoint(IOPI::IIOPointMGR::getInstance()->getIOPoint("uartZrl"));
        ASSERT_EQ(uart, static_cast<IOPI::IUartDevice*>(foot));
        ASSERT_TRUE(uart->setCallback(&callback));
        reader = uart->getStreamReader();
        writer = uart->getStreamWriter();
    }

    // What the tests change later is an input item, reached under the node's name as in
    // Foot.Connected; the rest are constants.
    static std::string footNode()
    {
        return node("Foot", "ZrlOutputPoint", pointAttrs("uartZrl"),
                    constant("Behavior", 0.0) + inputItem("Connected", 1.0) + inputItem("PositionX", 0.0) +
                        inputItem("PositionY", 0.0) + constant("ResolutionX", 0.5) + constant("ResolutionY", 0.25));
    }

    // Writes the command and reads everything the foot has answered.
    std::string ask(const std::string& command)
    {
        EXPECT_EQ(writer->write(command.data(), static_cast<std::uint32_t>(command.size())), command.size());
        return readAll();
    }
    std::string readAll()
    {
        // Asks for exactly what is buffered, so the read completes at once and none stays pending
        // to catch a later answer. No answer gives an empty string.
        std::string reply(foot->getBuffered(), '\0');
        EXPECT_EQ(reader->read(reply.data(), static_cast<std::uint32_t>(reply.size())), reply.size());
        return reply;
    }
    // One tick of the message timers (10 ms), handled on the emulator thread.
    void tick()
    {
        ticks.tick(1);
        // The empty task returns only after the work that the tick queued on the emulator thread
        // before it, so a test sees the block as soon as tick is back.
        ASSERT_TRUE(runOn(emulator, [] {}));
    }
    void toApplicationMode()
    {
        // "Z" switches the mode only from bootloader mode. In application mode it reports movement
        // and moves the starting point of the next report, so it must not be sent again here.
        if (!CZrlOutputPoint::isApplicationMode()) {
            ASSERT_EQ(ask("Z"), kZrlAck);
        }
    }

    static inline FwManualTickTimerFactory ticks;
    CZrlOutputPoint* foot = nullptr;
    IOPI::IUartDevice* uart = nullptr;
    IOPI::IStreamReader* reader = nullptr;
    IOPI::IStreamWriter* writer = nullptr;
    Received callback;
};

TEST_F(ZrlFoot, AnswersWellFormedCommandsAsItsModeSays)
{
    struct Case {
        bool applicationBefore;
        std::string command;
        std::string reply;
        bool applicationAfter;
    };
    // A command must match as a whole: "H" is answered in both modes, but "H\r" is unknown, which
    // gives kZrlNak in application mode and kZrlAck in bootloader mode. "K" and "Y" return the
    // resolutions as floats with the high byte first: 0.5 is 3F 00 00 00 and 0.25 is 3E 80 00 00.
    const Case cases[] = {
        // Either mode.
        {false, "J", "p", false},
        {true, "J", "a", true},
        {false, "Z", kZrlAck, true},
        {false, "H", "H0030", false},
        {true, "E", "E0033", true},
        {false, "B", "B0027", false},
        {true, "B", "B0027", true},
        // Application mode.
        {true, "Z", zrlBytes({'Z', 0, 0, 0, 0}), true},
        {true, "K", zrlBytes({'K', 0x3F, 0x00, 0x00, 0x00}), true},
        {true, "Y", zrlBytes({'Y', 0x3E, 0x80, 0x00, 0x00}), true},
        {true, "P", kZrlAck, false},
        {true, "0", kZrlAck, true},
        {true, "Q", "Q0", true},
        {true, "N", "N3333335566", true},
        {true, "C", "C06333355", true},
        {true, "D", "D06122006", true},
        {true, "L", zrlBytes({'L', 0}), true},
        {true, zrlBytes({'l', 1}), kZrlAck, true},
        {true, zrlBytes({'l', 0}), kZrlAck, true},
        {true, "S", kZrlNak, true},
        {true, "H\r", kZrlNak, true},
        {true, zrlBytes({'M', 0}), kZrlNak, true},
        // Bootloader mode.
        {false, "S", zrlBytes({'S', 0x20}), false},
        {false, "e", kZrlAck, false},
        {false, zrlBytes({0x40, 0x12, 0x34}), kZrlAck, false},
        {false, zrlBytes({'M', 0}), zrlBytes({0, 0, 0, 0, 0}), false},
        {false, "m", kZrlAck, false},
        {false, "K", kZrlAck, false},
        {false, "P", kZrlAck, false},
        {false, "H\r", kZrlAck, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(hex(c.command) + (c.applicationBefore ? "in application mode" : "in bootloader mode"));
        CZrlOutputPoint::resetSharedState();
        if (c.applicationBefore) {
            toApplicationMode();
        }
        // Taken after the change of mode, whose own reply has been notified already; the one added
        // below belongs to the command alone.
        const int received = callback.received;
        EXPECT_EQ(hex(ask(c.command)), hex(c.reply));
        EXPECT_EQ(callback.received, received + 1);
        EXPECT_EQ(CZrlOutputPoint::isApplicationMode(), c.applicationAfter);
        EXPECT_EQ(foot->getBuffered(), 0u);
    }
}

TEST_F(ZrlFoot, TheLedIsTheNodesValueAndJSwitchesItOff)
{
    toApplicationMode();
    EXPECT_EQ(foot->getValue(), 0.0);
    EXPECT_EQ(ask(zrlBytes({'l', 1})), kZrlAck);
    EXPECT_EQ(foot->getValue(), 1.0);
    EXPECT_EQ(ask("L"), zrlBytes({'L', 1}));
    {
        kvdtest::TraceCapture trace(kvdtest::TraceController::console);
        EXPECT_EQ(ask(zrlBytes({'l', 7})), kZrlAck);
        EXPECT_NE(trace.text().find("ZRL_FOOT: setLEDOn wrong command"), std::string::npos) << trace.text();
    }
    EXPECT_EQ(foot->getValue(), 1.0) << "a wrong LED byte changes nothing";
    EXPECT_EQ(ask("J"), "a");
    EXPECT_EQ(foot->getValue(), 0.0);
    EXPECT_EQ(ask("L"), zrlBytes({'L', 0}));
}

TEST_F(ZrlFoot, ZReportsTheMovementSinceTheLastComputationInIncrements)
{
    toApplicationMode();
    EXPECT_EQ(ask("Z"), zrlBytes({'Z', 0, 0, 0, 0})) << "the first computation starts where the fabric is";
    set("Foot.PositionX", 0.15);  // 150 / 0.5 = 300 increments
    set("Foot.PositionY", -0.01); // -10 / 0.25 = -40 increments
    // Each axis is sent as 16 bits, high byte first: 300 is 0x012C, and -40 in two's complement is
    // 0xFFD8. The report also sets the new starting point, so asking again gives zeros.
    EXPECT_EQ(hex(ask("Z")), hex(zrlBytes({'Z', 0x01, 0x2C, 0xFF, 0xD8})));
    EXPECT_EQ(hex(ask("Z")), hex(zrlBytes({'Z', 0, 0, 0, 0})));
    set("Foot.PositionX", 0.1502); // 0.2 / 0.5: less than one increment, lost
    EXPECT_EQ(hex(ask("Z")), hex(zrlBytes({'Z', 0, 0, 0, 0})));
    set("Foot.PositionX", 0.1502);
    EXPECT_EQ(hex(ask("Z")), hex(zrlBytes({'Z', 0, 0, 0, 0})));
}

TEST_F(ZrlFoot, IncrementsWithoutAResolutionOrBeyondThirtyTwoBitsAreHeldAtTheirLimits)
{
    ASSERT_TRUE(
        load(node("Foot", "ZrlOutputPoint", pointAttrs("uartZrl"),
                  constant("Behavior", 0.0) + inputItem("Connected", 1.0) + inputItem("PositionX", 0.0) +
                      inputItem("PositionY", 0.0) + inputItem("ResolutionX", 0.0) + constant("ResolutionY", 1e-30))));
    // The second load builds a new foot, so the pointers from SetUp are fetched again. The
    // callback is not set anew, as nothing here counts notifications.
    foot = dynamic_cast<CZrlOutputPoint*>(&at("Foot"));
    ASSERT_NE(foot, nullptr);
    uart = IOPI::IUartDevice::fromIOPoint(IOPI::IIOPointMGR::getInstance()->getIOPoint("uartZrl"));
    ASSERT_EQ(uart, static_cast<IOPI::IUartDevice*>(foot));
    reader = uart->getStreamReader();
    writer = uart->getStreamWriter();
    toApplicationMode();
    EXPECT_EQ(hex(ask("Z")), hex(zrlBytes({'Z', 0, 0, 0, 0}))) << "no movement over no resolution is none";
    set("Foot.PositionX", 1.0);
    set("Foot.PositionY", -1.0);
    EXPECT_EQ(hex(ask("Z")), hex(zrlBytes({'Z', 0xFF, 0xFF, 0x00, 0x00})))
        << "held at 2147483647 and -2147483648, of which the low 16 bits are sent";

    // Values beyond the range of a float are held at its largest.
    set("Foot.PositionX", 1e300);
    // X rises from 1.0 to the largest float, and a positive movement over resolution 0 is held at
    // 2147483647, low bits FF FF. Y has not moved since the last report and sends 00 00.
    EXPECT_EQ(hex(ask("Z")), hex(zrlBytes({'Z', 0xFF, 0xFF, 0x00, 0x00})));
    set("Foot.PositionX", 1.0);
    set("Foot.PositionY", -1e300);
    EXPECT_EQ(hex(ask("Z")), hex(zrlBytes({'Z', 0x00, 0x00, 0x00, 0x00}))) << "held at -2147483648";
    EXPECT_EQ(hex(ask("Z")), hex(zrlBytes({'Z', 0x00, 0x00, 0x00, 0x00})))
        << "a position that stays beyond the range does not move";
    set("Foot.ResolutionX", -1e300);
    EXPECT_EQ(hex(ask("K")), hex(zrlBytes({'K', 0xFF, 0x7F, 0xFF, 0xFF}))) << "the lowest float";
    set("Foot.ResolutionX", 1e39);
    // 1e39 is above the largest float, about 3.4e38, so the reply is that float's pattern 7F 7F FF
    // FF and not infinity.
    EXPECT_EQ(hex(ask("K")), hex(zrlBytes({'K', 0x7F, 0x7F, 0xFF, 0xFF}))) << "the largest float";
}

TEST_F(ZrlFoot, OneStartsTheStreamOfMovementsEveryTenMilliseconds)
{
    toApplicationMode();
    EXPECT_EQ(ask("Z"), zrlBytes({'Z', 0, 0, 0, 0}));
    EXPECT_EQ(ask("1"), "") << "no direct reply";
    EXPECT_TRUE(foot->isMeasuring());
    EXPECT_EQ(foot->getValue(), 1.0) << "the LED is on";

    set("Foot.PositionX", 0.15);
    tick();
    // A block is 's' and the low byte of each axis only: 300 is 0x012C, of which 0x2C is sent.
    // Later -40, 0xFFD8, goes out as D8.
    EXPECT_EQ(hex(readAll()), hex(zrlBytes({'s', 0x2C, 0})));
    tick();
    EXPECT_EQ(hex(readAll()), hex(zrlBytes({'s', 0, 0})));
    EXPECT_EQ(ask("1"), "") << "a second start keeps the one timer";
    tick();
    EXPECT_EQ(readAll().size(), 3u);

    // The machine waits for the next block with a pending read.
    char block[3] = {};
    const int received = callback.received;
    // Nothing is buffered, so the read stays pending. The next block has just the 3 bytes it asks
    // for and completes it; a read of another length would be dropped.
    EXPECT_EQ(reader->read(block, 3), 0u);
    set("Foot.PositionY", -0.01);
    tick();
    EXPECT_EQ(callback.received, received + 1);
    EXPECT_EQ(hex(std::string(block, 3)), hex(zrlBytes({'s', 0, 0xD8})));

    EXPECT_EQ(ask("0"), kZrlAck);
    EXPECT_FALSE(foot->isMeasuring());
    EXPECT_EQ(foot->getValue(), 0.0);
    tick();
    EXPECT_EQ(foot->getBuffered(), 0u) << "the stream has stopped";

    EXPECT_EQ(ask("1"), "");
    tick();
    EXPECT_EQ(readAll().size(), 3u);
    EXPECT_EQ(ask("J"), "a") << "J stops the stream too";
    EXPECT_FALSE(foot->isMeasuring());
    tick();
    EXPECT_EQ(foot->getBuffered(), 0u);

    EXPECT_EQ(ask("1"), "");
    set("Foot.Connected", 0.0);
    // The stream ends on the tick itself: the foot finds itself disconnected, stops measuring and
    // sends no block.
    tick();
    EXPECT_FALSE(foot->isMeasuring()) << "a disconnected foot stops its stream";
    EXPECT_EQ(foot->getBuffered(), 0u);
}

TEST_F(ZrlFoot, ANotConnectedFootNeverReplies)
{
    set("Foot.Connected", 0.0);
    // Raised so that the "not adjusted" lines searched for below are traced, and set back
    // afterwards because the trace object is global.
    PFE::g_trace.setLevel(TCSI::kTraceInfo);
    kvdtest::TraceCapture trace(kvdtest::TraceController::console);
    for (const std::string& command : {std::string("H"), std::string("J"), std::string("Z"), std::string("S"),
                                       zrlBytes({'M', 1, 2, 3}), std::string("xyz"), zrlBytes({'l', 1})}) {
        SCOPED_TRACE(hex(command));
        EXPECT_EQ(ask(command), "");
    }
    EXPECT_FALSE(CZrlOutputPoint::isApplicationMode()) << "Z changes no mode";
    EXPECT_EQ(foot->getValue(), 0.0);
    EXPECT_NE(trace.text().find("ZRL_FOOT: getHwVersion - ZRLFoot not adjusted"), std::string::npos) << trace.text();
    EXPECT_NE(trace.text().find("ZRL_FOOT: startApplicationmode - ZRLFoot not adjusted"), std::string::npos);
    EXPECT_EQ(trace.text().find("setLED"), std::string::npos) << "only the lone letter l is traced";
    PFE::g_trace.resetLevel();

    set("Foot.Connected", 1.0);
    // The answer is "p" and not "a", which confirms that the ignored "Z" left the foot in
    // bootloader mode.
    EXPECT_EQ(ask("J"), "p");
}

TEST_F(ZrlFoot, FillBufferAndReadBackTheProgramMemory)
{
    EXPECT_EQ(ask(zrlBytes({0x40, 0x01, 0x00})), kZrlAck);
    // The count is in words of two bytes, so 3 needs 6 data bytes. The reply holds the count, the
    // address 0x0100 and the end address 0x0100 + 3 = 0x0103. The second command ends at 0x0102,
    // so it started at the same address, while its data is appended: 6 + 4 = 10 bytes.
    EXPECT_EQ(hex(ask(zrlBytes({'M', 3, 1, 2, 3, 4, 5, 6}))), hex(zrlBytes({0x03, 0x01, 0x00, 0x01, 0x03})));
    EXPECT_EQ(hex(ask(zrlBytes({'M', 2, 0x11, 0x22, 0x33, 0x44}))), hex(zrlBytes({0x02, 0x01, 0x00, 0x01, 0x02})))
        << "the address does not move";
    EXPECT_EQ(foot->getPageBufferSize(), 10u);
    EXPECT_EQ(ask("m"), kZrlAck);
    // "R" returns the next word with its two bytes swapped, so the stored 1, 2 comes back as 2, 1,
    // and moves on by two bytes.
    EXPECT_EQ(hex(ask("R")), hex(zrlBytes({2, 1})));
    EXPECT_EQ(hex(ask("R")), hex(zrlBytes({4, 3})));
    EXPECT_EQ(hex(ask("R")), hex(zrlBytes({6, 5})));
    EXPECT_EQ(hex(ask("R")), hex(zrlBytes({0x22, 0x11})));
    // Four reads have used 8 of the 10 bytes. Appending two more must not disturb that position:
    // the next reads give bytes 8 and 9, then the new pair.
    EXPECT_EQ(hex(ask(zrlBytes({'M', 1, 0x55, 0x66}))), hex(zrlBytes({0x01, 0x01, 0x00, 0x01, 0x01})));
    EXPECT_EQ(hex(ask("R")), hex(zrlBytes({0x44, 0x33})));
    EXPECT_EQ(hex(ask("R")), hex(zrlBytes({0x66, 0x55}))) << "the read position stays valid as the buffer grows";
    EXPECT_EQ(ask("m"), kZrlAck);
    EXPECT_EQ(hex(ask("R")), hex(zrlBytes({2, 1}))) << "m reads from the start again";

    EXPECT_EQ(ask(zrlBytes({0x40, 0xFF, 0xFE})), kZrlAck);
    // 0xFFFE + 3 is 0x10001, which in 16 bits leaves 0x0001.
    EXPECT_EQ(hex(ask(zrlBytes({'M', 3, 0, 0, 0, 0, 0, 0}))), hex(zrlBytes({0x03, 0xFF, 0xFE, 0x00, 0x01})))
        << "the end address wraps at 65536";
}

// Bytes from the machine are outside input: each malformed or unknown command gets the answer of
// an unknown command in its mode, changes nothing and leaves no byte read past a buffer.
TEST_F(ZrlFoot, MalformedAndUnknownCommandsAreAnsweredSafelyAndChangeNothing)
{
    struct Case {
        bool application;
        std::string command;
        std::string reply;
        const char* trace;
    };
    // A count of 128 is refused although all its 256 data bytes follow, so 127 is the largest; a
    // count of 2 with 3 data bytes is refused as a whole. The reply is the same for each case of a
    // mode, so the traced text tells which check refused the command.
    const Case cases[] = {
        {false, "R", kZrlAck, "before any pageWrite"},
        {false, zrlBytes({'M', 0x80}) + std::string(256, 'x'), kZrlAck, "count of 128"},
        {false, zrlBytes({'M', 0xFF}), kZrlAck, "count of 255"},
        {false, zrlBytes({'M', 2, 1, 2, 3}), kZrlAck, "shorter than its 4 data bytes"},
        {false, "M", kZrlAck, "without its count"},
        {false, zrlBytes({0x40}), kZrlAck, "setAddress without"},
        {false, zrlBytes({0x40, 0x01}), kZrlAck, "setAddress without"},
        {false, zrlBytes({0xFF, 0x00, 0x13}), kZrlAck, "Firmware-Download is not yet emulated"},
        {false, std::string(4000, 'q'), kZrlAck, "Firmware-Download is not yet emulated"},
        {false, zrlBytes({0}), kZrlAck, "Firmware-Download is not yet emulated"},
        {true, "l", kZrlNak, "unbekanntes Kommando: l"},
        {true, zrlBytes({0xFF, 0x00, 0x13}), kZrlNak, "unbekanntes Kommando: \\xFF\\x00\\x13"},
        {true, "m", kZrlNak, "unbekanntes Kommando: m"},
        {true, "R", kZrlNak, "unbekanntes Kommando: R"},
        {true, std::string(4000, 'q'), kZrlNak, "unbekanntes Kommando: qqq"},
        {true, zrlBytes({0x40, 1, 2}), kZrlNak, "unbekanntes Kommando: @"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(hex(c.command.substr(0, 8)) + (c.application ? "in application mode" : "in bootloader mode"));
        CZrlOutputPoint::resetSharedState();
        if (c.application) {
            toApplicationMode();
        }
        // Starts after the change of mode, so the captured text comes from this command.
        kvdtest::TraceCapture trace(kvdtest::TraceController::console);
        EXPECT_EQ(hex(ask(c.command)), hex(c.reply));
        EXPECT_NE(trace.text().find(c.trace), std::string::npos) << trace.text();
        EXPECT_EQ(CZrlOutputPoint::isApplicationMode(), c.application);
        EXPECT_EQ(foot->getPageBufferSize(), 0u);
        EXPECT_EQ(foot->getValue(), 0.0);
    }

    // "R" past the end of what was filled.
    CZrlOutputPoint::resetSharedState();
    EXPECT_EQ(hex(ask(zrlBytes({'M', 1, 0x11, 0x22}))), hex(zrlBytes({1, 0, 0, 0, 1})));
    EXPECT_EQ(ask("m"), kZrlAck);
    EXPECT_EQ(hex(ask("R")), hex(zrlBytes({0x22, 0x11})));
    {
        kvdtest::TraceCapture trace(kvdtest::TraceController::console);
        EXPECT_EQ(ask("R"), kZrlAck);
        EXPECT_NE(trace.text().find("beyond the 2 bytes of the page buffer"), std::string::npos) << trace.text();
    }
    // The refused "R" stood at position 2, the end of the buffer. These two bytes are appended
    // just there, so the next "R" returns them.
    EXPECT_EQ(hex(ask(zrlBytes({'M', 1, 0x33, 0x44}))), hex(zrlBytes({1, 0, 0, 0, 1})));
    EXPECT_EQ(hex(ask("R")), hex(zrlBytes({0x44, 0x33}))) << "a refused R does not move the read position";

    // An empty write is no command.
    EXPECT_EQ(writer->write("", 0), 0u);
    EXPECT_EQ(foot->getBuffered(), 0u);
}

TEST_F(ZrlFoot, ThePageBufferIsBounded)
{
    const std::string fill = zrlBytes({'M', 127}) + std::string(254, 'd');
    // 127 words, the largest count, are 254 bytes. The division rounds down, so this many fills
    // fit and one more is refused whole. The last check below needs at least 2 bytes left over
    // from the division.
    const std::size_t fits = CZrlOutputPoint::kMaxPageBuffer / 254;
    for (std::size_t i = 0; i < fits; ++i) {
        ASSERT_EQ(ask(fill).size(), 5u);
    }
    EXPECT_EQ(foot->getPageBufferSize(), fits * 254);
    kvdtest::TraceCapture trace(kvdtest::TraceController::console);
    EXPECT_EQ(ask(fill), kZrlAck);
    EXPECT_NE(trace.text().find("fillBuffer refused"), std::string::npos) << trace.text();
    EXPECT_EQ(foot->getPageBufferSize(), fits * 254);
    EXPECT_EQ(ask(zrlBytes({'M', 1, 'a', 'b'})).size(), 5u) << "what still fits is taken";
}

TEST_F(ZrlFoot, CloseStopsTheStreamAndDropsAPendingRead)
{
    toApplicationMode();
    EXPECT_EQ(ask("1"), "");
    std::string buffer(4, '.');
    EXPECT_EQ(reader->read(buffer.data(), 4), 0u);
    EXPECT_TRUE(foot->isReadPending());
    const int received = callback.received;

    EXPECT_TRUE(uart->close());
    EXPECT_FALSE(foot->isMeasuring());
    EXPECT_FALSE(foot->isReadPending());
    tick();
    // "N" is answered with its 11 bytes, so close has ended the stream and the read but not the
    // application mode.
    EXPECT_EQ(ask("N").size(), 11u);
    EXPECT_EQ(buffer, "....") << "the closed read's buffer is never written";
    EXPECT_EQ(callback.received, received + 1) << "only the new read was notified";
}

// A stream that nobody reads fills the reader in about 14 s; from then on each block is dropped
// and counted, with one Warning per overflow rather than one per tick.
TEST_F(ZrlFoot, AStreamNobodyReadsWarnsOncePerOverflowAndCountsWhatIsDropped)
{
    toApplicationMode();
    EXPECT_EQ(ask("1"), "");
    kvdtest::TraceCapture trace(kvdtest::TraceController::console);
    const auto warnings = [&] {
        const std::string text = trace.text();
        std::size_t count = 0;
        for (std::size_t at = text.find("nobody reads"); at != std::string::npos;
             at = text.find("nobody reads", at + 1)) {
            ++count;
        }
        return count;
    };
    constexpr int kTicks = 1400;
    for (int i = 0; i < kTicks; ++i) {
        tick();
    }
    EXPECT_EQ(foot->getBuffered(), 4096u);
    // 1400 blocks of 3 bytes are 4200, of which 4096 fit and 104 are dropped. The first 1365
    // blocks make 4095 bytes, so the next one is the first to be cut.
    EXPECT_EQ(foot->getDroppedBytes(), 3u * kTicks - 4096u);
    EXPECT_EQ(warnings(), 1u) << trace.text().substr(0, 2000);

    char block[3] = {};
    EXPECT_EQ(reader->read(block, 3), 3u);
    tick();
    EXPECT_EQ(foot->getDroppedBytes(), 3u * kTicks - 4096u) << "the read made room for one block";
    // The block before took the 3 bytes of room, so this one is lost whole and starts the second
    // overflow.
    tick();
    EXPECT_EQ(foot->getDroppedBytes(), 3u * kTicks - 4096u + 3u);
    EXPECT_EQ(warnings(), 2u) << "a new overflow after the read";
    // Emptied first, so that the reply to "0" finds room and is read back alone.
    readAll();
    EXPECT_EQ(ask("0"), kZrlAck);
}

// The stitch regulator's thread asks while the emulator thread streams: both reply through the
// reader and compute increments. The ticks keep pace with the regulator's rounds (at most four a
// round): a regulator held up under load while the ticks ran on would leave the stream to fill
// the reader, and a regulator that stops making rounds fails the test at the wait's bound instead
// of keeping the ticks running for ever.
TEST_F(ZrlFoot, CommandsOnTheirOwnThreadWhileTheStreamRuns)
{
    toApplicationMode();
    EXPECT_EQ(ask("1"), "");
    constexpr int kRounds = 200;
    constexpr int kTicksPerRound = 4;
    std::atomic<int> roundsDone{0};
    std::atomic<bool> giveUp{false};
    std::thread regulator([&] {
        for (int i = 0; i < kRounds && !giveUp; ++i) {
            const char command = (i % 2 == 0) ? 'Z' : 'L';
            writer->write(&command, 1);
            char reply[16];
            // Takes up to 16 bytes of stream and replies mixed. Four ticks bring 12 bytes a round,
            // and the replies are 5 bytes for "Z" and 2 for "L", so two rounds bring at most 31
            // against 32 read. More ticks per round or a smaller buffer would let the reader fill
            // up.
            reader->read(reply, static_cast<std::uint32_t>(std::min<std::uint32_t>(foot->getBuffered(), 16)));
            roundsDone = i + 1;
        }
    });
    int position = 0;
    int ticked = 0;
    const bool finished = kvdtest::waitUntil([&] {
        // The limit moves with the finished rounds: 4 ticks before the first is done, 8 after it,
        // and none once all 200 are done.
        while (roundsDone < kRounds && ticked < (roundsDone + 1) * kTicksPerRound) {
            set("Foot.PositionX", 0.001 * ++position);
            tick();
            ++ticked;
        }
        return roundsDone == kRounds;
    });
    // Lets the thread leave its loop if the wait ran out. The join has to come before the ASSERT,
    // which returns from the test: destroying a thread that was not joined ends the process.
    giveUp = true;
    regulator.join();
    ASSERT_TRUE(finished) << "the regulator's thread made " << roundsDone << " of " << kRounds
                          << " rounds within the bound";
    EXPECT_EQ(foot->getDroppedBytes(), 0u) << "the regulator read the stream in time";
    const std::string stopped = ask("0");
    ASSERT_FALSE(stopped.empty());
    // Blocks not yet read may stand before the reply, so only the last byte is compared.
    EXPECT_EQ(stopped.back(), CZrlOutputPoint::kAck);
    EXPECT_FALSE(foot->isMeasuring());
}

} // namespace
