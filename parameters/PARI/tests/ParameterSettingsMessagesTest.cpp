// The save, clear-layer and reset-to-factory requests: every receiver gets every request with
// its value as it was sent (also a layer that no set can clear), the requests are made by class
// name and read from every stream form, a pool that runs empty serves from the heap, and the
// application scope's default.
#include "framework/testsupport/TraceCapture.h"
#include "parameters/PARI/CMsgPARClearParameterLayer.h"
#include "parameters/PARI/CMsgPARResetParameterToFactory.h"
#include "parameters/PARI/CMsgPARSaveParameterSettings.h"
#include "parameters/PARI/IAppScope.h"

#include "framework/MMU/CUntypedMemPool.h"
#include "messaging/MSGI/IMsgChannel.h"
#include "messaging/MSGI/IMsgFactory.h"
#include "messaging/MSGI/tests/MsgiTestSupport.h"
#include "parameters/PARI/tests/PariTestSupport.h"
#include "parameters/PARI/tests/PariThreadsFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <latch>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

using PARI::CMsgPARClearParameterLayer;
using PARI::CMsgPARResetParameterToFactory;
using PARI::CMsgPARSaveParameterSettings;

// Receives all three requests and writes each down as "save", "clear N" or "reset N".
class SettingsReceiver : public CMsgPARSaveParameterSettings::CMsgPARSaveParameterSettingsReceiver,
                         public CMsgPARClearParameterLayer::CMsgPARClearParameterLayerReceiver,
                         public CMsgPARResetParameterToFactory::CMsgPARResetParameterToFactoryReceiver {
public:
    // The handlers run on the thread the receiver was made on; each turns its message into text at
    // once, so the log keeps no pointer to a message that goes back to its pool or the heap
    // afterwards.
    void onMsgPARSaveParameterSettings(CMsgPARSaveParameterSettings*) override { add("save"); }
    void onMsgPARClearParameterLayer(CMsgPARClearParameterLayer* message) override
    {
        add("clear " + std::to_string(message->getLayer()));
    }
    void onMsgPARResetParameterToFactory(CMsgPARResetParameterToFactory* message) override
    {
        add("reset " + std::to_string(message->getAppScope()));
    }

    // Answers a copy taken under the lock, so a later delivery cannot change the list while a test
    // compares it.
    std::vector<std::string> log() const
    {
        std::lock_guard lock(m_mutex);
        return m_log;
    }

private:
    void add(std::string entry)
    {
        std::lock_guard lock(m_mutex);
        m_log.push_back(std::move(entry));
    }

    // Entries are added on the receivers' thread and read on the test's own; mutable lets the
    // const log() take the lock.
    mutable std::mutex m_mutex;
    std::vector<std::string> m_log;
};

using ParameterSettingsMessages = paritest::SenderAndReceiverThreads;

TEST_F(ParameterSettingsMessages, EveryReceiverGetsEveryRequestInOrderWithItsValueUnchanged)
{
    // Messages are held until this call; without it the requests would not reach the receivers and
    // the logs would not match.
    release();
    // Both receivers live on one thread, so a single drainReceivers() covers both logs.
    auto first = makeOn<SettingsReceiver>(receiverThread);
    auto second = makeOn<SettingsReceiver>(receiverThread);
    // Layers 0 and 7 come from a script or the PC as easily as 1 and 2: they travel like any
    // other, and it is the sets that refuse them.
    onWorker([] {
        // All three kinds are sent from one thread in one block, which gives them a single order
        // that can be expected across the message classes.
        CMsgPARSaveParameterSettings::CMsgPARSaveParameterSettingsSender().send();
        CMsgPARClearParameterLayer::CMsgPARClearParameterLayerSender clear;
        for (std::int32_t layer : {2, 1, 0, 7, -1}) clear.send(layer);
        CMsgPARResetParameterToFactory::CMsgPARResetParameterToFactorySender reset;
        // INT32_MIN is the lowest value a 32-bit scope can hold, so a narrowing on the way would
        // show up in the logged number.
        for (std::int32_t scope : {12, 4, 0, INT32_MIN}) reset.send(scope);
    });
    // onWorker has already waited for the last send, so the empty function queued here comes
    // behind every request, and its end means that all of them are handled.
    drainReceivers();
    // One save, five clears and four resets make ten entries; comparing whole lists also catches a
    // lost, doubled or swapped request.
    const std::vector<std::string> expected = {
        "save",     "clear 2",  "clear 1", "clear 0", "clear 7",
        "clear -1", "reset 12", "reset 4", "reset 0", "reset " + std::to_string(INT32_MIN)};
    EXPECT_EQ(first->log(), expected);
    EXPECT_EQ(second->log(), expected);

    struct Case {
        std::int32_t layer;
        bool clearable;
    };
    // Layers 0 and 3 sit just outside the clearable range of 1 to 2 and so check both of its
    // edges.
    const Case cases[] = {{0, false}, {1, true}, {2, true}, {3, false}, {-1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layer);
        EXPECT_EQ(CMsgPARClearParameterLayer(c.layer).isClearableLayer(), c.clearable);
    }
}

