// The serial-protocol manager on a real loopback TCP channel, with the test as the PC: the control
// port's hello, echo and announcements, messages cut into frames and joined from them, and the
// "Monitor" context inside the carrier port 89, also while no PC listens and when the PC sends a
// carrier that ends inside a frame or holds a header that cannot be valid; a PC that stops inside a
// frame. Time stands still (a hand-driven tick) unless a test moves it, so nothing here waits for
// a time-out on the clock.
#include "host_link/SPDS/CSerialProtokollMGR.h"

#include "framework/statecharts/testsupport/FwThreadRunners.h"
#include "framework/testsupport/TraceCapture.h"
#include "host_link/SPDS/tests/SpdsTestSupport.h"
#include "host_link/UCSWin32/CCommunicationChannelTcpIp.h"
#include "host_link/testsupport/PcLinkCodec.h"
#include "io/IOPI/points/IIOPointMGR.h"
#include "io/IOPMgr/CIOPointMGR.h"
#include "messaging/TCS/CConsoleTraceController.h"
#include "messaging/TCSI/ITraceController.h"
#include "platform/TcpConnection.h"
#include "platform/TcpListener.h"
#include "platform/testsupport/WaitUntil.h"
#include "serialisation/SERI/CBinaryBufferWriter.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using kvdtest::waitUntil;
using spdstest::LoggingCB;
using spdstest::nextMessage;
using spdstest::occurrences;
using SPDS::CSerialProtokollMGR;
using pclink::encodeValues;

// The PC: sends messages and frames and reads the machine's frames, waiting at most 10 s.
class Pc {
public:
    explicit Pc(std::uint16_t port) : m_connection(platform::TcpConnection::connectLoopback(port))
    {
        if (m_connection != nullptr) m_connection->setReceiveTimeout(10000);
    }
    bool connected() const { return m_connection != nullptr; }

    void sendBytes(const std::string& bytes)
    {
        ASSERT_EQ(m_connection->send(bytes.data(), static_cast<std::uint32_t>(bytes.size())),
                  static_cast<std::int32_t>(bytes.size()));
    }
    void send(std::uint8_t type, const std::string& message) { sendBytes(pclink::encodeMessage(type, message)); }

    std::optional<pclink::Frame> nextFrame()
    {
        for (;;) {
            if (std::optional<pclink::Frame> frame = m_decoder.next()) return frame;
            char buffer[4096];
            const std::int32_t count = m_connection->receive(buffer, sizeof(buffer));
            if (count <= 0) return std::nullopt;
            m_decoder.feed(std::string_view(buffer, static_cast<std::size_t>(count)));
        }
    }
    std::optional<pclink::Message> nextMessage()
    {
        for (;;) {
            if (std::optional<pclink::Message> message = m_messages.takeAny()) return message;
            std::optional<pclink::Frame> frame = nextFrame();
            if (!frame) return std::nullopt;
            m_messages.add(*frame);
        }
    }
    // The next message, which must be of the type; its bytes.
    std::string next(std::uint8_t type)
    {
        std::optional<pclink::Message> message = nextMessage();
        if (!message) return "<none>";
        return message->type == type ? message->bytes : "<type " + std::to_string(message->type) + ">";
    }

private:
    std::shared_ptr<platform::TcpConnection> m_connection;
    pclink::FrameDecoder m_decoder;
    pclink::MessageAssembler m_messages;
};

