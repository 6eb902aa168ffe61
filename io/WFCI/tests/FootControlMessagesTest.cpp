// The wireless foot control's four messages: made by class name from their script form, written
// with their attributes in order, and sent from one framework thread to the receivers that are
// registered at the moment of the send, each on its own thread.
#include "io/WFCI/CMsgWFCAcceptNewFootControl.h"
#include "io/WFCI/CMsgWFCNewFootControlDetected.h"
#include "io/WFCI/CMsgWFCNewFootControlPedalPressed.h"
#include "io/WFCI/CMsgWFCRejectAllFeetControls.h"

#include "commands/CMDI/tests/CmdiTestSupport.h"
#include "framework/MMU/CUntypedMemPool.h"
#include "messaging/MSGI/IMsgFactory.h"
#include "messaging/MSGI/tests/MsgiTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

using WFCI::CMsgWFCAcceptNewFootControl;
using WFCI::CMsgWFCNewFootControlDetected;
using WFCI::CMsgWFCNewFootControlPedalPressed;
using WFCI::CMsgWFCRejectAllFeetControls;

// Run by the by-name test before it asks the factory for a class. The threaded test sends through
// the typed senders and does without it.
void registerAll()
{
    CMsgWFCRejectAllFeetControls::registerClass();
    CMsgWFCAcceptNewFootControl::registerClass();
    CMsgWFCNewFootControlPedalPressed::registerClass();
    CMsgWFCNewFootControlDetected::registerClass();
}

// The receiver counts of the four classes, in the order of registerAll.
std::vector<std::uint32_t> receiverCounts()
{
    // One recorder is a receiver of all four classes, so the four numbers move together: 1, 1, 1,
    // 1 with one recorder alive. An odd number among them points to the class whose registration
    // went wrong.
    return {CMsgWFCRejectAllFeetControls::getReceiverCount(), CMsgWFCAcceptNewFootControl::getReceiverCount(),
            CMsgWFCNewFootControlPedalPressed::getReceiverCount(), CMsgWFCNewFootControlDetected::getReceiverCount()};
}

// Takes all four messages, as a pairing dialog would; notes each as "<message> <ID> <Accept>" and
// whether every handler ran on the thread that built it.
class CFootControlRecorder : public CMsgWFCRejectAllFeetControls::CMsgWFCRejectAllFeetControlsReceiver,
                             public CMsgWFCAcceptNewFootControl::CMsgWFCAcceptNewFootControlReceiver,
                             public CMsgWFCNewFootControlPedalPressed::CMsgWFCNewFootControlPedalPressedReceiver,
                             public CMsgWFCNewFootControlDetected::CMsgWFCNewFootControlDetectedReceiver {
public:
    void onMsgWFCRejectAllFeetControls(CMsgWFCRejectAllFeetControls*) override { note("reject"); }
    void onMsgWFCAcceptNewFootControl(CMsgWFCAcceptNewFootControl* message) override
    {
        note("accept " + message->getID() + (message->getAccept() ? " true" : " false"));
    }
    void onMsgWFCNewFootControlPedalPressed(CMsgWFCNewFootControlPedalPressed* message) override
    {
        note("pedal " + message->getID());
    }
    void onMsgWFCNewFootControlDetected(CMsgWFCNewFootControlDetected* message) override
    {
        note("detected " + message->getID());
    }

    // Returns a copy made under the lock, so the test can compare it on its own thread without
    // holding the mutex.
    std::vector<std::string> seen() const
    {
        std::lock_guard lock(m_mutex);
        return m_seen;
    }
    bool onOwnThread() const
    {
        std::lock_guard lock(m_mutex);
        return m_onOwnThread;
    }

private:
    // Runs on the recorder's thread while the test reads from another; the one lock covers both
    // the list and the flag.
    void note(const std::string& text)
    {
        std::lock_guard lock(m_mutex);
        m_seen.push_back(text);
        // Sticky: one call on a wrong thread leaves the flag false, whatever comes later.
        m_onOwnThread = m_onOwnThread && cmditest::currentOsThreadId() == m_osThreadId;
    }

    mutable std::mutex m_mutex;
    // Taken during construction, so the recorder has to be built on the thread that is to handle
    // its messages; make does that.
    const std::uint32_t m_osThreadId = cmditest::currentOsThreadId();
    std::vector<std::string> m_seen;
    bool m_onOwnThread = true;
};