// A request of the class made by name, as scripts and the message gateway make them.
std::unique_ptr<SERI::IComplexType> makeByName(const char* name)
{
    std::unique_ptr<SERI::IComplexType> object = MSGI::IMsgFactory::IMsgFactoryNotPooled::getInstance()->create(name);
    EXPECT_NE(object, nullptr) << name;
    // EXPECT_NE records a null but goes on, so this check keeps it from being dereferenced; the
    // caller's ASSERT_NE then ends the test.
    if (object != nullptr) {
        EXPECT_STREQ(object->getName(), name);
        EXPECT_STREQ(dynamic_cast<MSGI::IMessage*>(object.get())->getChannel()->getName(), name);
    }
    return object;
}

TEST(ParameterSettingsMessageClasses, AreMadeByNameAndCarryTheirAttributeThroughEveryStreamForm)
{
    // makeByName finds a class by its name alone, so the three are registered before the first
    // object is asked for.
    CMsgPARSaveParameterSettings::registerClass();
    CMsgPARClearParameterLayer::registerClass();
    CMsgPARResetParameterToFactory::registerClass();

    for (paritest::Form form : paritest::kAllForms) {
        SCOPED_TRACE(paritest::formName(form));
        // The object written holds 2, while the one read into is made by name and is never handed
        // that value here.
        CMsgPARClearParameterLayer clear(2);
        std::unique_ptr<SERI::IComplexType> clearRead = makeByName("CMsgPARClearParameterLayer");
        ASSERT_NE(clearRead, nullptr);
        EXPECT_EQ(paritest::read(form, paritest::write(form, clear), *clearRead), SERI::kStreamGood);
        EXPECT_EQ(dynamic_cast<CMsgPARClearParameterLayer&>(*clearRead).getLayer(), 2);

        // A negative scope shows that the sign survives in the binary form as well as in the text
        // forms.
        CMsgPARResetParameterToFactory reset(-16);
        std::unique_ptr<SERI::IComplexType> resetRead = makeByName("CMsgPARResetParameterToFactory");
        ASSERT_NE(resetRead, nullptr);
        EXPECT_EQ(paritest::read(form, paritest::write(form, reset), *resetRead), SERI::kStreamGood);
        EXPECT_EQ(dynamic_cast<CMsgPARResetParameterToFactory&>(*resetRead).getAppScope(), -16);

        // This request has no attribute to compare, so the status of the read is the whole check.
        CMsgPARSaveParameterSettings save;
        std::unique_ptr<SERI::IComplexType> saveRead = makeByName("CMsgPARSaveParameterSettings");
        ASSERT_NE(saveRead, nullptr);
        EXPECT_EQ(paritest::read(form, paritest::write(form, save), *saveRead), SERI::kStreamGood);
    }
}