// A running framework on a hand-driven tick, the IO-point registry with the TCP channel
// "comHostViaTcpIp" on a port the host chooses, and the manager created on a thread of its own.
class SerialLink : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FwTickTimerFactoryHook::install(&ticks));
        ASSERT_TRUE(FWK::init(0, nullptr, 10, 100, true));
        FWK::start(true);
        IOPI::IIOPointMGR::setInstance(new IOPMgr::CIOPointMGR);
        channel = std::make_unique<UCSWin32::CCommunicationChannelTcpIp>("comHostViaTcpIp", 0);
        thread = new FwThread;
        thread->start();
        manager = new CSerialProtokollMGR;
        manager->setThread(thread);
        ASSERT_TRUE(onManagerThread([&] { manager->doCreateSubSystem(); }));
        ASSERT_TRUE(waitForChannel(UCSWin32::CCommunicationChannelTcpIp::kListening));
    }
    void TearDown() override
    {
        for (auto& [type, port] : ports) {
            if (manager != nullptr) {
                manager->closePort(port);
            }
            delete port;
        }
        if (manager != nullptr) {
            EXPECT_TRUE(onManagerThread([&] { deleteManager(); }));
        }
        channel.reset();
        FWK::end();
        runners.clear();
        IOPI::IIOPointMGR::deleteInstance();
        TCSI::setTraceController(nullptr);
    }

    bool onManagerThread(std::function<void()> function) { return runners.runOn(thread, std::move(function)); }
    bool waitForChannel(UCSWin32::CCommunicationChannelTcpIp::State state)
    {
        return waitUntil([&] { return channel->getState() == state; });
    }
    void deleteManager()
    {
        delete manager;
        manager = nullptr;
    }

    // Opens the port for a user that logs as "<type>".
    SPDI::IProtokollPort* open(std::uint8_t type)
    {
        callbacks.push_back(std::make_unique<LoggingCB>(std::to_string(type), log));
        SPDI::IProtokollPort* port = manager->openPort(type, callbacks.back().get());
        EXPECT_NE(port, nullptr) << int(type);
        ports.emplace_back(type, port);
        return port;
    }
    // A PC connected to the manager, whose receiver waits for its first header.
    std::unique_ptr<Pc> connectPc()
    {
        auto pc = std::make_unique<Pc>(channel->getPort());
        EXPECT_TRUE(pc->connected());
        EXPECT_TRUE(waitForChannel(UCSWin32::CCommunicationChannelTcpIp::kReceiving));
        return pc;
    }

    FwManualTickTimerFactory ticks;
    spdstest::Log log;
    fwtest::ThreadRunners runners;
    std::unique_ptr<UCSWin32::CCommunicationChannelTcpIp> channel;
    FwThread* thread = nullptr;
    CSerialProtokollMGR* manager = nullptr;
    std::vector<std::unique_ptr<LoggingCB>> callbacks;
    std::vector<std::pair<std::uint8_t, SPDI::IProtokollPort*>> ports;
};

TEST_F(SerialLink, PortsAreAnnouncedFromTheHelloOnMainFirstThenMonitorEachInAscendingOrder)
{
    auto pc = connectPc();
    for (std::uint8_t type : {81, 22, 1, 80, 6, 2, 5, 4}) open(type);
    // Ports opened before the hello are not announced: the echo is the first thing to arrive.
    pc->send(0, encodeValues({4}));
    EXPECT_EQ(pc->next(0), encodeValues({4}));

    pc->send(0, encodeValues({3}));
    for (std::uint32_t type : {0, 1, 2, 4, 5, 6, 22, 89, 80, 81}) {
        EXPECT_EQ(pc->next(0), encodeValues({1, type})) << type;
    }

    // From the hello on, every opening and closing is announced.
    SPDI::IProtokollPort* late = open(7);
    EXPECT_EQ(pc->next(0), encodeValues({1, 7}));
    manager->closePort(late);
    EXPECT_EQ(late, nullptr) << "closePort deletes the port and nulls the caller's pointer";
    EXPECT_EQ(pc->next(0), encodeValues({2, 7}));
    ports.back().second = nullptr;
}

TEST_F(SerialLink, EchoesFourEveryTimeAndIgnoresFiveAndUnknownValuesWithAnErrorTrace)
{
    TCS::CConsoleTraceController console;
    TCSI::setTraceController(&console);
    auto pc = connectPc();
    kvdtest::TraceCapture capture;
    pc->send(0, encodeValues({4}));
    pc->send(0, encodeValues({5}));
    pc->send(0, encodeValues({7}));
    pc->send(0, std::string("\x01\x02", 2));
    pc->send(0, encodeValues({4}));
    EXPECT_EQ(pc->next(0), encodeValues({4}));
    EXPECT_EQ(pc->next(0), encodeValues({4})) << "5, 7 and the message without a value give nothing";
    const std::string text = capture.text();
    EXPECT_NE(text.find("Unknown control value ignored: 7"), std::string::npos) << text;
    EXPECT_NE(text.find("Control message without a value ignored"), std::string::npos) << text;

    // The link goes on: a hello is still answered.
    pc->send(0, encodeValues({3}));
    EXPECT_EQ(pc->next(0), encodeValues({1, 0}));
}

