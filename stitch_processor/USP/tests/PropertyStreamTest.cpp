// One parameter layer of a tree packed into user settings and back, the stored form of those
// settings with its refusals, and the removal of one setting from stored settings.
#include "framework/testsupport/TraceCapture.h"
#include "parameters/PARI/CRwParamSet.h"
#include "parameters/PARI/CVariant.h"
#include "stitch_processor/USP/supply/CCombinationLayerStreamer.h"
#include "stitch_processor/USP/supply/CElementTreePacker.h"
#include "stitch_processor/USP/supply/CPropertyLayerStreamer.h"
#include "stitch_processor/USP/supply/CPropertyStream.h"
#include "stitch_processor/USP/supply/CResetSingleSetting.h"
#include "stitch_processor/USP/processor/UspParameterIds.h"
#include "stitch_processor/USP/tests/UspTestSupport.h"
#include "stitch_processor/testsupport/ElementTreeBuilder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using USP::ElementPtr;
namespace ParamId = USP::ParamId;

// The layer number handed to storeLayer and restoreLayer, and also used to ask single parameters
// for their value in that layer.
constexpr std::int32_t kUser = PARI::CParameter::eUserLayer;

// One combination, two patterns of three segments each: 9 elements that carry settings. Every
// segment holds the thread tension and its scale X; the first pattern's segments have USER values.
ElementPtr makeSettingsTree()
{
    const usptest::SegmentLists segment{{1.0f, -1.0f}, {0.5f, 0.5f}};
    const usptest::PatternLists pattern{{segment, segment, segment}};
    ElementPtr tree = usptest::makeTree({pattern, pattern});
    // Pattern 0 gets the USER tensions 0.1, 0.2 and 0.3 for its segments 0 to 2. Pattern 1 keeps
    // only the 0.5 given to setProperty, so a test can tell a stored USER value from a missing
    // one.
    for (std::int32_t p = 0; p < 2; ++p) {
        for (std::int32_t s = 0; s < 3; ++s) {
            USP::AElement& element = *usptest::elementAt(tree, p, s);
            PARI::ParameterPtr tension = usptest::setProperty(element, ParamId::SEW_THREAD_TENSION, 0.5f);
            usptest::setProperty(element, ParamId::SEW_SEGMENT_SCALE_X, 1.0f);
            if (p == 0) {
                tension->setUserValue(0.1f * static_cast<float>(s + 1));
            }
        }
    }
    return tree;
}

// The stream's own content, as an object archive stores it after the record's header.
std::string writeContent(USP::CPropertyStream& stream)
{
    std::string data;
    {
        // The writers work on the string by reference. The inner block ends their lifetime before
        // the string is returned, and the flush comes first so that nothing is still held back in
        // them.
        SERI::CBinaryBufferWriter typed(data);
        SERI::CObj2ByteStream writer(&typed, nullptr);
        stream.writeTo(writer);
        EXPECT_EQ(writer.getStatus(), SERI::kStreamGood);
        writer.flush();
    }
    return data;
}

// Returns the reader's status instead of asserting on it, so that both accepted and refused
// contents can go through here. The reader works on the caller's bytes, which outlive it.
std::int32_t readContent(const std::string& data, USP::CPropertyStream& stream)
{
    SERI::CBinaryBufferReader typed(data.data(), static_cast<std::int32_t>(data.size()));
    SERI::CByteStream2Obj reader(&typed, nullptr);
    stream.readFrom(reader);
    return reader.getStatus();
}

// The packer is a shared instance that is given the factory owned by the elements member. The
// destructor body destroys the packer before the members go, so it does not outlive that factory.
class PropertyStreams : public ::testing::Test {
protected:
    PropertyStreams() : packer(USP::CElementTreePacker::getInstance()) { packer->setElementFactory(elements.factory); }
    ~PropertyStreams() override { USP::CElementTreePacker::destroyInstance(); }

    usptest::ElementFactoryScope elements;
    USP::CElementTreePacker* packer;
};

TEST_F(PropertyStreams, UserLayerUnpacksIntoAnEqualTree)
{
    // One combination, two patterns and six segments make 9. The segments of pattern 1 count too,
    // although they have no USER value.
    EXPECT_EQ(USP::CPropertyLayerStreamer::countItems(makeSettingsTree()), 9);
    packer->setCombination(makeSettingsTree());
    USP::CPropertyStream stream;
    stream.storeLayer(*packer, kUser);
    EXPECT_GT(stream.getByteCount(), 0u);

    // The same packer serves both directions: the stream works on whichever combination was given
    // last, so the target must be set before restoreLayer. The target has the same shape as the
    // packed tree.
    ElementPtr target = makeSettingsTree();
    // The target's own USER value where the packed tree has none stays; a stored value for a
    // parameter the target element lacks is dropped.
    usptest::elementAt(target, 1, 2)->getProperty(ParamId::SEW_THREAD_TENSION)->setUserValue(0.9f);
    // The stream holds 0.2 for this segment. Restoring must neither fail on it nor create the
    // parameter again.
    usptest::elementAt(target, 0, 1)->removeProperty(ParamId::SEW_THREAD_TENSION);
    packer->setCombination(target);
    ASSERT_TRUE(stream.restoreLayer(*packer, kUser));
    // Gives -1 both for a missing parameter and for one without a USER value; the tensions used
    // here are positive, so the mark is unambiguous. The null test comes first because the
    // parameter is then dereferenced. Since -1 covers two cases, segment 0,1 is also checked with
    // hasProperty.
    const auto user = [&](std::int32_t p, std::int32_t s) {
        const PARI::ParameterPtr tension = usptest::elementAt(target, p, s)->getProperty(ParamId::SEW_THREAD_TENSION);
        return tension.isNull() || !tension->hasLayerValue(kUser) ? -1.0f : tension->getValue(kUser, false)->getFloat();
    };
    EXPECT_FLOAT_EQ(user(0, 0), 0.1f);
    EXPECT_FLOAT_EQ(user(0, 2), 0.3f);
    EXPECT_FLOAT_EQ(user(0, 1), -1.0f);
    EXPECT_FALSE(usptest::elementAt(target, 0, 1)->hasProperty(ParamId::SEW_THREAD_TENSION));
    EXPECT_FLOAT_EQ(user(1, 2), 0.9f);
    EXPECT_FLOAT_EQ(user(1, 0), -1.0f);
}

