// The PC side's contents of the link's messages: "Monitor" frames wrapped whole into carriers and
// unwrapped from the machine's stream however it is cut, values and strings in the machine's
// binary form, the control notices, and the interpreter's responses taken from a stream that
// arrives in pieces, with garbage and broken responses skipped.
#include "host_link/testsupport/PcLinkCodec.h"

#include "serialisation/SERI/CBinaryBufferWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string patternedBytes(std::size_t size)
{
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i % 251);
    return bytes;
}

TEST(PcLinkCodec, MonitorMessagesTravelAsWholeFramesInsideCarriers)
{
    for (std::size_t size : {0u, 8u, 1886u, 1887u, 5000u}) {
        SCOPED_TRACE(std::to_string(size) + " bytes");
        const std::string message = patternedBytes(size);
        pclink::FrameDecoder wire;
        wire.feed(pclink::encodeMonitorMessage(81, message));
        EXPECT_EQ(wire.pendingBytes(), 0u);

        std::string joined;
        std::size_t carriers = 0;
        bool lastSeen = false;
        while (std::optional<pclink::Frame> carrier = wire.next()) {
            ++carriers;
            EXPECT_EQ(carrier->type, pclink::kCarrierType);
            EXPECT_TRUE(carrier->last) << "each carrier is a message of one frame";
            // The machine reads a "Monitor" frame only from within one carrier message.
            pclink::FrameDecoder inner;
            inner.feed(carrier->payload);
            std::optional<pclink::Frame> frame = inner.next();
            ASSERT_TRUE(frame.has_value());
            EXPECT_EQ(inner.pendingBytes(), 0u);
            EXPECT_FALSE(inner.next().has_value());
            EXPECT_EQ(frame->type, 81);
            EXPECT_FALSE(lastSeen);
            lastSeen = frame->last;
            joined += frame->payload;
        }
        EXPECT_TRUE(lastSeen);
        EXPECT_EQ(carriers, pclink::splitMessage(81, message).size());
        EXPECT_EQ(joined, message);
    }
}

TEST(PcLinkCodec, MachineStreamIsSplitIntoMessagesOfBothContextsWhateverTheCarriersHold)
{
    // Monitor frames as the machine may pack them: two frames in one carrier, a message over
    // three carriers, and carriers interleaved with messages of the "Main" context.
    const std::vector<pclink::Frame> answer = pclink::splitMessage(81, patternedBytes(4000));
    ASSERT_EQ(answer.size(), 3u);
    const std::string trace = pclink::encodeMessage(80, "trace record");
    std::string stream;
    stream += pclink::encodeMessage(89, trace + pclink::encodeFrame(answer[0]));
    stream += pclink::encodeMessage(2, patternedBytes(3000));
    stream += pclink::encodeMessage(89, pclink::encodeFrame(answer[1]));
    stream += pclink::encodeMessage(0, pclink::encodeValues({1, 89}));
    stream += pclink::encodeMessage(89, pclink::encodeFrame(answer[2]));

    for (std::size_t piece : {std::size_t{1}, std::size_t{7}, std::size_t{1000}, stream.size()}) {
        SCOPED_TRACE("pieces of " + std::to_string(piece));
        pclink::LinkDemultiplexer pc;
        std::size_t completed = 0;
        for (std::size_t offset = 0; offset < stream.size(); offset += piece) {
            completed += pc.feed(std::string_view(stream).substr(offset, piece));
        }
        EXPECT_EQ(completed, 4u) << "the messages of both contexts, not the carriers";
        EXPECT_EQ(pc.take(80), "trace record");
        EXPECT_EQ(pc.take(81), patternedBytes(4000));
        EXPECT_EQ(pc.take(2), patternedBytes(3000));
        EXPECT_EQ(pc.take(0), pclink::encodeValues({1, 89}));
        EXPECT_EQ(pc.take(89), std::nullopt) << "carriers are unwrapped, not kept";
        EXPECT_EQ(pc.take(81), std::nullopt);
    }
}