TEST_F(SerialLink, MessagesLeaveAsFramesOfThePortAndFramesOfOneMessageArriveAsOne)
{
    SPDI::IProtokollPort* parameters = open(1);
    SPDI::IProtokollPort* scripts = open(2);
    auto pc = connectPc();

    parameters->createWriter()->writeULong(0x11223344).writeULong(5);
    std::optional<pclink::Frame> frame = pc->nextFrame();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->type, 1);
    EXPECT_TRUE(frame->last);
    EXPECT_EQ(frame->payload, encodeValues({0x11223344, 5}));
    EXPECT_TRUE(waitUntil([&] { return log.count("1 sent") == 1; }));

    pc->sendBytes(pclink::encodeFrame({2, false, encodeValues({1})}) +
                  pclink::encodeFrame({2, false, encodeValues({2})}) +
                  pclink::encodeFrame({2, true, encodeValues({3})}));
    ASSERT_TRUE(waitUntil([&] { return log.count("2 received") == 1; }));
    std::unique_ptr<BTI::ITypedReader> message = scripts->getNextMessage();
    ASSERT_NE(message, nullptr);
    std::uint32_t values[3] = {};
    message->readULong(values[0]).readULong(values[1]).readULong(values[2]);
    EXPECT_TRUE(message->isOk());
    EXPECT_EQ(std::vector<std::uint32_t>(values, values + 3), (std::vector<std::uint32_t>{1, 2, 3}));
    EXPECT_EQ(scripts->getNextMessage(), nullptr);
    EXPECT_EQ(log.count("2 received"), 1u);
}

// A PC that sends faster than the port's user takes: the messages beyond the port's bound are
// dropped with one Error for the burst, and the link goes on serving the PC and the other ports.
TEST_F(SerialLink, AUserThatTakesNothingLosesTheMessagesBeyondItsBoundAndTheLinkStays)
{
    TCS::CConsoleTraceController console;
    TCSI::setTraceController(&console);
    SPDI::IProtokollPort* held = open(1);
    SPDI::IProtokollPort* other = open(2);
    auto pc = connectPc();
    kvdtest::TraceCapture capture;
    const std::string payload(1800, 'p');
    const std::size_t fitting =
        SPDS::CProtokollPort::kMaxQueuedBytes / (payload.size() + SPDS::CProtokollPort::kQueuedBytesPerMessage);
    std::string burst;
    for (std::size_t i = 0; i < fitting + 25; ++i) burst += pclink::encodeMessage(1, payload);
    pc->sendBytes(burst);
    pc->send(2, "other");
    ASSERT_TRUE(waitUntil([&] { return log.count("2 received") == 1; }));
    EXPECT_EQ(log.count("1 received"), fitting);
    EXPECT_EQ(static_cast<SPDS::CProtokollPort*>(held)->getRefusedCount(), 25u);
    EXPECT_EQ(nextMessage(other), "other");
    pc->send(0, encodeValues({4}));
    EXPECT_EQ(pc->next(0), encodeValues({4})) << "the link still serves the PC";
    const std::string text = capture.take();
    EXPECT_EQ(occurrences(text, "SPDS/Error/"), 1u) << text;
    EXPECT_EQ(occurrences(text, "Messages from the PC dropped: port 1, more than 1048576 bytes wait to be taken"), 1u)
        << text;

    std::size_t taken = 0;
    while (held->getNextMessage() != nullptr) ++taken;
    EXPECT_EQ(taken, fitting);
    EXPECT_EQ(occurrences(capture.take(), "Messages from the PC no longer dropped: port 1: dropped 25"), 1u);
    pc->send(1, "again");
    ASSERT_TRUE(waitUntil([&] { return log.count("1 received") == fitting + 1; }));
    EXPECT_EQ(nextMessage(held), "again");
}

TEST_F(SerialLink, FramesCutAcrossReadsOrManyToAReadReachTheirPortsWholeAndInOrder)
{
    SPDI::IProtokollPort* parameters = open(1);
    SPDI::IProtokollPort* scripts = open(2);
    auto pc = connectPc();
    // A message of more than a megabyte on port 2, far more than the channel receives ahead,
    // with a message on port 1 and an echo between some of its frames.
    std::string big((1u << 20) + 12345, '\0');
    for (std::size_t i = 0; i < big.size(); ++i) {
        big[i] = static_cast<char>((i * 31 + i / 1886) & 0xFF);
    }
    const std::vector<pclink::Frame> frames = pclink::splitMessage(2, big);
    std::string stream;
    std::vector<std::string> small;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        stream += pclink::encodeFrame(frames[i]);
        if (i % 25 == 0) {
            small.push_back("parameter " + std::to_string(i));
            stream += pclink::encodeMessage(1, small.back()) + pclink::encodeMessage(0, encodeValues({4}));
        }
    }
    // Pieces of a few bytes cut headers and payloads across reads; large ones hold many frames.
    const std::size_t pieces[] = {1, 3, 5, 7, 8, 1900, 2, 40000};
    for (std::size_t sent = 0, i = 0; sent < stream.size(); sent += pieces[i++ % std::size(pieces)]) {
        pc->sendBytes(stream.substr(sent, pieces[i % std::size(pieces)]));
    }

    for (std::size_t i = 0; i < small.size(); ++i) {
        ASSERT_EQ(pc->next(0), encodeValues({4})) << "echo " << i;
    }
    ASSERT_TRUE(waitUntil([&] { return log.count("2 received") == 1 && log.count("1 received") == small.size(); }));
    for (const std::string& message : small) {
        EXPECT_EQ(nextMessage(parameters), message);
    }
    const std::string joined = nextMessage(scripts);
    EXPECT_EQ(joined.size(), big.size());
    EXPECT_TRUE(joined == big) << "the frames joined in the order sent";
}