TEST(ParameterSettingsMessageClasses, ABodyWithoutTheMandatoryAttributeIsAFailedReadNotAStop)
{
    // The body of a save request has no attribute at all.
    CMsgPARSaveParameterSettings save;
    // The body is altered by replacing the class name as text, so only text forms are used.
    for (paritest::Form form : {paritest::Form::nameValue, paritest::Form::xmlenv}) {
        SCOPED_TRACE(paritest::formName(form));
        std::string body = paritest::write(form, save);
        const std::string from = "CMsgPARSaveParameterSettings";
        for (const char* name : {"CMsgPARClearParameterLayer", "CMsgPARResetParameterToFactory"}) {
            SCOPED_TRACE(name);
            std::string text = body;
            // Every occurrence is renamed, so the text stays consistent where it names the class
            // more than once. Neither new name contains the old one, so resuming one character
            // further on cannot match the replacement again.
            for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + 1)) {
                text.replace(at, from.size(), name);
            }
            CMsgPARClearParameterLayer clear;
            CMsgPARResetParameterToFactory reset;
            // Comparing with a std::string compares the characters, not the pointers; the casts
            // give both branches the one type that the conditional needs.
            SERI::IComplexType& target = name == std::string("CMsgPARClearParameterLayer")
                                             ? static_cast<SERI::IComplexType&>(clear)
                                             : static_cast<SERI::IComplexType&>(reset);
            EXPECT_NE(paritest::read(form, text, target), SERI::kStreamGood) << text;
        }
    }
}

TEST_F(ParameterSettingsMessages, NinthSaveRequestBeforeAnyIsDeliveredComesFromTheHeapWithThePoolsEmptyReport)
{
    release();
    auto receiver = makeOn<SettingsReceiver>(receiverThread);
    MMU::CUntypedMemPool& pool = CMsgPARSaveParameterSettings::getPool();
    // The receivers' thread is held, so that all nine wait in its queue.
    std::latch held(1);
    std::latch go(1);
    // This is posted without waiting for its end, because it ends only after go is counted down
    // further below; waiting here would block the test for good.
    post(receiverThread, [&] {
        held.count_down();
        go.wait();
    });
    // Sending starts only once the receivers' thread is known to be blocked; otherwise an early
    // request could be delivered and its block reused, and the pool might never run empty.
    held.wait();
    std::string text;
    onWorker([&] {
        kvdtest::TraceCapture trace(kvdtest::TraceController::console);
        CMsgPARSaveParameterSettings::CMsgPARSaveParameterSettingsSender sender;
        for (int i = 0; i < 9; ++i) sender.send();
        // The text is copied out while the capture still exists, as it ends with this function.
        text = trace.text();
    });
    // Nine requests are waiting but the count is 8, so the ninth is not one of the pool's blocks.
    EXPECT_EQ(pool.getUsedCount(), 8u) << "none delivered yet, so none has gone back";
    EXPECT_NE(text.find("memory pool 'CMsgPARSaveParameterSettings' empty!"), std::string::npos) << text;

    // This has to come before the drain, whose empty function queues behind the held one and would
    // otherwise never run.
    go.count_down();
    drainReceivers();
    EXPECT_EQ(receiver->log(), std::vector<std::string>(9, "save"));
    EXPECT_EQ(pool.getUsedCount(), 0u) << "every pool block went back, the heap one to the heap";
}

class SewingProgramsScope : public PARI::IAppScope {
public:
    // The base part is complete before m_scope is initialised, so getDefaultScope() may be called
    // here.
    SewingProgramsScope() : m_scope(getDefaultScope()) {}
    void setScope(std::int32_t mask) override { m_scope = mask; }
    std::int32_t scope() const { return m_scope; }

private:
    std::int32_t m_scope;
};

TEST(AppScope, StartsFromTheDefaultScopeTwelveAndKeepsWhatItIsGiven)
{
    SewingProgramsScope scope;
    EXPECT_EQ(scope.scope(), 12);
    // As a mask, 12 is 8 + 4, so 4 keeps one of the two default bits; the default itself stays 12.
    scope.setScope(4);
    EXPECT_EQ(scope.scope(), 4);
    EXPECT_EQ(scope.getDefaultScope(), 12);
    PARI::IAppScope plain;
    plain.setScope(16); // keeps nothing
    EXPECT_EQ(plain.getDefaultScope(), 12);
}

} // namespace