TEST(PcLinkCodec, ValuesAndStringsAreInTheMachinesBinaryForm)
{
    const std::string longText(300, 'x'); // a length above 255 uses both bytes of the length
    std::string machine;
    {
        SERI::CBinaryBufferWriter writer(machine);
        writer.writeULong(0xA1B2C3D4u).writeLong(-1).writeString(longText).writeString("");
    }
    pclink::ValueWriter pc;
    pc.u32(0xA1B2C3D4u).i32(-1).string(longText).string("");
    EXPECT_EQ(pc.bytes(), machine);

    pclink::ValueReader reader(machine);
    EXPECT_EQ(reader.u32(), 0xA1B2C3D4u);
    EXPECT_EQ(reader.i32(), -1);
    EXPECT_EQ(reader.string(), longText);
    EXPECT_EQ(reader.string(), "");
    EXPECT_EQ(reader.u32(), std::nullopt);

    // A string cut short is not read, and what follows stays readable.
    pclink::ValueReader cut(std::string_view(machine).substr(8, 100));
    EXPECT_EQ(cut.string(), std::nullopt);
    EXPECT_EQ(cut.remaining(), 100u);

    EXPECT_EQ(pclink::decodeString(pclink::encodeString("zz ---")), "zz ---");
    EXPECT_EQ(pclink::decodeString(pclink::encodeString("zz") + "x"), std::nullopt) << "more than one string";
    EXPECT_EQ(pclink::decodeString(std::string("\x05\x00zz", 4)), std::nullopt) << "a string cut short";
    EXPECT_THROW(pclink::encodeString(std::string(65536, 'y')), std::length_error);
}

TEST(PcLinkCodec, ControlNoticesAreTheTwoValueOpenedOrClosedMessagesOnly)
{
    EXPECT_EQ(pclink::encodeMessage(pclink::kControlType, pclink::encodeValues({pclink::kControlHello})),
              std::string("\x00\x00\x01\x04\x00\x00\x00\x03\x00\x00\x00", 11))
        << "the hello on the wire";
    struct Case {
        std::string message;
        std::optional<pclink::PortNotice> notice;
    };
    const Case cases[] = {
        {pclink::encodeValues({1, 89}), pclink::PortNotice{true, 89}},
        {pclink::encodeValues({2, 22}), pclink::PortNotice{false, 22}},
        {pclink::encodeValues({4}), std::nullopt},
        {pclink::encodeValues({1}), std::nullopt},
        {pclink::encodeValues({1, 2, 3}), std::nullopt},
        {pclink::encodeValues({3, 2}), std::nullopt},
        {pclink::encodeValues({1, 256}), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.size());
        EXPECT_EQ(pclink::decodePortNotice(c.message), c.notice);
    }
}

TEST(PcLinkCodec, CsiCommandCarriesTheScriptLengthRightAlignedInTenCharacters)
{
    const std::string script(42, 's');
    EXPECT_EQ(pclink::encodeCsiCommand(script), "<CSI_Command>        42" + script + "</CSI_Command>");
    EXPECT_EQ(pclink::encodeCsiCommand(""), "<CSI_Command>         0</CSI_Command>");
}

std::string response(const std::string& body)
{
    char length[16];
    std::snprintf(length, sizeof length, "%10d", static_cast<int>(body.size()));
    return "<Response_CSI>" + std::string(length) + body + "</Response_CSI>";
}

TEST(PcLinkCodec, CsiResponsesAreTakenFromAStreamInAnyPieces)
{
    const std::string withTags = "<Result>a </Response_CSI> inside</Result>";
    struct Case {
        const char* name;
        std::string stream;
        std::vector<std::string> bodies;
        std::size_t malformed;
    };
    const Case cases[] = {
        {"one",
         response("<Successful>\"onCmdExecuterSuccessful\"</Successful>"),
         {"<Successful>\"onCmdExecuterSuccessful\"</Successful>"},
         0},
        {"empty body", response(""), {""}, 0},
        {"garbage before, a partial tag among it", "<Resp<<x" + response("b1") + response("b2"), {"b1", "b2"}, 0},
        {"end tag inside the body", response(withTags), {withTags}, 0},
        {"length field no number", "<Response_CSI>      4x2b" + response("ok"), {"ok"}, 1},
        {"end tag missing", "<Response_CSI>         2ab</Response_XXX>" + response("ok"), {"ok"}, 1},
    };
    for (const Case& c : cases) {
        for (std::size_t piece : {std::size_t{1}, std::size_t{5}, std::size_t{14}, c.stream.size()}) {
            SCOPED_TRACE(std::string(c.name) + ", pieces of " + std::to_string(piece));
            pclink::CsiResponseParser parser;
            std::vector<std::string> bodies;
            for (std::size_t offset = 0; offset < c.stream.size(); offset += piece) {
                parser.feed(std::string_view(c.stream).substr(offset, piece));
                while (std::optional<std::string> body = parser.next()) bodies.push_back(*body);
            }
            EXPECT_EQ(bodies, c.bodies);
            EXPECT_EQ(parser.malformedCount(), c.malformed);
        }
    }
}

} // namespace