TEST_F(SerialLink, MonitorFramesTravelWholeInsideCarrierMessagesBothWays)
{
    SPDI::IProtokollPort* trace = open(80);
    SPDI::IProtokollPort* monitor = open(81);
    auto pc = connectPc();

    trace->createWriter()->writeCString("line");
    std::optional<pclink::Frame> frame = pc->nextFrame();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->type, 89);
    EXPECT_TRUE(frame->last);
    std::string traceBytes;
    {
        std::string buffer;
        SERI::CBinaryBufferWriter writer(buffer);
        writer.writeCString("line");
        writer.flush();
        traceBytes = buffer;
    }
    EXPECT_EQ(frame->payload, pclink::encodeFrame({80, true, traceBytes})) << "the whole Monitor frame";
    EXPECT_TRUE(waitUntil([&] { return log.count("80 sent") == 1; }));

    // One carrier may hold several Monitor frames.
    pc->send(89, pclink::encodeMessage(81, "first") + pclink::encodeMessage(81, "second"));
    ASSERT_TRUE(waitUntil([&] { return log.count("81 received") == 2; }));
    EXPECT_EQ(nextMessage(monitor), "first");
    EXPECT_EQ(nextMessage(monitor), "second");
}

TEST_F(SerialLink, WithoutAPcMonitorFramesAreDroppedAtOnceAsOnASerialLine)
{
    SPDI::IProtokollPort* trace = open(80);
    trace->createWriter()->writeULong(1);
    trace->createWriter()->writeULong(2);
    // No time passes: a sender waiting for its time-out would never report these.
    ASSERT_TRUE(waitUntil([&] { return log.count("80 sent") == 2; }));
    EXPECT_EQ(log.count("80 failed"), 0u);

    auto pc = connectPc();
    trace->createWriter()->writeULong(3);
    std::optional<pclink::Frame> frame = pc->nextFrame();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->payload, pclink::encodeFrame({80, true, encodeValues({3})}))
        << "only what was sent with a PC there";
}

TEST_F(SerialLink, ACarrierEndingInsideAMonitorFrameIsATransmissionErrorAndTheNextCarrierIsRead)
{
    TCS::CConsoleTraceController console;
    TCSI::setTraceController(&console);
    SPDI::IProtokollPort* monitor = open(81);
    auto pc = connectPc();
    const std::string whole = pclink::encodeMessage(81, "0123456789");
    const struct {
        const char* what;
        std::string carrier;
    } cases[] = {
        {"a header cut short", whole.substr(0, 3)},
        {"a payload cut short", whole.substr(0, 12)},
        {"a whole frame, then a header cut short", whole + whole.substr(0, 5)},
    };
    std::size_t expected = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        kvdtest::TraceCapture capture;
        pc->send(89, c.carrier);
        pc->sendBytes(pclink::encodeMonitorMessage(81, "next"));
        expected += c.carrier.size() > whole.size() ? 2 : 1;
        ASSERT_TRUE(waitUntil([&] { return log.count("81 received") == expected; }));
        const std::string text = capture.text();
        EXPECT_NE(text.find("Carrier message too short for the Monitor frame"), std::string::npos) << text;
        if (c.carrier.size() > whole.size()) {
            EXPECT_EQ(nextMessage(monitor), "0123456789");
        }
        EXPECT_EQ(nextMessage(monitor), "next");
        EXPECT_EQ(nextMessage(monitor), "<none>");
    }
}

