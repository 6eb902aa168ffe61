// The members that the family pattern gives every message class: attributes, pool, counts,
// reference counting, serial numbers; shown on the classes of the package and on a class that a
// test declares with the same two macros.
#include "framework/MMU/CRcPtr.h"
#include "framework/MMU/CUntypedMemPool.h"
#include "messaging/MSGI/CMsgValue.h"
#include "messaging/MSGI/CMsgXXXYYY.h"
#include "messaging/MSGI/CMsgXXXYYY_.h"
#include "messaging/MSGI/MsgClass.h"
#include "messaging/MSGI/MsgClassDefinition.h"
#include "messaging/MSGI/tests/MsgiTestSupport.h"
#include "messaging/TCSI/assertionFailed.h"

#include <gtest/gtest.h>

#include <vector>

namespace TST {

// A message with a text and a byte-sized count, declared outside the package.
class CMsgTSTPing : public MSGI::IMessage {
    // The macro adds the nested sender and receiver classes, the latter with onMsgTSTPing as its
    // handler, and the static members used below. It must leave the access public, as the
    // constructors after it are called from outside the class.
    MSGI_MESSAGE(CMsgTSTPing, onMsgTSTPing)

    CMsgTSTPing() = default;
    // The arguments of a sender's send end up here: send("ping", 1) builds the message from a text
    // and a count.
    CMsgTSTPing(std::string text, std::int16_t count) : m_text(std::move(text)), m_count(count) {}
    const std::string& getText() const { return m_text; }
    std::int16_t getCount() const { return m_count; }

private:
    std::string m_text;
    std::int16_t m_count = 0;
};

// The number is the size of the class's pool in blocks; the test of the exhausted pool depends on
// it being 2.
MSGI_DEFINE_MESSAGE(CMsgTSTPing, 2)

void CMsgTSTPing::serialize(SERI::ISerContext& context)
{
    // The order of these calls is the order in the written text, and the names are part of the
    // format: "hello" and 3 give Text="hello" Count=3. Changing either one changes what is
    // written.
    SERI::addSimple(context, "Text", m_text);
    SERI::addSimple(context, "Count", m_count);
}

} // namespace TST

namespace {

std::string written(MSGI::IMessage& message)
{
    msgitest::TextWriter writer;
    writer.streamComplexType(message);
    return writer.text;
}

} // namespace

TEST(MessageClass, AttributesAreWrittenInTheClassOrder)
{
    MSGI::CMsgXXXYYY_ empty;
    MSGI::CMsgXXXYYY argument(5);
    MSGI::CMsgValue value("Offset", 0.5);
    TST::CMsgTSTPing ping("hello", 3);
    EXPECT_EQ(written(empty), "CMsgXXXYYY_");
    EXPECT_EQ(written(argument), "CMsgXXXYYY Argument1=5");
    EXPECT_EQ(written(value), "CMsgValue Name=\"Offset\" Value=0.500000");
    EXPECT_EQ(written(ping), "CMsgTSTPing Text=\"hello\" Count=3");

    // The same object is read into again, so the 5 from its construction must be replaced by -17.
    msgitest::TextReader reader({{"Argument1", "-17"}});
    reader.streamComplexType(argument);
    EXPECT_EQ(argument.getArgument1(), -17);
}

TEST(MessageClass, NameChannelAndPoolShareTheClassName)
{
    MSGI::CMsgValue value;
    EXPECT_STREQ(value.getName(), "CMsgValue");
    EXPECT_EQ(value.getChannel(), &MSGI::CMsgValue::getClassChannel());
    EXPECT_STREQ(value.getChannel()->getName(), "CMsgValue");
    EXPECT_STREQ(value.getChannel()->getObservable().getName(), "CMsgValue");
    EXPECT_EQ(value.getChannel()->getObservable().getLevel(), TCSI::kTraceWarning);
    EXPECT_STREQ(MSGI::CMsgValue::getPool().getName(), "CMsgValue");
    EXPECT_EQ(MSGI::CMsgValue::getPool().getBlockSize(), sizeof(MSGI::CMsgValue));
    // The temporary only serves to ask for its channel. Channels belong to the class, so the
    // pointer stays valid after it is gone.
    EXPECT_NE(value.getChannel(), MSGI::CMsgXXXYYY().getChannel());
    // A message that was never sent is on no channel and has no sender, though it already knows
    // the channel of its class.
    EXPECT_EQ(value.getCurrentChannel(), nullptr);
    EXPECT_EQ(value.getSender(), nullptr);
}

