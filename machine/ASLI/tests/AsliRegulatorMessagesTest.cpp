// The stitch regulator's messages: their script forms, an order outside the protocol passed on,
// and the last range kept at delivery for readers on other threads.
#include "machine/ASLI/CMsgASLFabricMovedTooFast.h"
#include "machine/ASLI/CMsgASLRange.h"
#include "machine/ASLI/CMsgASLSetStitchLength.h"
#include "machine/ASLI/CMsgASLSew.h"
#include "machine/ASLI/CMsgASLSewResult.h"

#include "commands/CMDI/tests/CmdiTestSupport.h"
#include "framework/MMU/CUntypedMemPool.h"
#include "messaging/MSGI/IMsgFactory.h"

#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <string>
#include <vector>

namespace {

using ASLI::CMsgASLRange;
using ASLI::CMsgASLSew;

// Creating a message by its name needs the class registered first, so the tests that start from a
// name or a script form call this before anything else.
void registerAsliMessages()
{
    ASLI::CMsgASLFabricMovedTooFast::registerClass();
    CMsgASLRange::registerClass();
    ASLI::CMsgASLSetStitchLength::registerClass();
    ASLI::CMsgASLSewResult::registerClass();
    CMsgASLSew::registerClass();
}

TEST(AsliRegulatorMessages, MadeByNameFromTheirScriptFormAndWrittenBack)
{
    registerAsliMessages();
    // Each row holds a class name, the script body and the text expected back; nullptr means the
    // body must be refused. An empty body is fine for CMsgASLFabricMovedTooFast, which has no
    // attributes, but not for CMsgASLSew, which lacks its Command. The range without a resolution
    // fails too: the default 0.0 does not stand in for it.
    cmditest::expectMessageForms({
        {"CMsgASLFabricMovedTooFast", "", "CMsgASLFabricMovedTooFast"},
        {"CMsgASLRange",
         "<StitchLengthMin>500</StitchLengthMin><StitchLengthMax>6000</StitchLengthMax>"
         "<StitchLengthResolution>0.9</StitchLengthResolution>",
         "CMsgASLRange StitchLengthMin=500 StitchLengthMax=6000 StitchLengthResolution=0.900000"},
        {"CMsgASLRange", "<StitchLengthMin>500</StitchLengthMin><StitchLengthMax>6000</StitchLengthMax>", nullptr},
        {"CMsgASLSetStitchLength", "<StitchLength>2500</StitchLength>", "CMsgASLSetStitchLength StitchLength=2500"},
        {"CMsgASLSewResult", "<Result>1</Result><Id>77</Id>", "CMsgASLSewResult Result=1 Id=77"},
        {"CMsgASLSewResult", "<Id>77</Id>", nullptr},
        {"CMsgASLSew", "<Command>2</Command>", "CMsgASLSew Command=2"},
        {"CMsgASLSew", "", nullptr},
    });
}

// Notes the sewing orders that reach it.
class CSewRecorder : public CMsgASLSew::CMsgASLSewReceiver {
public:
    void onMsgASLSew(CMsgASLSew* message) override
    {
        // Orders arrive on the regulator thread while the test thread reads the list, hence the
        // lock here and in commands(), which returns a copy.
        std::lock_guard lock(m_mutex);
        m_commands.push_back(message->getCommand());
    }
    std::vector<std::int32_t> commands() const
    {
        std::lock_guard lock(m_mutex);
        return m_commands;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<std::int32_t> m_commands;
};

class AsliMessagesOnThreads : public cmditest::Framework {
protected:
    void SetUp() override
    {
        cmditest::Framework::SetUp();
        senderThread = makeThread();
    }
    void sendRange(std::uint32_t minimum, std::uint32_t maximum, float resolution)
    {
        // The message is built and sent on senderThread, so a reader on another thread really
        // crosses threads.
        ASSERT_TRUE(runOn(senderThread, [&] {
            CMsgASLRange::CMsgASLRangeSender sender;
            sender.send(minimum, maximum, resolution);
        }));
    }

    FwThread* senderThread = nullptr;
};

TEST_F(AsliMessagesOnThreads, TheLastRangeIsReplacedWhileAReaderKeepsTheOneItTook)
{
    // The kept range is a static beside the message class, not part of this fixture, so this
    // expects none to be held from earlier.
    EXPECT_TRUE(CMsgASLRange::getLastRange().isNull()) << "no range before the first";

    sendRange(500, 6000, 0.9F);
    // Read on another thread, as the sewing controller's axis does.
    MMU::CRcPtr<CMsgASLRange> first = std::async(std::launch::async, &CMsgASLRange::getLastRange).get();
    ASSERT_FALSE(first.isNull()) << "kept although nobody receives it";
    EXPECT_EQ(first->getStitchLengthMax(), 6000u);

    // Storing this range drops only the class's own hold on the first one; the pointer in first
    // still keeps that message alive.
    sendRange(1000, 4000, 0.5F);
    MMU::CRcPtr<CMsgASLRange> second = CMsgASLRange::getLastRange();
    ASSERT_FALSE(second.isNull());
    EXPECT_EQ(second->getStitchLengthMin(), 1000u);
    EXPECT_FLOAT_EQ(second->getStitchLengthResolution(), 0.5F);
    EXPECT_EQ(first->getStitchLengthMin(), 500u) << "the first stays whole while its reader holds it";
    // Two messages are in use: 500 to 6000, held by first alone, and 1000 to 4000, held by second
    // and by the class.
    EXPECT_EQ(CMsgASLRange::getPool().getUsedCount(), 2u);

    first = nullptr;
    EXPECT_EQ(CMsgASLRange::getPool().getUsedCount(), 1u) << "released by its last reader";
}

TEST_F(AsliMessagesOnThreads, AnOrderOutsideTheProtocolIsPassedOnToTheReceiver)
{
    registerAsliMessages();
    FwThread* regulatorThread = makeThread();
    std::unique_ptr<CSewRecorder> regulator;
    // The receiver is created on regulatorThread and destroyed there at the end, so orders sent
    // from senderThread are handled on its own thread.
    ASSERT_TRUE(runOn(regulatorThread, [&] { regulator = std::make_unique<CSewRecorder>(); }));
    ASSERT_TRUE(runOn(senderThread, [] {
        std::unique_ptr<SERI::IComplexType> made = MSGI::IMsgFactory::getInstance()->create("CMsgASLSew");
        // 7 lies outside the orders 0 to 3, yet reading must succeed because serialize does not
        // judge the value.
        ASSERT_TRUE(cmditest::readScriptForm(*made, "<root><CMsgASLSew><Command>7</Command></CMsgASLSew></root>"));
        // The unique_ptr gives up the message because send is handed the bare pointer.
        auto* order = dynamic_cast<CMsgASLSew*>(made.release());
        ASSERT_NE(order, nullptr);
        CMsgASLSew::CMsgASLSewSender sender;
        sender.send(order);
        // This form builds the message from its constructor argument; the 1 shows that a valid
        // order still arrives after the odd one, and in sequence.
        sender.send(1);
    }));
    // Sending does not wait for the receiver, so the queue is flushed before the list is compared.
    ASSERT_TRUE(flush(regulatorThread));
    EXPECT_EQ(regulator->commands(), (std::vector<std::int32_t>{7, 1}));
    ASSERT_TRUE(runOn(regulatorThread, [&] { regulator.reset(); }));
}

} // namespace
