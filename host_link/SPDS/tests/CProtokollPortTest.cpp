// A port joins the frames of its type into messages: a message is bounded, and one that grows
// beyond the bound is dropped with its further frames without disturbing the next message; writers
// send one message per non-empty flush.
#include "host_link/SPDS/CProtokollPort.h"

#include "host_link/SPDS/CSpdReader.h"
#include "host_link/SPDS/CSpdSender.h"
#include "host_link/SPDS/tests/SpdsTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {


class RecordingSender : public SPDS::CSpdSender {
public:
    void sendMessage(std::uint8_t type, std::string_view data, SPDI::IProtokollCB* callback) override
    {
        sent.push_back({type, std::string(data), callback});
    }
    struct Sent {
        std::uint8_t type;
        std::string data;
        SPDI::IProtokollCB* callback;
    };
    std::vector<Sent> sent;
};

class CProtokollPort : public ::testing::Test {
protected:
    std::string next() { return spdstest::nextMessage(&port); }

    spdstest::Log log;
    spdstest::LoggingCB callback{"p", log};
    RecordingSender sender;
    SPDS::CProtokollPort port{4, &callback, sender};
};

TEST_F(CProtokollPort, AMessageAtTheBoundIsTakenAndALongerOneDroppedWithItsFurtherFrames)
{
    const std::size_t bound = SPDS::CProtokollPort::kMaxMessageSize;
    const std::string piece(64 * 1024, 'm');
    ASSERT_EQ(bound % piece.size(), 0u);
    const std::size_t pieces = bound / piece.size();
    for (std::size_t i = 1; i < pieces; ++i) port.addFrame(false, piece.data(), piece.size());
    port.addFrame(true, piece.data(), piece.size());
    ASSERT_EQ(log.count("p received"), 1u);
    std::unique_ptr<BTI::ITypedReader> whole = port.getNextMessage();
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(static_cast<SPDS::CSpdReader&>(*whole).getSize(), bound);

    for (std::size_t i = 0; i < pieces; ++i) port.addFrame(false, piece.data(), piece.size());
    port.addFrame(false, "1", 1); // one byte too many: dropped
    EXPECT_EQ(SPDS::CProtokollPort::getAssembledBytes(), 0u);
    port.addFrame(false, "more", 4);
    port.addFrame(true, "end", 3);
    EXPECT_EQ(log.count("p received"), 1u);
    EXPECT_EQ(next(), "<none>");

    port.addFrame(false, "next ", 5);
    port.addFrame(true, "message", 7);
    EXPECT_EQ(log.count("p received"), 2u);
    EXPECT_EQ(next(), "next message");
}

TEST_F(CProtokollPort, ALastFrameThatOverflowsEndsTheDroppedMessage)
{
    const std::string piece(SPDS::CProtokollPort::kMaxMessageSize, 'm');
    port.addFrame(false, piece.data(), piece.size());
    port.addFrame(true, "x", 1);
    port.addFrame(true, "alone", 5);
    EXPECT_EQ(log.entries(), std::vector<std::string>{"p received"});
    EXPECT_EQ(next(), "alone");
}

// A message of the largest frames at the bound: the buffer grows in large steps but never beyond
// the bound, so the buffer and the one it grows from hold at most twice the bound.
TEST_F(CProtokollPort, TheBufferOfAMessageNeverGrowsBeyondTheBound)
{
    const std::size_t bound = SPDS::CProtokollPort::kMaxMessageSize;
    const std::string frame(1886, 'f');
    std::size_t sent = 0;
    std::size_t reallocations = 0;
    std::size_t capacity = 0;
    while (sent + frame.size() < bound) {
        port.addFrame(false, frame.data(), frame.size());
        sent += frame.size();
    }
    port.addFrame(true, frame.data(), bound - sent);
    std::unique_ptr<BTI::ITypedReader> whole = port.getNextMessage();
    ASSERT_NE(whole, nullptr);
    const auto& reader = static_cast<SPDS::CSpdReader&>(*whole);
    EXPECT_EQ(reader.getSize(), bound);
    EXPECT_EQ(reader.getCapacity(), bound);

    // Growing in large steps: a handful of reallocations for the whole message, not one per frame.
    SPDS::CSpdReader grown(frame.data(), frame.size(), bound);
    while (grown.getSize() + frame.size() <= bound) {
        grown.append(frame.data(), frame.size());
        if (grown.getCapacity() != capacity) {
            capacity = grown.getCapacity();
            ++reallocations;
        }
        ASSERT_LE(grown.getCapacity(), bound);
    }
    EXPECT_LT(reallocations, 8u);
}