TEST(MessageClass, ExhaustedPoolServesFromTheHeapAndTakesItsBlocksBack)
{
    MMU::CUntypedMemPool& pool = TST::CMsgTSTPing::getPool();
    std::vector<MMU::CRcPtr<MSGI::IMessage>> kept;
    for (int i = 0; i < 3; ++i) {
        // With a pool of 2 blocks, the messages 0 and 1 come from the pool and 2 from the heap. An
        // exhausted pool is thus neither an error nor visible to the code that makes the message.
        kept.emplace_back(new TST::CMsgTSTPing("n", static_cast<std::int16_t>(i)));
    }
    EXPECT_EQ(pool.getUsedCount(), 2u);
    EXPECT_NE(pool.indexOf(kept[1].get()), MMU::CUntypedMemPool::kNoIndex);
    EXPECT_EQ(pool.indexOf(kept[2].get()), MMU::CUntypedMemPool::kNoIndex) << "the third from the heap";
    EXPECT_EQ(static_cast<TST::CMsgTSTPing*>(kept[2].get())->getCount(), 2);
    // Each message must go back to where it came from: two blocks to the pool and the third to the
    // heap, which the used count never included.
    kept.clear();
    EXPECT_EQ(pool.getUsedCount(), 0u);

    MMU::CUntypedMemPool& standard = MSGI::CMsgXXXYYY::getPool();
    // This pool has 8 blocks, so the ninth message comes from the heap and the count stops at 8.
    for (int i = 0; i < 9; ++i) {
        kept.emplace_back(new MSGI::CMsgXXXYYY(i));
    }
    EXPECT_EQ(standard.getUsedCount(), 8u);
    kept.clear();
    EXPECT_EQ(standard.getUsedCount(), 0u);
}

TEST(MessageClass, SerialNumbersFollowTheOrderOfCreation)
{
    MSGI::CMsgXXXYYY first;
    MSGI::CMsgValue second;
    TST::CMsgTSTPing third;
    // The copy constructor takes over the contents but neither the serial number nor the
    // references: the copy gets the next number and starts at a count of 0.
    TST::CMsgTSTPing copy(third);
    EXPECT_EQ(second.getSerialNumber(), first.getSerialNumber() + 1);
    EXPECT_EQ(third.getSerialNumber(), first.getSerialNumber() + 2);
    EXPECT_EQ(copy.getSerialNumber(), first.getSerialNumber() + 3) << "a copy is a new message";
    EXPECT_EQ(copy.getRefCount(), 0);
}

TEST(MessageClass, ReferencesDecideTheLifeOfAMessage)
{
    MMU::CUntypedMemPool& pool = MSGI::CMsgXXXYYY::getPool();
    auto* message = new MSGI::CMsgXXXYYY(1);
    // A new message starts without a reference, and it is the release from 1 to 0 that frees it.
    // After the second release the pointer must not be used any more.
    EXPECT_EQ(message->getRefCount(), 0);
    message->addRef();
    message->addRef();
    EXPECT_EQ(message->getRefCount(), 2);
    message->release();
    EXPECT_EQ(pool.getUsedCount(), 1u);
    message->release();
    EXPECT_EQ(pool.getUsedCount(), 0u);

    // A pooled copy of a message made outside the pool goes back to the pool, and the original
    // to the global allocator.
    MMU::CRcPtr<MSGI::IMessage> original(MSGI::CMsgXXXYYY::createMessage(false));
    // The copy is made with the class's own operator new and so comes from the pool. Whether a
    // message is pooled depends on its own allocation and is not copied from the original.
    MMU::CRcPtr<MSGI::IMessage> copy(new MSGI::CMsgXXXYYY(*static_cast<MSGI::CMsgXXXYYY*>(original.get())));
    EXPECT_FALSE(original->isPooled());
    EXPECT_TRUE(copy->isPooled());
    EXPECT_EQ(pool.getUsedCount(), 1u);
    copy = nullptr;
    original = nullptr;
    EXPECT_EQ(pool.getUsedCount(), 0u);
}

