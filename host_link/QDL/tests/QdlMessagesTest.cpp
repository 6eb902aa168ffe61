// The packet-protocol messages: the package's sent record dumps its bytes in hexadecimal and
// names an invalid package; a message without a package (as the factory builds it) is traced and
// taken as empty.
#include "host_link/QDLI/CMsgQDLPackage.h"

#include "framework/testsupport/TraceCapture.h"
#include "host_link/QDL/tests/QdlTestSupport.h"
#include "messaging/MSGI/IMsgChannel.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using qdltest::bytesOf;

// Boots with no additional managers; the notes made by bootQdl receive what the tests send.
class QdlMessages : public qdltest::QdlSystem {
protected:
    void SetUp() override
    {
        bootQdl([] {});
        // A failed ASSERT inside bootQdl returns from bootQdl alone, so the failure is checked
        // again here.
        ASSERT_FALSE(HasFatalFailure());
    }
};

std::string qdlPackageRecord(const std::string& text)
{
    const std::string marker = " >>> ";
    for (std::size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + 1)) {
        const std::size_t end = text.find('\n', at);
        // Without a final newline, end is npos and the oversized count makes substr stop at the
        // end of the text.
        const std::string line = text.substr(at, end - at);
        if (line.find("CMsgQDLPackageSender") != std::string::npos) return line.substr(line.find(": ") + 2);
    }
    return "<none>";
}

TEST_F(QdlMessages, ThePackageIsTracedAsHexadecimalBytesAndAnInvalidOneIsNamed)
{
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    // Below level Info traceSent returns before it writes anything. The observable belongs to the
    // class's channel, not to this test, so the level is reset at the end.
    QDLI::CMsgQDLPackage::getClassChannel().getObservable().setLevel(TCSI::kTraceInfo);
    struct Case {
        std::string bytes;
        std::string record;
    };
    // The first package is valid: type byte 0x20 gives header kind 1, and the length 0 * 128 + 9
    // matches 08, seven letters and a zero. The second has 3 bytes, one short of the smallest
    // header; in the third, 0x40 >> 5 is kind 2.
    const Case cases[] = {
        {bytesOf({0xAA, 0x20, 0x00, 0x09, 0x00, 0x00, 0x00, 0x01, 0x08}) + "TOLVANE" + bytesOf({0}),
         "AA 20 00 09 00 00 00 01 08 54 4F 4C 56 41 4E 45 00 "},
        {bytesOf({0xAA, 0x20, 0x00}), "AA 20 00 invalid package"},
        {bytesOf({0xAA, 0x40, 0x00, 0x00}), "AA 40 00 00 invalid package"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(runOn(ownThread(), [&] {
            QDLI::CMsgQDLPackage::CMsgQDLPackageSender().send(
                MMU::CRcPtr<QDLI::CQDLPackage>(new QDLI::CQDLPackage(c.bytes)));
        }));
        EXPECT_EQ(qdlPackageRecord(capture.take()), c.record);
    }
    // As the factory builds it: no package.
    ASSERT_TRUE(runOn(ownThread(), [] {
        QDLI::CMsgQDLPackage::CMsgQDLPackageSender().send(QDLI::CMsgQDLPackage::createMessage(false));
    }));
    EXPECT_EQ(qdlPackageRecord(capture.take()), "invalid package");
    settle(ownThread());
    EXPECT_EQ(notes->takePackages().size(), 4u);
    QDLI::CMsgQDLPackage::getClassChannel().getObservable().resetLevel();
}

TEST(QdlPackage, FieldsOfValidAndInvalidPackages)
{
    struct Case {
        std::string bytes;
        bool valid;
        bool small;
        int protocol, length, source, destination, payload0, payload9;
    };
    // In the second case the length is 1 * 128 + 2 = 130 although one payload byte is there:
    // validity does not depend on the stated length. The first has 6 bytes, too few for addresses.
    const Case cases[] = {
        {bytesOf({0xAA, 0x01, 0x00, 0x02, 0x05, 0x07}), true, true, 1, 2, -1, -1, 0x05, 0},
        {bytesOf({0xAA, 0x21, 0x01, 0x02, 0x00, 0x01, 0x00, 0x00, 0x09}), true, false, 1, 130, 1, 0, 0x09, 0},
        {bytesOf({0xAA, 0x41, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0x09}), false, false, -1, -1, -1, -1, 0, 0},
        {bytesOf({0xAB, 0x01, 0x00, 0x00}), false, false, -1, -1, -1, -1, 0, 0},
        {bytesOf({0xAA, 0x01, 0x00}), false, false, -1, -1, -1, -1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(qdltest::hexOf(c.bytes));
        const QDLI::CQDLPackage package(c.bytes);
        EXPECT_EQ(package.isValid(), c.valid);
        EXPECT_EQ(package.hasSmallHeader(), c.small);
        EXPECT_EQ(package.getProtocolId(), c.protocol);
        EXPECT_EQ(package.getPayloadLength(), c.length);
        EXPECT_EQ(package.getSourceAddress(), c.source);
        EXPECT_EQ(package.getDestinationAddress(), c.destination);
        EXPECT_EQ(package.getPayloadByte(0), c.payload0);
        EXPECT_EQ(package.getPayloadByte(9), c.payload9) << "beyond the bytes";
    }
}

} // namespace
