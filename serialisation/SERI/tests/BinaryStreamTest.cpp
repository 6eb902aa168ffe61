// The binary object form: the exact bytes through the binary buffer writer, reading them back,
// and data that ends early, is garbled or nests without end, answered with a status and a trace
// and never by stopping the program.
#include "framework/testsupport/TraceCapture.h"
#include "serialisation/SERI/CByteStream2Obj.h"
#include "serialisation/SERI/CObj2ByteStream.h"

#include "serialisation/SERI/AddSimple.h"
#include "serialisation/SERI/CBinaryBufferReader.h"
#include "serialisation/SERI/CBinaryBufferWriter.h"
#include "serialisation/SERI/CComplexAttribute.h"
#include "serialisation/SERI/CComplexMap.h"
#include "serialisation/SERI/CSimpleCollection.h"
#include "serialisation/SERI/ISerContext.h"
#include "serialisation/SERI/tests/BinaryBufferTestSupport.h"
#include "serialisation/SERI/tests/SeriTestSupport.h"
#include "serialisation/SERI/tests/TestObjects.h"
#include "serialisation/SERI/tests/TextIoTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using binarytest::bytes;
using binarytest::hex;
using seritest::CLeaf;
using kvdtest::TraceCapture;
using kvdtest::TraceController;

// T holds the unsigned short A, an optional long O (default 3), the list L of longs and the
// dynamic complex attribute D (a leaf of the test factory).
class CBinaryT : public SERI::IComplexType {
public:
    // Each part is a bit of its own, so a test combines them with "|": kA | kL is 5.
    enum Part { kA = 1, kO = 2, kL = 4, kD = 8, kMap = 16 };
    explicit CBinaryT(int parts) : m_parts(parts) {}
    // The map holds plain pointers and owns what they point to, whether a test or a read put them
    // there; d frees its own leaf. Because d is a unique_ptr, a CBinaryT can't be copied, so no
    // two maps delete the same leaves.
    ~CBinaryT() override
    {
        for (auto& entry : map) {
            delete entry.second;
        }
    }
    const char* getName() const override { return "T"; }
    // Runs for writing and for reading alike; the context decides the direction. The binary form
    // stores no attribute names, only values one after the other, so the order here is the layout,
    // and an object must be read with the same parts it was written with.
    void serialize(SERI::ISerContext& context) override
    {
        if (m_parts & kA) {
            SERI::addSimple(context, "A", a);
        }
        if (m_parts & kO) {
            // The default 3 matches the initial value of o. The binary form writes the value even
            // when it equals the default, as "03 00 00 00", so the parts after it keep their
            // places.
            SERI::addOptional(context, "O", o, 3);
        }
        if (m_parts & kL) {
            SERI::CSimpleCollection<std::vector<std::int32_t>> list("L", &l);
            context.addCollection(list);
        }
        if (m_parts & kD) {
            SERI::CComplexAttribute dynamic("D", &d, &seritest::testFactory());
            context.addComplex(dynamic);
        }
        if (m_parts & kMap) {
            SERI::CComplexMap<std::map<std::string, CLeaf*>> leaves("M", &map, &seritest::testFactory());
            context.addCollection(leaves);
        }
    }
    std::uint16_t getObjectId() const override { return id; }
    void setObjectId(std::uint16_t objectId) override { id = objectId; }
    std::int32_t getVersion() const override { return version; }
    void setVersion(std::int32_t v) override { version = v; }

    std::uint16_t a = 0;
    std::int32_t o = 3;
    std::vector<std::int32_t> l;
    std::unique_ptr<CLeaf> d;
    std::map<std::string, CLeaf*> map;
    std::uint16_t id = 0;
    std::int32_t version = 0;

private:
    int m_parts;
};

std::string writeBinary(SERI::IComplexType& object)
{
    std::string data;
    SERI::CBinaryBufferWriter typed(data);
    SERI::CObj2ByteStream writer(&typed, nullptr);
    // Goes through T's header first and then through serialize. A bad status is reported as a test
    // failure but doesn't end the function, so the caller still gets the bytes written so far.
    writer.streamComplexType(object);
    EXPECT_EQ(writer.getStatus(), SERI::kStreamGood);
    // Must come before data is returned, so that bytes the typed writer may still hold are in it.
    typed.flush();
    return data;
}

