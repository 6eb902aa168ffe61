// The emulated board of the lower-thread sensor as the machine's component uses it through the
// IO-point registry: the command exchange over its page memory, the status with the counter
// continued across the board's wraps, and commands that do not fit the buffer or the board's state
// refused with a Warning and a failed transfer, never written past the buffer.
#include "emulator/PFE/tests/PfeTestSupport.h"

#include "emulator/PFE/CKxAtmelOutputPoint.h"
#include "framework/testsupport/TraceCapture.h"
#include "io/IOPI/points/IIicDevice.h"
#include "io/IOPI/points/IStreamerClientCB.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using pfetest::inputItem;
using pfetest::node;
using pfetest::stringAttr;

using Bytes = std::vector<std::uint8_t>;

// Records how each request ended.
class Client : public IOPI::IStreamerClientCB {
public:
    void onTransferFailed(int code) override { events.push_back("failed " + std::to_string(code)); }
    void onReadComplete() override { events.push_back("read"); }
    void onWriteComplete() override { events.push_back("written"); }
    std::vector<std::string> events;
};

class KxAtmelOutputPoint : public pfetest::Network {
protected:
    void SetUp() override
    {
        pfetest::Network::SetUp();
        loadBoard();
    }
    // A fresh board, found through the registry.
    void loadBoard()
    {
        ASSERT_TRUE(load(node("LowerThreadSensor", "KxAtmelOutputPoint",
                              stringAttr("PointId", "IO_LowerThreadSensor") + stringAttr("Description", "board"),
                              inputItem("BobbinCaseCover", 0.0) + inputItem("HookSwingPosition", 0.0) +
                                  inputItem("LtoCSignal", 0.0) + inputItem("LtoAbCounter", 0.0))));
        board = IOPI::IIicDevice::fromIOPoint(IOPI::IIOPointMGR::getInstance()->getIOPoint("IO_LowerThreadSensor"));
        ASSERT_NE(board, nullptr);
    }
    // The reply to the command bytes in a buffer of their size (at least `size`); the client's
    // event is checked.
    Bytes exchange(Bytes bytes, std::size_t size = 0, const char* expected = "read")
    {
        bytes.resize(std::max(bytes.size(), size), 0xEE);
        Client client;
        board->exchange(reinterpret_cast<char*>(bytes.data()), static_cast<int>(bytes.size()), &client);
        EXPECT_EQ(client.events, std::vector<std::string>{expected});
        return bytes;
    }
    // The counter part of the status after setting the raw counter.
    std::uint32_t countAt(double raw)
    {
        set("LowerThreadSensor.LtoAbCounter", raw);
        Bytes status(8, 0xEE);
        Client client;
        board->readAsync(0, status.data(), 8, &client);
        EXPECT_EQ(client.events, std::vector<std::string>{"read"});
        EXPECT_EQ(Bytes(status.begin(), status.begin() + 4), (Bytes{0x00, 0x00, 0x10, 0x05}));
        return status[4] | status[5] << 8 | status[6] << 16 | static_cast<std::uint32_t>(status[7]) << 24;
    }

    IOPI::IIicDevice* board = nullptr;
};

TEST_F(KxAtmelOutputPoint, AnswersItsCommandsOverTheBuffer)
{
    EXPECT_EQ(exchange({'A'}, 5), (Bytes{'A', 'K', 'X', '0', '1'}));
    EXPECT_EQ(exchange({'S'}, 3), (Bytes{'S', 0x40, 0xEE}));
    EXPECT_EQ(exchange({'L', 1, 2}), (Bytes{'L', 1, 2}));
    EXPECT_EQ(exchange({'e'}), (Bytes{0x06}));
    EXPECT_EQ(exchange({'m', 9}), (Bytes{0x06, 9}));
    EXPECT_EQ(exchange({'w'}), (Bytes{'w'}));
    EXPECT_EQ(exchange({'Z', 1, 2}), (Bytes{'Z', 1, 2})) << "an unknown command leaves the buffer";
    EXPECT_EQ(board->getSize(), 8);
}

TEST_F(KxAtmelOutputPoint, PagesKeepWhatMWritesAndRReadsItBackTwoBytesAtATime)
{
    EXPECT_EQ(exchange({0x40, 0x34, 0x12}), (Bytes{0x06, 0x34, 0x12}));
    EXPECT_EQ(exchange({'M', 3, 0xA1, 0xA2, 0xA3}), (Bytes{3, 0x34, 0x12, 0x37, 0x12}));
    EXPECT_EQ(exchange({0x40, 0xFF, 0xFF}), (Bytes{0x06, 0xFF, 0xFF}));
    EXPECT_EQ(exchange({'M', 2, 0xB1, 0xB2}, 5), (Bytes{2, 0xFF, 0xFF, 0x01, 0x00})) << "the end address wraps";
    EXPECT_EQ(exchange({'R'}, 2), (Bytes{0xB1, 0xB2}));

    EXPECT_EQ(exchange({0x40, 0x34, 0x12}), (Bytes{0x06, 0x34, 0x12})) << "selecting again starts at byte 0";
    EXPECT_EQ(exchange({'R'}, 2), (Bytes{0xA1, 0xA2}));
    EXPECT_EQ(exchange({'R'}, 2), (Bytes{0xA3, 0x00})) << "bytes never written are zeros";
    for (int read = 3; read <= 31; ++read) {
        SCOPED_TRACE(read);
        EXPECT_EQ(exchange({'R'}, 2), (Bytes{0x00, 0x00}));
    }
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    EXPECT_EQ(exchange({'R'}, 2, "failed 1"), (Bytes{'R', 0xEE})) << "the 32nd read is refused";
    EXPECT_NE(capture.text().find("the page was read to its end"), std::string::npos) << capture.text();
}