// Gives the class name followed by the attributes in the order serialize names them. The message
// is not const because the same streaming path also fills a message when reading.
std::string written(MSGI::IMessage& message)
{
    msgitest::TextWriter writer;
    writer.streamComplexType(message);
    return writer.text;
}

TEST(FootControlMessages, MadeByNameFromTheirScriptFormAndWrittenInAttributeOrder)
{
    registerAll();
    struct Case {
        const char* className;
        const char* body;
        const char* written; // null: the body is refused
    };
    // The Accept value 1 comes back as true and 0 as false, while an ID such as 0x3F stays text
    // and is not turned into a number. An empty body passes for the reject message, which has no
    // attributes, and is refused for the detected message, which lacks its ID.
    const Case cases[] = {
        {"CMsgWFCRejectAllFeetControls", "", "CMsgWFCRejectAllFeetControls"},
        {"CMsgWFCAcceptNewFootControl", R"(<ID>"A"</ID><Accept>1</Accept>)",
         R"(CMsgWFCAcceptNewFootControl ID="A" Accept=true)"},
        {"CMsgWFCAcceptNewFootControl", R"(<ID>"FC 7"</ID><Accept>0</Accept>)",
         R"(CMsgWFCAcceptNewFootControl ID="FC 7" Accept=false)"},
        {"CMsgWFCAcceptNewFootControl", R"(<ID>"A"</ID>)", nullptr},
        {"CMsgWFCNewFootControlPedalPressed", R"(<ID>"0x3F"</ID>)", R"(CMsgWFCNewFootControlPedalPressed ID="0x3F")"},
        {"CMsgWFCNewFootControlDetected", R"(<ID>"0x3F"</ID>)", R"(CMsgWFCNewFootControlDetected ID="0x3F")"},
        {"CMsgWFCNewFootControlDetected", "", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.className) + " " + c.body);
        // As the setup screens build a message by name: from the heap, not the class's pool.
        std::unique_ptr<SERI::IComplexType> made =
            MSGI::IMsgFactory::IMsgFactoryNotPooled::getInstance()->create(c.className);
        // Fatal, since the lines below dereference the pointer.
        ASSERT_NE(made, nullptr);
        // The factory hands out the general streamable type; the channel and the script reader
        // need the message interface.
        auto* message = dynamic_cast<MSGI::IMessage*>(made.get());
        ASSERT_NE(message, nullptr);
        EXPECT_STREQ(message->getChannel()->getName(), c.className);
        // The body is wrapped in an element named after the class, inside a root element.
        const std::string text = std::string("<root><") + c.className + ">" + c.body + "</" + c.className + "></root>";
        // After a refused read there is no written form to compare, so the case ends here.
        if (c.written == nullptr) {
            EXPECT_FALSE(cmditest::readScriptForm(*message, text)) << "every attribute is mandatory";
            continue;
        }
        ASSERT_TRUE(cmditest::readScriptForm(*message, text));
        EXPECT_EQ(written(*message), c.written);
    }
}

// Owns two recorders, each built and destroyed on its own framework thread, and a third thread
// that only sends. The test's own thread just gives orders and compares.
class FootControlMessagesOnThreads : public cmditest::Framework {
protected:
    void SetUp() override
    {
        cmditest::Framework::SetUp();
        senderThread = makeThread();
        firstThread = makeThread();
        secondThread = makeThread();
    }
    void TearDown() override
    {
        // Destroys the recorders on the threads that built them, before the base class takes the
        // framework down. If the test has already reset them, this second reset does nothing.
        EXPECT_TRUE(runOn(firstThread, [this] { first.reset(); }));
        EXPECT_TRUE(runOn(secondThread, [this] { second.reset(); }));
        cmditest::Framework::TearDown();
    }
    // The assertion ends only this helper when it fails; the calling test goes on.
    void make(FwThread* thread, std::unique_ptr<CFootControlRecorder>& recorder)
    {
        ASSERT_TRUE(runOn(thread, [&] { recorder = std::make_unique<CFootControlRecorder>(); }));
    }
    // Sends on the sender's thread; when it returns, each message is queued to the receivers it
    // goes to.
    void send(const std::function<void()>& sends) { ASSERT_TRUE(runOn(senderThread, sends)); }