std::int32_t readBinary(const std::string& data, SERI::IComplexType& object)
{
    // The size is passed along because the data contains zero bytes. The status is returned
    // unchecked, since many callers expect a failure.
    SERI::CBinaryBufferReader typed(data.data(), static_cast<std::int32_t>(data.size()));
    SERI::CByteStream2Obj reader(&typed, nullptr);
    reader.streamComplexType(object);
    return reader.getStatus();
}

// A T with every part filled.
std::string fullStream()
{
    // Every value differs from that of a fresh CBinaryT, so a part that was not read shows up.
    // Entry "y" is a CBranch held as a CLeaf*, which makes the reader restore the stored class and
    // not just the declared one.
    CBinaryT t(CBinaryT::kA | CBinaryT::kO | CBinaryT::kL | CBinaryT::kD | CBinaryT::kMap);
    t.id = 2;
    t.version = 4;
    t.a = 0xBEEF;
    t.o = -1;
    t.l = {1, 2, 3};
    t.d = std::make_unique<CLeaf>(5, "five");
    t.map = {{"x", new CLeaf(6, "six")}, {"y", new seritest::CBranch}};
    return writeBinary(t);
}

TEST(BinaryForm, ObjectIsTypeNameIdVersionThenTheValuesInDeclarationOrder)
{
    CBinaryT t(CBinaryT::kA);
    t.id = 5;
    t.a = 7;
    const std::string data = writeBinary(t);
    // Numbers have their low byte first: name length 1 in two bytes, "T", the id 5 in two bytes,
    // the version 0 in four, then A as 7 in two.
    EXPECT_EQ(hex(data), "01 00 54 05 00 00 00 00 00 07 00");

    CBinaryT copy(CBinaryT::kA);
    EXPECT_EQ(readBinary(data, copy), SERI::kStreamGood);
    EXPECT_EQ(copy.id, 5);
    EXPECT_EQ(copy.a, 7);
}

TEST(BinaryForm, EmptyListNullObjectAndDefaultValuesKeepTheirPlaces)
{
    CBinaryT t(CBinaryT::kO | CBinaryT::kL | CBinaryT::kD);
    const std::string data = writeBinary(t);
    // Header, the optional long at its default, the count 0, "NULL".
    EXPECT_EQ(hex(data), "01 00 54 00 00 00 00 00 00 03 00 00 00 00 00 00 00 04 00 4E 55 4C 4C");

    CBinaryT copy(CBinaryT::kO | CBinaryT::kL | CBinaryT::kD);
    // The copy starts with other contents in each part, so the checks pass only if reading puts
    // back the default, empties the list and drops the leaf.
    copy.o = 9;
    copy.l = {8};
    copy.d = std::make_unique<CLeaf>(1);
    EXPECT_EQ(readBinary(data, copy), SERI::kStreamGood);
    EXPECT_EQ(copy.o, 3);
    EXPECT_TRUE(copy.l.empty());
    EXPECT_EQ(copy.d, nullptr);
}

TEST(BinaryForm, StoredObjectOfAnotherClassIsAFormatErrorAfterItsIdAndVersion)
{
    CBinaryT t(CBinaryT::kA);
    t.id = 5;
    t.version = 6;
    t.a = 7;
    std::string data = writeBinary(t);
    // Bytes 0 and 1 are the name's length, so byte 2 is the "T" itself. The length stays right,
    // and the id and version behind the name can still be read.
    data[2] = 'X';

    CBinaryT copy(CBinaryT::kA);
    TraceCapture trace(TraceController::console);
    EXPECT_EQ(readBinary(data, copy), SERI::kStreamFormatError);
    EXPECT_EQ(copy.id, 5);
    EXPECT_EQ(copy.version, 6);
    EXPECT_EQ(copy.a, 0) << "the attributes are not read";
}

TEST(BinaryForm, EmptyDataIsAReadErrorNotTheEndOfTheProgram)
{
    CBinaryT t(CBinaryT::kA);
    TraceCapture trace(TraceController::console);
    EXPECT_EQ(readBinary("", t), SERI::kStreamReadWriteError);
    // Only the first line is compared; further lines may follow it.
    std::vector<std::string> lines = trace.lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "SERI/Error/Default> Reader-Error while streaming IComplexType: T");
}