TEST_F(KxAtmelOutputPoint, StatusContinuesTheCounterAcrossTheBoardsWraps)
{
    EXPECT_EQ(countAt(10), 10010u);
    EXPECT_EQ(countAt(250), 10250u);
    EXPECT_EQ(countAt(3), 10255u);
    EXPECT_EQ(countAt(4), 10259u);

    Bytes status(12, 0xEE);
    board->readAsync(0, status.data(), 12, nullptr);
    EXPECT_EQ(Bytes(status.begin() + 8, status.end()), Bytes(4, 0)) << "the rest of the buffer is zeros";
}

TEST_F(KxAtmelOutputPoint, AResetRequestIsOnlyTracedAndTheWriteCompletes)
{
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    Client client;
    const std::uint8_t keep = 0x02;
    board->writeAsync(0, &keep, 1, &client);
    EXPECT_EQ(capture.text().find("Reset on LTO Counter"), std::string::npos);
    const std::uint8_t reset = 0x03;
    board->writeAsync(0, &reset, 1, &client);
    EXPECT_NE(capture.text().find("(TODO) Reset on LTO Counter"), std::string::npos) << capture.text();
    board->writeAsync(0, &reset, 1, nullptr);
    EXPECT_EQ(client.events, (std::vector<std::string>{"written", "written"}));
    EXPECT_EQ(countAt(7), 10007u) << "the counter goes on";
}

// Each runs under the sanitizers: a write past the buffer would be reported.
TEST_F(KxAtmelOutputPoint, MalformedRequestsAreRefusedWithoutTouchingMemoryOutsideTheBuffer)
{
    struct Case {
        const char* what;
        Bytes select; // sent first when not empty
        Bytes request;
        const char* reason;
    };
    const Case cases[] = {
        {"empty exchange", {}, {}, "no command byte"},
        {"M before any address", {}, {'M', 1, 0xAA, 0, 0}, "no page is selected"},
        {"R before any address", {}, {'R', 0}, "no page is selected"},
        {"address cut off", {}, {0x40, 0x12}, "the page address is cut off"},
        {"address without bytes", {}, {0x40}, "the page address is cut off"},
        {"identifier into 4 bytes", {}, {'A', 0, 0, 0}, "shorter than the reply"},
        {"S into 1 byte", {}, {'S'}, "shorter than the reply"},
        {"M of 65 bytes",
         {0x40, 0, 0},
         [] {
             Bytes b(67, 0x55);
             b[0] = 'M';
             b[1] = 65;
             return b;
         }(),
         "more data bytes than a page holds"},
        {"M of 40 bytes in 10", {0x40, 0, 0}, {'M', 40, 1, 2, 3, 4, 5, 6, 7, 8}, "the data bytes are cut off"},
        {"M of 4 bytes in 5", {0x40, 0, 0}, {'M', 4, 1, 2, 3}, "the data bytes are cut off"},
        {"M reply into 3 bytes", {0x40, 0, 0}, {'M', 1, 1}, "shorter than the reply"},
        {"R into 1 byte", {0x40, 0, 0}, {'R'}, "shorter than the reply"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        loadBoard();
        if (!c.select.empty()) {
            exchange(c.select);
        }
        kvdtest::TraceCapture capture(kvdtest::TraceController::console);
        // Exactly the request's size on the heap, so that the sanitizer sees a byte beyond it.
        std::vector<std::uint8_t> buffer(c.request);
        Client client;
        board->exchange(buffer.empty() ? nullptr : reinterpret_cast<char*>(buffer.data()),
                        static_cast<int>(buffer.size()), &client);
        EXPECT_EQ(client.events, std::vector<std::string>{"failed 1"});
        EXPECT_EQ(buffer, c.request) << "a refused command leaves the buffer";
        EXPECT_NE(capture.text().find(c.reason), std::string::npos) << capture.text();
        board->exchange(buffer.empty() ? nullptr : reinterpret_cast<char*>(buffer.data()),
                        static_cast<int>(buffer.size()), nullptr);
    }

    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    Client client;
    Bytes shortStatus(7, 0xEE);
    board->readAsync(0, shortStatus.data(), 7, &client);
    EXPECT_EQ(shortStatus, Bytes(7, 0xEE));
    board->readAsync(0, nullptr, 8, &client);
    board->readAsync(0, shortStatus.data(), -1, nullptr);
    board->writeAsync(0, nullptr, 4, &client);
    board->exchange(nullptr, 16, &client);
    EXPECT_EQ(client.events, (std::vector<std::string>(4, "failed 1")));
    EXPECT_NE(capture.text().find("the status has 8 bytes"), std::string::npos) << capture.text();
}

} // namespace