TEST(MessageClass, MisuseStopsTheProgram)
{
    // EXPECT_EXIT runs each statement in a child process, so the forced end leaves this process
    // and its pools untouched. The last argument must match the error output, which names the
    // source file of the failed assertion.
    const auto assertion = testing::ExitedWithCode(TCSI::kAssertionExitCode);
    // The class's operator new serves blocks of exactly the class's size, so a request 8 bytes
    // larger, as a derived class with more members would make, is refused.
    EXPECT_EXIT(MSGI::CMsgValue::operator new(sizeof(MSGI::CMsgValue) + 8), assertion, "CMsgValue.cpp");
    EXPECT_EXIT(
        {
            auto* message = new MSGI::CMsgXXXYYY(1);
            message->addRef();
            delete message;
        },
        assertion, "IMessage.cpp");
    // A release without a matching addRef: the count is already 0.
    EXPECT_EXIT(MSGI::CMsgXXXYYY().release(), assertion, "IMessage.cpp");
}

// Senders and receivers count on their class's channel from construction to destruction.
class MessageClassCounts : public msgitest::Framework {};

TEST_F(MessageClassCounts, SendersAndReceiversAreCountedOnTheirChannel)
{
    class PingReceiver : public TST::CMsgTSTPing::CMsgTSTPingReceiver {
    public:
        // Writes the text without a lock. The test reads it only after runOn has returned, when
        // the synchronous handling is over.
        void onMsgTSTPing(TST::CMsgTSTPing* message) override { text = message->getText(); }
        std::string text;
    };
    FwThread* thread = makeThread("PNG", msgitest::kNormal);
    EXPECT_EQ(TST::CMsgTSTPing::getReceiverCount(), 0u);
    EXPECT_EQ(TST::CMsgTSTPing::getSenderCount(), 0u);
    {
        auto receiver = makeOn<PingReceiver>(thread);
        TST::CMsgTSTPing::CMsgTSTPingSender first;
        TST::CMsgTSTPing::CMsgTSTPingSender second;
        EXPECT_EQ(TST::CMsgTSTPing::getReceiverCount(), 1u);
        EXPECT_EQ(TST::CMsgTSTPing::getSenderCount(), 2u);
        EXPECT_EQ(first.getThread(), nullptr) << "made on a thread the manager does not know";

        ASSERT_TRUE(runOn(thread, [&] {
            // Without the release the message would be held, and the text would still be empty at
            // the check below.
            MSGI::IMsgChannel::releaseHeldMessages();
            receiver->setSynchronous(true);
            // Made on a framework thread, so it is bound to that thread, unlike the two senders
            // above. It is destroyed with the end of the function and no longer counts afterwards.
            TST::CMsgTSTPing::CMsgTSTPingSender bound;
            EXPECT_EQ(bound.getThread(), thread);
            bound.send("ping", 1);
        }));
        EXPECT_EQ(receiver->text, "ping");
    }
    // The inner scope has destroyed the receiver and both senders, so the counts must be back at
    // their start values.
    EXPECT_EQ(TST::CMsgTSTPing::getReceiverCount(), 0u);
    EXPECT_EQ(TST::CMsgTSTPing::getSenderCount(), 0u);
}