TEST(BinaryForm, DataCutAnywhereEndsWithAFailedStatus)
{
    const std::string data = fullStream();
    {
        CBinaryT whole(CBinaryT::kA | CBinaryT::kO | CBinaryT::kL | CBinaryT::kD | CBinaryT::kMap);
        ASSERT_EQ(readBinary(data, whole), SERI::kStreamGood);
        EXPECT_EQ(whole.a, 0xBEEF);
        EXPECT_EQ(whole.o, -1);
        EXPECT_EQ(whole.l, (std::vector<std::int32_t>{1, 2, 3}));
        ASSERT_NE(whole.d, nullptr);
        EXPECT_EQ(whole.d->label, "five");
        ASSERT_EQ(whole.map.size(), 2u);
        EXPECT_STREQ(whole.map.at("y")->getName(), "CBranch");
    }
    // Counted after the block above has ended and its object has freed its leaves, so the count
    // covers only what the cut reads create.
    const int before = seritest::liveObjects();
    // Stops one byte short of the full size, because the whole data reads well. Each object is
    // destroyed at the end of its round, before the final count.
    for (std::size_t length = 0; length < data.size(); ++length) {
        SCOPED_TRACE(length);
        CBinaryT cut(CBinaryT::kA | CBinaryT::kO | CBinaryT::kL | CBinaryT::kD | CBinaryT::kMap);
        TraceCapture trace(TraceController::console);
        EXPECT_NE(readBinary(data.substr(0, length), cut), SERI::kStreamGood);
        EXPECT_FALSE(trace.lines().empty()) << "a trace says where";
    }
    EXPECT_EQ(seritest::liveObjects(), before) << "nothing half read is left behind";
}

TEST(BinaryForm, GarbledBytesNeverStopTheProgram)
{
    const std::string data = fullStream();
    for (std::size_t at = 0; at < data.size(); ++at) {
        // In the top byte of the list's count 3, 0x7F gives 2130706435 and 0xFF a negative number;
        // in the first byte of the data, 0xFF claims a name of 255 characters.
        for (char garbage : {'\x00', '\x7F', '\xFF'}) {
            std::string garbled = data;
            garbled[at] = garbage;
            CBinaryT t(CBinaryT::kA | CBinaryT::kO | CBinaryT::kL | CBinaryT::kD | CBinaryT::kMap);
            TraceCapture trace(TraceController::console);
            // The status is ignored on purpose: a changed byte within a plain value such as A
            // still reads as good data, and 0x00 may replace a byte that was zero already.
            // Returning at all is what counts here.
            readBinary(garbled, t);
        }
    }
}

TEST(BinaryForm, DeeplyNestedDataIsRefusedWithoutExhaustingTheStack)
{
    // The root's complete header: the name "N", id 0 and version 0. The loop then adds 15000 bytes
    // in which each group of three reads as another name "N" of length 1, and "NULL" closes the
    // chain.
    std::string data = bytes("01 00 4E 00 00 00 00 00 00");
    for (int i = 0; i < 5000; ++i) {
        data += bytes("01 00 4E");
    }
    data += bytes("04 00 4E 55 4C 4C");
    seritest::CChainNode root("N");
    TraceCapture trace(TraceController::console);
    EXPECT_EQ(readBinary(data, root), SERI::kStreamFormatError);
}

TEST(BinaryForm, FailingTypedWriterSetsTheWriteErrorStatus)
{
    // The writer is set up by hand here, because writeBinary expects a good status and always
    // writes to a binary buffer. The list's four elements make sure that there is enough to write
    // for the failure to occur.
    CBinaryT t(CBinaryT::kA | CBinaryT::kL);
    t.l = {1, 2, 3, 4};
    seritest::TextWriter typed;
    typed.failAfter = 8;
    SERI::CObj2ByteStream writer(&typed, nullptr);
    TraceCapture trace(TraceController::console);
    writer.streamComplexType(t);
    EXPECT_EQ(writer.getStatus(), SERI::kStreamReadWriteError);
    EXPECT_FALSE(writer.isGood());
}

} // namespace
