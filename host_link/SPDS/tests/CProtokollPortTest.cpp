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

TEST_F(CProtokollPort, AMessageOfSixteenMebibytesIsTakenAndALongerOneDroppedWithItsFurtherFrames)
{
    const std::size_t mebibyte = 1024 * 1024;
    const std::string piece(mebibyte, 'm');
    for (int i = 0; i < 15; ++i) port.addFrame(false, piece.data(), piece.size());
    port.addFrame(true, piece.data(), piece.size());
    ASSERT_EQ(log.count("p received"), 1u);
    std::unique_ptr<BTI::ITypedReader> whole = port.getNextMessage();
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(static_cast<SPDS::CSpdReader&>(*whole).getSize(), SPDS::CProtokollPort::kMaxMessageSize);

    for (int i = 0; i < 16; ++i) port.addFrame(false, piece.data(), piece.size());
    port.addFrame(false, "1", 1); // one byte too many: dropped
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
