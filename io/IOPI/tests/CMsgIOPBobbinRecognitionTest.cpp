// The bobbin-recognition message: made by class name with an XML body, as scripts and the PC link
// make messages, and sent from one framework thread to a receiver on another.
#include "io/IOPI/points/CMsgIOPBobbinRecognition.h"

#include "commands/CMDI/tests/CmdiTestSupport.h"
#include "framework/MMU/CRcPtr.h"
#include "messaging/MSGI/IMsgFactory.h"

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

using IOPI::CMsgIOPBobbinRecognition;

// Keeps the received flags in the order they arrive. The callback adds to the list while the test
// thread polls it through seen(), so both take the same mutex.
class CBobbinRecorder : public CMsgIOPBobbinRecognition::CMsgIOPBobbinRecognisedReceiver {
public:
    void onBobbinRecognised(CMsgIOPBobbinRecognition* message) override
    {
        std::lock_guard lock(m_mutex);
        m_seen.push_back(message->getBobbinRecognised());
    }
    std::vector<bool> seen() const
    {
        // The copy is made before the lock is released, so the caller can compare it while further
        // messages come in.
        std::lock_guard lock(m_mutex);
        return m_seen;
    }

private:
    // Mutable because seen() is const and still has to lock it.
    mutable std::mutex m_mutex;
    std::vector<bool> m_seen;
};

class BobbinRecognition : public cmditest::Framework {};

TEST_F(BobbinRecognition, MadeByClassNameFromItsXmlBody)
{
    // The factory can only make the message by name once its class is entered, so this comes
    // before create().
    CMsgIOPBobbinRecognition::registerClass();
    std::unique_ptr<SERI::IComplexType> made = MSGI::IMsgFactory::getInstance()->create("CMsgIOPBobbinRecognition");
    ASSERT_NE(made, nullptr);
    ASSERT_TRUE(cmditest::readScriptForm(*made, "<root><CMsgIOPBobbinRecognition><BobbinRecognised>1</BobbinRecognised>"
                                                "</CMsgIOPBobbinRecognition></root>"));
    // Ownership passes from the unique_ptr to the counting pointer. A made object of another class
    // would give null here and fail the next check.
    MMU::CRcPtr<CMsgIOPBobbinRecognition> message(dynamic_cast<CMsgIOPBobbinRecognition*>(made.release()));
    ASSERT_FALSE(message.isNull());
    EXPECT_TRUE(message->getBobbinRecognised());
    EXPECT_STREQ(message->getChannel()->getName(), "CMsgIOPBobbinRecognition");
}

TEST_F(BobbinRecognition, SentFromOneThreadReachesTheReceiverOnItsOwn)
{
    FwThread* receiverThread = makeThread();
    FwThread* senderThread = makeThread();
    std::unique_ptr<CBobbinRecorder> recorder;
    // The recorder is built on the receiver's thread and, at the end, destroyed on it too.
    ASSERT_TRUE(runOn(receiverThread, [&] { recorder = std::make_unique<CBobbinRecorder>(); }));
    ASSERT_TRUE(runOn(senderThread, [] {
        CMsgIOPBobbinRecognition::CMsgIOPBobbinRecognisedSender sender;
        sender.send(true);
        sender.send(false);
    }));
    // Delivery crosses threads, so the test waits for both messages before it compares their
    // order.
    ASSERT_TRUE(kvdtest::waitUntil([&] { return recorder->seen().size() == 2; }));
    EXPECT_EQ(recorder->seen(), (std::vector<bool>{true, false}));
    ASSERT_TRUE(runOn(receiverThread, [&] { recorder.reset(); }));
}

} // namespace