    FwThread* senderThread = nullptr;
    FwThread* firstThread = nullptr;
    FwThread* secondThread = nullptr;
    std::unique_ptr<CFootControlRecorder> first;
    std::unique_ptr<CFootControlRecorder> second;
};

// Walks the receiver count from 0 to 1 to 2 and back to 0, sending at each of the first three
// stages, then checks who saw what.
TEST_F(FootControlMessagesOnThreads, ASendReachesTheReceiversRegisteredAtThatMomentEachOnItsOwnThread)
{
    using Counts = std::vector<std::uint32_t>;
    EXPECT_EQ(receiverCounts(), (Counts{0, 0, 0, 0}));
    send([] {
        CMsgWFCAcceptNewFootControl::CMsgWFCAcceptNewFootControlSender sender;
        sender.send("nobody", true);
    });
    // With no receiver registered the message must go back to its pool at once; a count of 1 would
    // mean a leaked block.
    EXPECT_EQ(CMsgWFCAcceptNewFootControl::getPool().getUsedCount(), 0u) << "sent to nobody, held by nobody";

    make(firstThread, first);
    EXPECT_EQ(receiverCounts(), (Counts{1, 1, 1, 1}));
    send([] {
        CMsgWFCNewFootControlDetected::CMsgWFCNewFootControlDetectedSender detected;
        CMsgWFCNewFootControlPedalPressed::CMsgWFCNewFootControlPedalPressedSender pedal;
        CMsgWFCAcceptNewFootControl::CMsgWFCAcceptNewFootControlSender accept;
        CMsgWFCRejectAllFeetControls::CMsgWFCRejectAllFeetControlsSender reject;
        detected.send("FC1");
        pedal.send("FC1");
        accept.send("A", true);
        reject.send();
    });
    // Built only after the first four sends have returned. Those messages may still wait in the
    // first thread's queue, yet the second recorder must not get them.
    make(secondThread, second);
    EXPECT_EQ(receiverCounts(), (Counts{2, 2, 2, 2}));
    send([] {
        CMsgWFCAcceptNewFootControl::CMsgWFCAcceptNewFootControlSender accept;
        accept.send("B", false);
    });

    // Both threads must work off their queues before the lists are read, or a message still
    // waiting would be missed.
    ASSERT_TRUE(flush(firstThread));
    ASSERT_TRUE(flush(secondThread));
    // The messages are of four classes but arrive in the order of sending, across both send calls.
    EXPECT_EQ(first->seen(),
              (std::vector<std::string>{"detected FC1", "pedal FC1", "accept A true", "reject", "accept B false"}));
    EXPECT_EQ(second->seen(), (std::vector<std::string>{"accept B false"})) << "registered after the first four";
    EXPECT_TRUE(first->onOwnThread());
    EXPECT_TRUE(second->onOwnThread());

    // Destroying a recorder takes it out of all four classes, so each count falls by one.
    ASSERT_TRUE(runOn(firstThread, [this] { first.reset(); }));
    EXPECT_EQ(receiverCounts(), (Counts{1, 1, 1, 1}));
    ASSERT_TRUE(runOn(secondThread, [this] { second.reset(); }));
    EXPECT_EQ(receiverCounts(), (Counts{0, 0, 0, 0}));
    // The last accept message went to two receivers; its block must be back in the pool once both
    // have handled it.
    EXPECT_EQ(CMsgWFCAcceptNewFootControl::getPool().getUsedCount(), 0u);
    EXPECT_EQ(CMsgWFCRejectAllFeetControls::getPool().getUsedCount(), 0u);
}

} // namespace