TEST_F(PropertyStreams, ResetSettingRemovesTheIdFromEverySet)
{
    ElementPtr tree = makeSettingsTree();
    packer->setCombination(tree);
    USP::CPropertyStream stream;
    stream.storeLayer(*packer, 0);
    // A copy, because resetSetting rewrites the stream's own data. It is both the expected result
    // of the first reset and the input of the second.
    const std::string before = stream.getData();

    ASSERT_TRUE(stream.resetSetting(ParamId::SEW_MAX_SPEED));
    EXPECT_EQ(stream.getData(), before) << "no set holds the id: rewritten the same";

    // Loading and storing use one and the same object here: the bytes put in through the load
    // instance are changed in place by updateInstance and read back through the store instance.
    USP::CResetSingleSetting reset(ParamId::SEW_THREAD_TENSION);
    ASSERT_EQ(reset.getInstanceToLoad(), reset.getInstanceToStore());
    static_cast<USP::CPropertyStream*>(reset.getInstanceToLoad())->setData(before);
    ASSERT_TRUE(reset.updateInstance());
    USP::CCombinationLayerStreamer sets(0xFFFE);
    {
        // getData gives the bytes without the count that writeTo puts in front, so the collection
        // of sets can be read from the first byte on.
        const std::string& data = static_cast<USP::CPropertyStream*>(reset.getInstanceToStore())->getData();
        SERI::CBinaryBufferReader typed(data.data(), static_cast<std::int32_t>(data.size()));
        SERI::CByteStream2Obj reader(&typed, nullptr);
        reader.streamCollection(sets);
        ASSERT_EQ(reader.getStatus(), SERI::kStreamGood);
    }
    // Stops the test on a wrong count, since the loop below asks for the sets 0 to 8 by index.
    ASSERT_EQ(sets.getSetCount(), 9);
    for (std::int32_t index = 0; index < 9; ++index) {
        EXPECT_FALSE(sets.getSet(index)->contains(ParamId::SEW_THREAD_TENSION)) << index;
    }
    // Another setting is still there, so the reset took out one id and did not just empty the
    // sets.
    EXPECT_TRUE(sets.getSet(2)->contains(ParamId::SEW_SEGMENT_SCALE_X));

    // A single byte cannot be read as a collection of sets. The reset reports failure and must
    // leave the bytes as they were, not half rewritten.
    USP::CPropertyStream unreadable;
    unreadable.setData("\x05");
    EXPECT_FALSE(unreadable.resetSetting(ParamId::SEW_THREAD_TENSION));
    EXPECT_EQ(unreadable.getData(), "\x05");
}

TEST_F(PropertyStreams, StoredFormIsTheCountThenTheBytes)
{
    USP::CPropertyStream stream;
    std::string data(600, '\0');
    // The bytes run through all 256 values, zeros included, so content cut at a zero byte would
    // show up.
    for (std::size_t index = 0; index < data.size(); ++index) {
        data[index] = static_cast<char>(index * 7);
    }
    stream.setData(data);
    const std::string stored = writeContent(stream);
    ASSERT_EQ(stored.size(), 4u + 600u);
    // 600 is 0x0258, stored with the low byte first as 58 02 00 00. The explicit length 4 keeps
    // the two zero bytes, which would otherwise end the literal.
    EXPECT_EQ(stored.substr(0, 4), std::string("\x58\x02\x00\x00", 4));
    EXPECT_EQ(stored.substr(4), data);
    USP::CPropertyStream read;
    ASSERT_EQ(readContent(stored, read), SERI::kStreamGood);
    // As a whole record too.
    USP::CPropertyStream record;
    ASSERT_EQ(usptest::readBytes(usptest::writeBytes(stream), record), SERI::kStreamGood);
    EXPECT_EQ(record.getData(), data);
    EXPECT_EQ(read.getData(), data);
    EXPECT_EQ(read.getByteCount(), 600u);
}

TEST_F(PropertyStreams, StoredCountsThatCannotBeTrustedFailTheRead)
{
    // The count and the number of bytes that really follow are chosen separately, so a case can
    // promise 600 bytes and deliver 100.
    const auto counted = [](std::uint32_t count, std::size_t bytes) {
        std::string stored(4, '\0');
        std::memcpy(stored.data(), &count, 4);
        return stored + std::string(bytes, 'x');
    };
    struct Case {
        const char* what;
        std::string stored;
    };
    const Case cases[] = {
        {"count 0", counted(0, 8)},
        {"all bits set", counted(0xFFFFFFFFu, 8)},
        {"above the bound", counted(USP::CPropertyStream::kMaxBytes + 1, 8)},
        {"data ends early", counted(600, 100)},
        {"count cut", std::string("\x10\x00", 2)},
    };
    // Each refusal must show twice: in the reader's status and as an error on the console trace.
    // The capture is made anew for each case, before the read.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        kvdtest::TraceCapture trace(kvdtest::TraceController::console);
        USP::CPropertyStream read;
        EXPECT_NE(readContent(c.stored, read), SERI::kStreamGood);
        EXPECT_NE(trace.text().find("Error"), std::string::npos) << trace.text();
    }
}

} // namespace