// Messages started on several ports at once count together: a frame that would take the bytes
// under assembly beyond the shared bound drops its own message, and the others go on.
TEST(CProtokollPortShared, MessagesUnderAssemblyOnAllPortsTogetherAreBounded)
{
    const std::size_t bound = SPDS::CProtokollPort::kMaxMessageSize;
    ASSERT_EQ(SPDS::CProtokollPort::kMaxAssembledBytes, 2 * bound);
    spdstest::Log log;
    spdstest::LoggingCB a{"a", log};
    spdstest::LoggingCB b{"b", log};
    spdstest::LoggingCB c{"c", log};
    RecordingSender sender;
    SPDS::CProtokollPort portA{10, &a, sender};
    SPDS::CProtokollPort portB{11, &b, sender};
    auto portC = std::make_unique<SPDS::CProtokollPort>(12, &c, sender);
    const std::string full(bound, 'a');
    portA.addFrame(false, full.data(), full.size());
    portB.addFrame(false, full.data(), full.size() - 1);
    EXPECT_EQ(SPDS::CProtokollPort::getAssembledBytes(), 2 * bound - 1);

    portC->addFrame(false, "cc", 2); // one byte beyond the shared bound: dropped
    portC->addFrame(true, "rest", 4); // the dropped message's last frame
    EXPECT_EQ(SPDS::CProtokollPort::getAssembledBytes(), 2 * bound - 1);
    portB.addFrame(true, "b", 1);
    EXPECT_EQ(SPDS::CProtokollPort::getAssembledBytes(), bound);
    portC->addFrame(false, "o", 1);
    EXPECT_EQ(SPDS::CProtokollPort::getAssembledBytes(), bound + 1);
    portC->addFrame(true, "k", 1);
    EXPECT_EQ(log.entries(), (std::vector<std::string>{"b received", "c received"}));
    EXPECT_EQ(spdstest::nextMessage(portC.get()), "ok");

    // A message left under assembly gives its bytes back when its port ends or drops it.
    portC->addFrame(false, "left", 4);
    portC.reset();
    EXPECT_EQ(SPDS::CProtokollPort::getAssembledBytes(), bound);
    portA.dropMessageUnderAssembly();
    EXPECT_EQ(SPDS::CProtokollPort::getAssembledBytes(), 0u);
}

TEST_F(CProtokollPort, WritersSendEveryNonEmptyFlushAsOneMessageOfThePort)
{
    {
        auto writer = port.createWriter();
        writer->writeULong(1).writeULong(2);
        writer->flush();
        writer->flush();
        writer->writeString("end");
    }
    auto unused = port.createWriter();
    unused = MMU::CGenericRcPtr<BTI::ITypedWriter>();
    ASSERT_EQ(sender.sent.size(), 2u);
    EXPECT_EQ(sender.sent[0].type, 4);
    EXPECT_EQ(sender.sent[0].data, std::string("\x01\0\0\0\x02\0\0\0", 8));
    EXPECT_EQ(sender.sent[0].callback, &callback);
    EXPECT_EQ(sender.sent[1].data, std::string("\x03\0end", 5));
}

} // namespace
