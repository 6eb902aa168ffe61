// The two messages of the serial protocol carry a port type and their own copy of a variant, and
// read back from their XML form what they wrote.
#include "host_link/SPDS/CMsgSPDReceive.h"
#include "host_link/SPDS/CMsgSPDSend.h"

#include "serialisation/SERI/CObj2XMLStreamer.h"
#include "serialisation/SERI/CStringBufferReader.h"
#include "serialisation/SERI/CStringBufferWriter.h"
#include "serialisation/SERI/CXML2ObjStreamer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

template <class Message>
class CMsgSPD : public ::testing::Test {
};

using Messages = ::testing::Types<SPDS::CMsgSPDSend, SPDS::CMsgSPDReceive>;
TYPED_TEST_SUITE(CMsgSPD, Messages);

template <class Message>
std::string toXml(Message& message)
{
    std::string text;
    SERI::CStringBufferWriter typed(text);
    SERI::CObj2XMLStreamer writer(&typed, nullptr);
    writer.streamComplexType(message);
    EXPECT_EQ(writer.getStatus(), SERI::kStreamGood);
    return text;
}

template <class Message>
std::unique_ptr<Message> fromXml(const std::string& text)
{
    auto message = std::make_unique<Message>();
    SERI::CStringBufferReader typed(text.data(), static_cast<std::int32_t>(text.size()));
    SERI::CXML2ObjStreamer reader(&typed, nullptr);
    reader.streamComplexType(*message);
    EXPECT_EQ(reader.getStatus(), SERI::kStreamGood) << text;
    return message;
}

TYPED_TEST(CMsgSPD, CarriesItsOwnCopyOfTheVariantAndReadsBackWhatItWrote)
{
    PARI::VariantPtr value(new PARI::CVariant(std::int32_t{42}));
    TypeParam message(22, PARI::VariantConstPtr(value));
    ASSERT_FALSE(message.getMessage().isNull());
    EXPECT_NE(message.getMessage().get(), value.get()) << "a copy, not the sender's variant";
    EXPECT_EQ(message.getMessage()->getLong(), 42);

    const std::string text = toXml(message);
    std::unique_ptr<TypeParam> copy = fromXml<TypeParam>(text);
    EXPECT_EQ(copy->getPortType(), 22);
    ASSERT_FALSE(copy->getMessage().isNull()) << text;
    EXPECT_EQ(copy->getMessage()->getLong(), 42);

    // Without a variant the message says so (type 0) and reads back without one.
    TypeParam empty(-1, PARI::VariantConstPtr());
    std::unique_ptr<TypeParam> emptyCopy = fromXml<TypeParam>(toXml(empty));
    EXPECT_EQ(emptyCopy->getPortType(), -1);
    EXPECT_TRUE(emptyCopy->getMessage().isNull());
}

} // namespace