TEST_F(SerialLink, APcStoppingInsideAFrameIsClosedAfterTenSecondsAndTheNextPcIsServed)
{
    TCS::CConsoleTraceController console;
    TCSI::setTraceController(&console);
    open(1);
    auto stalled = connectPc();
    kvdtest::TraceCapture capture;
    // An echo, then three bytes of a header: once the echo is answered and the manager's thread
    // has caught up, the machine has begun the frame.
    stalled->sendBytes(pclink::encodeMessage(0, encodeValues({4})) + pclink::encodeMessage(1, "never").substr(0, 3));
    EXPECT_EQ(stalled->next(0), encodeValues({4}));
    ASSERT_TRUE(onManagerThread([] {}));

    ticks.tick(990); // 9.9 s
    ASSERT_TRUE(onManagerThread([] {}));
    EXPECT_EQ(log.count("1 lost"), 0u);
    ticks.tick(20);
    ASSERT_TRUE(waitUntil([&] { return log.count("1 lost") == 1; }));
    EXPECT_FALSE(stalled->nextFrame().has_value()) << "the machine closed the connection";
    EXPECT_EQ(occurrences(capture.text(), "SPDS/Error/Default> Frame not complete within 10000 ms"), 1u)
        << capture.text();

    ASSERT_TRUE(waitForChannel(UCSWin32::CCommunicationChannelTcpIp::kListening));
    auto next = connectPc();
    next->send(0, encodeValues({4}));
    EXPECT_EQ(next->next(0), encodeValues({4}));
}

TEST_F(SerialLink, AMonitorHeaderBeyondTheLimitStartsTheMonitorAfreshAtTheNextCarrierAndTheLinkStays)
{
    TCS::CConsoleTraceController console;
    TCSI::setTraceController(&console);
    SPDI::IProtokollPort* monitor = open(81);
    auto pc = connectPc();
    kvdtest::TraceCapture capture;
    // A carrier whose Monitor header announces far too much, with more of the broken stream
    // behind it, then a good one.
    pc->send(89, pclink::encodeHeader(81, true, 5000) + std::string(40, 'g'));
    pc->sendBytes(pclink::encodeMonitorMessage(81, "next"));
    ASSERT_TRUE(waitUntil([&] { return log.count("81 received") == 1; }));
    EXPECT_EQ(log.count("81 lost"), 1u) << "the Monitor context was closed and opened again";
    EXPECT_EQ(nextMessage(monitor), "next");
    const std::string text = capture.text();
    EXPECT_EQ(occurrences(text, "SPDS/Error/"), 1u) << text;
    EXPECT_NE(text.find("Frame payload beyond the frame limit: bytes 5000, closing the connection on context Monitor"),
              std::string::npos)
        << text;

    // The PC's own connection was not touched.
    pc->send(0, encodeValues({4}));
    EXPECT_EQ(pc->next(0), encodeValues({4}));
}

TEST_F(SerialLink, PortsStillOpenWhenTheManagerGoesAreCutOffAndStayWithTheirUsers)
{
    SPDI::IProtokollPort* parameters = open(1);
    SPDI::IProtokollPort* trace = open(80);
    auto pc = connectPc();
    MMU::CGenericRcPtr<BTI::ITypedWriter> held = trace->createWriter();
    ASSERT_TRUE(onManagerThread([&] { deleteManager(); }));
    EXPECT_EQ(SPDI::ISerialProtokollMGR::peekInstance(), nullptr);

    // What the users write now goes nowhere, also through a writer made before.
    held->writeULong(1);
    held->flush();
    parameters->createWriter()->writeULong(2);
    trace->createWriter()->writeULong(3);
    EXPECT_EQ(parameters->getNextMessage(), nullptr);
    // The TearDown deletes the ports as their users do.
}

TEST_F(SerialLink, APortHeldByAnotherProgramIsTracedAsAnErrorAndTheManagerStillServesItsUsers)
{
    ASSERT_TRUE(onManagerThread([&] { deleteManager(); }));
    channel.reset();
    std::string error;
    auto holder = platform::TcpListener::listenLoopback(0, error);
    ASSERT_NE(holder, nullptr) << error;
    channel = std::make_unique<UCSWin32::CCommunicationChannelTcpIp>("comHostViaTcpIp", holder->getPort());

    TCS::CConsoleTraceController console;
    TCSI::setTraceController(&console);
    kvdtest::TraceCapture capture;
    manager = new CSerialProtokollMGR;
    manager->setThread(thread);
    ASSERT_TRUE(onManagerThread([&] { manager->doCreateSubSystem(); }));
    const std::string text = capture.text();
    EXPECT_NE(text.find("Cannot listen for the PC on 127.0.0.1 port " + std::to_string(holder->getPort())),
              std::string::npos)
        << text;

    // Without a PC the users go on: the monitor's frames are dropped, the others fail.
    open(80)->createWriter()->writeULong(1);
    open(1)->createWriter()->writeULong(2);
    EXPECT_TRUE(waitUntil([&] { return log.count("80 sent") == 1 && log.count("1 failed") == 1; }));
}

} // namespace
