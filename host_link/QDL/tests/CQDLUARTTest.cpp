// The packet link on a scripted UART, on the "Receivers" thread of a booted system with a
// hand-driven tick: framing of the peer's bytes, the wire form of the machine's packages, the
// connection watch with its pings and timers, and the link's answers to a failing or absent
// device and to a peer that breaks the format.
#include "host_link/QDL/CQDLUART.h"

#include "framework/testsupport/TraceCapture.h"
#include "host_link/QDL/QdlTrace.h"
#include "host_link/QDL/tests/QdlTestSupport.h"
#include "messaging/TCSI/ITraceController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using qdltest::bytesOf;
using qdltest::hexOf;

// The link's own ping in wire form: start byte, kind byte 0x00, the payload length 1 in two bytes,
// and one payload byte 0x00. Tests compare it with the UART's recorded writes byte for byte.
const std::string kQdlUartPing = bytesOf({0xAA, 0x00, 0x00, 0x01, 0x00});

// Counts overlapping matches too, because the search resumes one character after the last hit:
// "aa" occurs twice in "aaa".
std::size_t countOf(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// The link is created, used and destroyed on ownThread(), so each helper reaches it through
// runOn(). SetUp() builds no link, which lets a test script the UART before the link opens it.
class QdlLinkTest : public qdltest::QdlSystem {
protected:
    void SetUp() override
    {
        bootQdl([] {});
        ASSERT_FALSE(HasFatalFailure());
    }
    void beforeShutDown() override
    {
        // A test that stopped early may have no link. An existing one has to be destroyed on its
        // own thread, while that thread still runs.
        if (link != nullptr) {
            EXPECT_TRUE(runOn(ownThread(), [this] { link.reset(); }));
        }
    }
    // Builds the link on the thread, binds the UART, starts the statechart and posts the start.
    void startLink()
    {
        // A failed assertion inside the lambda leaves only the lambda: start() is then skipped,
        // but startLink() and the calling test go on.
        ASSERT_TRUE(runOn(ownThread(), [this] {
            link = std::make_unique<QDL::CQDLUART>("uartPS2", ownThread());
            link->openDevice();
            ASSERT_TRUE(link->startBehavior());
            link->start();
        }));
        settle();
    }
    // The qualified name is needed here and in tickMs(), because these wrappers hide the base
    // methods of the same name.
    void settle() { qdltest::QdlSystem::settle(ownThread()); }
    void tickMs(std::uint32_t ms) { qdltest::QdlSystem::tickMs(ownThread(), ms); }
    std::string state()
    {
        // Settling first lets events already queued reach the statechart, so the name read is the
        // state after them. The lambda writes to a local by reference, which relies on runOn()
        // returning only once it has run.
        settle();
        std::string name;
        EXPECT_TRUE(runOn(ownThread(), [&] { name = link->getStateName(); }));
        return name;
    }
    std::size_t pending()
    {
        // The count includes the package being written: with one write outstanding and one package
        // behind it, this returns 2.
        std::size_t count = 0;
        EXPECT_TRUE(runOn(ownThread(), [&] { count = link->getPendingCount(); }));
        return count;
    }
    void feed(const std::string& bytes)
    {
        // The bytes need not form a whole package. A test can feed the start byte alone, look at
        // the state, and feed the rest later.
        uart.feed(bytes);
        settle();
    }
    // Sends a package from the machine, as a handler does.
    void sendFromMachine(const std::string& bytes)
    {
        ASSERT_TRUE(runOn(ownThread(), [&] {
            QDLI::CMsgQDLPackage::CMsgQDLPackageSender sender;
            sender.send(MMU::CRcPtr<QDLI::CQDLPackage>(new QDLI::CQDLPackage(bytes)));
        }));
        settle();
    }
    // Brings the link from its start to connected: the first ping, answered by a package of the peer.
    void connect()
    {
        // Needs a freshly started link whose notes have not been taken, since the last assertion
        // expects both the "disconnected" from the start and the "connected" from the answer.
        // Afterwards the recorded writes and app notes are empty, so a test sees only what it
        // causes itself.
        tickMs(QDL::CQDLUART::kWaitMs);
        ASSERT_EQ(uart.takeWrites(), std::vector<std::string>{kQdlUartPing});
        ASSERT_EQ(state(), "waitanswer");
        feed(bytesOf({0xAA, 0x00, 0x00, 0x01, 0x08}));
        ASSERT_EQ(state(), "ping");
        ASSERT_EQ(notes->takeApps(), (std::vector<std::string>{"qm disconnected", "qm connected"}));
    }

    // Null until a test builds it.
    std::unique_ptr<QDL::CQDLUART> link;
};

TEST_F(QdlLinkTest, FramesThePeersBytesIntoPackagesFromThePeerToTheMachine)
{
    QDL::g_trace.setLevel(TCSI::kTraceWarning);
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    startLink();
    EXPECT_EQ(uart.baudrate(), 115200);

    struct Case {
        const char* what;
        std::string wire;
        std::string delivered; // empty: nothing delivered
    };
    // A delivered package has bit 0x20 set in the kind byte and the addresses 00 01 00 00 after
    // the length, so 01 becomes 21 and 40 becomes 60. The length still counts payload only: 00 02
    // stays 00 02 although four bytes were added. The largest length is 127 * 128 + 127 = 16383,
    // and its payload is filled with 0x01 so that no start byte appears in it. The cases run on
    // one link, so each also shows that the one before left the framing in step.
    const Case cases[] = {
        {"bytes before the start byte are skipped", bytesOf({0x00, 0x13, 0xAA, 0x01, 0x00, 0x02, 0x05, 0x07}),
         bytesOf({0xAA, 0x21, 0x00, 0x02, 0x00, 0x01, 0x00, 0x00, 0x05, 0x07})},
        {"an extended header gets the link's addresses",
         bytesOf({0xAA, 0x20, 0x00, 0x01, 0x05, 0x06, 0x07, 0x08, 0x09}),
         bytesOf({0xAA, 0x20, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0x09})},
        {"header kind 2 is framed with the extended header and delivered invalid",
         bytesOf({0xAA, 0x40, 0x00, 0x01, 0x05, 0x06, 0x07, 0x08, 0x09}),
         bytesOf({0xAA, 0x60, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0x09})},
        {"a start byte in the header drops the package", bytesOf({0xAA, 0x01, 0xAA, 0x01}), ""},
        {"a start byte in the payload drops the package", bytesOf({0xAA, 0x01, 0x00, 0x02, 0x01, 0xAA}), ""},
        {"the largest payload length the format allows", bytesOf({0xAA, 0x01, 0x7F, 0x7F}) + std::string(16383, '\x01'),
         bytesOf({0xAA, 0x21, 0x7F, 0x7F, 0x00, 0x01, 0x00, 0x00}) + std::string(16383, '\x01')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        feed(c.wire);
        const std::vector<std::string> packages = notes->takePackages();
        if (c.delivered.empty()) {
            EXPECT_TRUE(packages.empty());
        } else {
            ASSERT_EQ(packages.size(), 1u);
            EXPECT_EQ(hexOf(packages[0]), hexOf(c.delivered));
        }
        EXPECT_EQ(uart.waitingRead(), 1u) << "the link waits for the next start byte";
    }
    const std::string text = capture.take();
    // Both come from the first case, whose leading bytes are 0x00 and 0x13 (19). The 0x01 after
    // the misplaced start byte in the header case adds none, as the three header bytes are
    // consumed together.
    EXPECT_EQ(countOf(text, "StartOfPackage-Byte expected but received: "), 2u) << text;
    EXPECT_NE(text.find("StartOfPackage-Byte expected but received: 19"), std::string::npos) << text;
    EXPECT_EQ(countOf(text, "StartOfPackage-Byte found in Header"), 1u) << text;
    EXPECT_EQ(countOf(text, "StartOfPackage-Byte found in payload"), 1u) << text;

    // A length beyond what two 7-bit bytes hold is refused before any payload is read; the next
    // package is framed.
    feed(bytesOf({0xAA, 0x01, 0x80, 0x00}));
    // 0x80 * 128 + 0 = 16384, one more than the limit. One waiting byte means the link is back at
    // the start byte and not waiting for a payload.
    EXPECT_EQ(uart.waitingRead(), 1u);
    EXPECT_NE(capture.take().find("payload length refused: 16384"), std::string::npos);
    feed(bytesOf({0xAA, 0x01, 0x00, 0x01, 0x03}));
    EXPECT_EQ(notes->takePackages().size(), 1u);
}

TEST_F(QdlLinkTest, SendsTheMachinesPackagesWithTheSmallHeaderOneAtATime)
{
    startLink();
    // From here a write stays outstanding until completeWrites(), which makes the queue behind it
    // visible. No time is ticked in this test, so no ping mixes with the writes.
    uart.setAutoComplete(false);
    sendFromMachine(bytesOf({0xAA, 0x21, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x05}));
    sendFromMachine(bytesOf({0xAA, 0x20, 0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x08, 0x09}));
    sendFromMachine(bytesOf({0xAA, 0x21, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0x05})); // to the machine
    // The reverse of the delivery: 21 becomes 01 and the four address bytes are left out, while
    // the length stays 00 01.
    EXPECT_EQ(uart.takeWrites(), std::vector<std::string>{bytesOf({0xAA, 0x01, 0x00, 0x01, 0x05})});
    // The third package carries the addresses of the direction towards the machine and is not
    // queued, hence 2 and not 3.
    EXPECT_EQ(pending(), 2u);
    uart.completeWrites();
    settle();
    EXPECT_EQ(uart.takeWrites(), std::vector<std::string>{bytesOf({0xAA, 0x00, 0x00, 0x02, 0x08, 0x09})});
    uart.completeWrites();
    settle();
    EXPECT_TRUE(uart.takeWrites().empty());
    EXPECT_EQ(pending(), 0u);
}

TEST_F(QdlLinkTest, ConnectsOnAnAnsweredPingStaysWhileThePeerTalksAndFallsBackWhenItIsSilent)
{
    startLink();
    EXPECT_EQ(state(), "wait");
    EXPECT_EQ(notes->takeApps(), std::vector<std::string>{"qm disconnected"}) << "sent once at the start";
    tickMs(QDL::CQDLUART::kWaitMs - 10);
    EXPECT_TRUE(uart.takeWrites().empty());
    // Only the difference is checked, because starting the link may already have closed the
    // device.
    const int closesBefore = uart.closes();
    tickMs(10);
    EXPECT_EQ(uart.takeWrites(), std::vector<std::string>{kQdlUartPing});
    EXPECT_EQ(uart.closes(), closesBefore + 1) << "the first ping resets the device";
    // Unanswered: back to wait after 100 ms, and the next ping 1200 ms later.
    tickMs(QDL::CQDLUART::kWaitAnswerMs);
    EXPECT_EQ(state(), "wait");
    tickMs(QDL::CQDLUART::kWaitMs);
    EXPECT_EQ(uart.takeWrites(), std::vector<std::string>{kQdlUartPing});
    // Falling back from an unanswered ping is no change of connection, so "disconnected" is not
    // sent again.
    EXPECT_TRUE(notes->takeApps().empty());

    // The peer's start byte within 100 ms: connected, and the package gets 2000 ms.
    feed(bytesOf({0xAA}));
    EXPECT_EQ(state(), "waitPackage");
    EXPECT_EQ(notes->takeApps(), std::vector<std::string>{"qm connected"});
    feed(bytesOf({0x00, 0x00, 0x01, 0x08}));
    EXPECT_EQ(state(), "ping");
    // Pings every second while connected.
    tickMs(QDL::CQDLUART::kPingMs);
    EXPECT_EQ(uart.takeWrites(), std::vector<std::string>{kQdlUartPing});
    tickMs(QDL::CQDLUART::kPingMs);
    EXPECT_EQ(uart.takeWrites(), std::vector<std::string>{kQdlUartPing});
    // A package keeps it connected; silence for 3500 ms ends it.
    feed(bytesOf({0xAA, 0x00, 0x00, 0x01, 0x08}));
    // The package just fed restarted the idle time; without it, the 2000 ms ticked before plus
    // these 3490 would exceed 3500. The link's own pings go out meanwhile and do not count as a
    // sign of the peer.
    tickMs(QDL::CQDLUART::kIdleMs - 10);
    EXPECT_EQ(state(), "ping");
    tickMs(10);
    EXPECT_EQ(state(), "wait");
    EXPECT_EQ(notes->takeApps(), std::vector<std::string>{"qm disconnected"});
    EXPECT_GE(uart.resets(), 2) << "every entry into wait recovers the device";
}

TEST_F(QdlLinkTest, APackageWithoutPayloadIsNeverDeliveredAndTheLinkResetsAfterTwoSeconds)
{
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    startLink();
    connect();
    feed(bytesOf({0xAA, 0x01, 0x00, 0x00}));
    EXPECT_EQ(state(), "waitPackage");
    // With no read outstanding, further bytes cannot finish the package, so only the package timer
    // leads out of this state.
    EXPECT_EQ(uart.waitingRead(), 0u) << "no payload is asked for";
    const int closesBefore = uart.closes();
    tickMs(QDL::CQDLUART::kWaitPackageMs);
    // The timeout resets the device but keeps the connection: the state is "ping", not "wait".
    EXPECT_EQ(state(), "ping");
    EXPECT_EQ(uart.closes(), closesBefore + 1);
    EXPECT_EQ(uart.waitingRead(), 1u) << "receiving starts again at the start byte";
    EXPECT_NE(capture.text().find("UART: Entire Package not received within 2 seconds"), std::string::npos);
}

TEST_F(QdlLinkTest, AQueuedPingWaitsItsTurnAndAnErrorResendsTheFrontPackage)
{
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    startLink();
    connect();
    uart.setAutoComplete(false);
    const std::string reply = bytesOf({0xAA, 0x21, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x05});
    sendFromMachine(reply);
    EXPECT_EQ(uart.takeWrites().size(), 1u);
    const int closesBefore = uart.closes();
    tickMs(QDL::CQDLUART::kPingMs);
    EXPECT_TRUE(uart.takeWrites().empty()) << "the ping waits behind the package under way";
    EXPECT_EQ(pending(), 2u);
    EXPECT_EQ(uart.closes(), closesBefore);

    uart.error(7);
    settle();
    EXPECT_NE(capture.text().find("Error on UART: 7"), std::string::npos);
    EXPECT_EQ(uart.closes(), closesBefore + 1);
    // A package stays at the front until its write completes, so after the reset it is written
    // again from its start byte, ahead of the ping.
    EXPECT_EQ(uart.takeWrites(), std::vector<std::string>{bytesOf({0xAA, 0x01, 0x00, 0x01, 0x05})});
    EXPECT_EQ(state(), "ping") << "an error changes no state";
    uart.completeWrites();
    settle();
    EXPECT_EQ(uart.takeWrites(), std::vector<std::string>{kQdlUartPing});
}

TEST_F(QdlLinkTest, ADeviceThatNeverCompletesAWriteHoldsAtMostSixteenPackagesAndDropsOldPingsFirst)
{
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    startLink();
    connect();
    uart.setAutoComplete(false);
    const std::string reply = bytesOf({0xAA, 0x21, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x05});
    sendFromMachine(reply);
    // The peer stays silent, so the link also drops out of the connected state after 3500 ms.
    // These ticks give time for pings to pile up, not an exact number of them.
    tickMs(10 * QDL::CQDLUART::kPingMs);
    sendFromMachine(reply);
    tickMs(20 * QDL::CQDLUART::kPingMs);
    EXPECT_EQ(pending(), QDL::CQDLUART::kMaxPending);
    // The list is full of pings behind the two replies: a third reply makes a ping go.
    sendFromMachine(reply);
    EXPECT_EQ(pending(), QDL::CQDLUART::kMaxPending);
    // Discards the record of the front reply's write, which is why two replies and not three are
    // counted below.
    uart.takeWrites();
    EXPECT_EQ(capture.text().find("PendingSendlist: "), std::string::npos) << "nothing was sent meanwhile";
    // Draining sends the replies that waited, none of them lost.
    for (int i = 0; i < 20; ++i) {
        // Each round completes one write and lets the link start the next. Twenty rounds are
        // enough for sixteen packages, and without ticks no new ping joins them.
        uart.completeWrites();
        settle();
    }
    int replies = 0;
    for (const std::string& write : uart.takeWrites()) {
        if (write == bytesOf({0xAA, 0x01, 0x00, 0x01, 0x05})) ++replies;
    }
    EXPECT_EQ(replies, 2) << "the two replies behind the front one";
    // The first completion leaves 16 - 1 = 15 packages.
    EXPECT_NE(capture.text().find("PendingSendlist: 15!"), std::string::npos);
}

TEST_F(QdlLinkTest, WithoutTheDeviceTheLinkPingsIntoTheVoid)
{
    // A fresh link whose device name no point has.
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    // startLink() always names the scripted UART, so the link is built by hand here with the same
    // order of calls.
    ASSERT_TRUE(runOn(ownThread(), [this] {
        link = std::make_unique<QDL::CQDLUART>("uartMissing", ownThread());
        link->openDevice();
        ASSERT_TRUE(link->startBehavior());
        link->start();
    }));
    settle();
    EXPECT_NE(capture.text().find("Failed to find IOPoint: uartMissing"), std::string::npos);
    EXPECT_EQ(state(), "wait");
    tickMs(3 * QDL::CQDLUART::kWaitMs);
    EXPECT_EQ(state(), "wait");
    // Nothing piles up while there is no device: neither the pings of these 3600 ms nor the
    // machine's package below stays in the list.
    EXPECT_EQ(pending(), 0u);
    EXPECT_FALSE(uart.hasCallback());
    sendFromMachine(bytesOf({0xAA, 0x21, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x05}));
    EXPECT_EQ(pending(), 0u);
}

TEST_F(QdlLinkTest, AnUnreadyDeviceGetsNoPing)
{
    // Set before the link opens the device, so it is unready from the first moment.
    uart.setReady(false);
    startLink();
    // 2400 ms is well past the 1200 ms after which a ready device gets its first ping.
    tickMs(2 * QDL::CQDLUART::kWaitMs);
    EXPECT_TRUE(uart.takeWrites().empty());
    EXPECT_EQ(state(), "wait");
}

} // namespace
