// Messages sent from several framework threads at once reach each receiver in the order in which
// each sender sent them, and every one of them arrives exactly once.
#include "framework/MMU/CUntypedMemPool.h"
#include "messaging/MSGI/CMsgXXXYYY.h"
#include "messaging/MSGI/IMsgChannel.h"
#include "messaging/MSGI/tests/MsgiTestSupport.h"

#include <gtest/gtest.h>

#include <map>

using MSGI::CMsgXXXYYY;

namespace {

constexpr int kSenders = 4;
constexpr int kPerSender = 300;
constexpr int kStride = 100000; // argument = sender * kStride + sequence number

// Checks that the values of each sender come in rising order and all of them once.
void expectEachSendersOrder(const std::vector<msgitest::Entry>& entries, const std::string& receiver)
{
    SCOPED_TRACE(receiver);
    std::map<int, int> next;
    int count = 0;
    for (const msgitest::Entry& entry : entries) {
        if (entry.receiver != receiver) continue;
        ++count;
        int senderIndex = static_cast<int>(entry.value / kStride);
        int sequence = static_cast<int>(entry.value % kStride);
        ASSERT_EQ(sequence, next[senderIndex]) << "sender " << senderIndex;
        ++next[senderIndex];
    }
    EXPECT_EQ(count, kSenders * kPerSender);
}

class MessageOrder : public msgitest::Framework {};

TEST_F(MessageOrder, SendsOfSeveralThreadsArriveAtEachReceiverInTheOrderSent)
{
    FwThread* firstReceiving = makeThread("R1", msgitest::kNormal);
    FwThread* secondReceiving = makeThread("R2", msgitest::kLowest);
    std::vector<FwThread*> sendingThreads;
    const char* names[kSenders] = {"S0", "S1", "S2", "S3"};
    for (const char* name : names) sendingThreads.push_back(makeThread(name, msgitest::kAboveNormal));

    msgitest::Log log;
    auto first = makeOn<msgitest::ArgumentReceiver>(firstReceiving, &log, "first");
    auto second = makeOn<msgitest::ArgumentReceiver>(secondReceiving, &log, "second");
    auto synchronous = makeOn<msgitest::ArgumentReceiver>(firstReceiving, &log, "synchronous");
    synchronous->setSynchronous(true);

    // The first sender's first messages are held until the release, which comes in the middle of
    // the other senders' sends.
    CMsgXXXYYY::CMsgXXXYYYSender sender;
    std::promise<void> go;
    std::shared_future<void> start = go.get_future().share();
    for (int s = 0; s < kSenders; ++s) {
        post(sendingThreads[s], [&sender, start, s] {
            start.wait();
            for (int i = 0; i < kPerSender; ++i) {
                sender.send(s * kStride + i);
                if (s == 0 && i == kPerSender / 3) {
                    MSGI::IMsgChannel::releaseHeldMessages();
                }
            }
        });
    }
    go.set_value();
    ASSERT_TRUE(log.waitForCount(3 * kSenders * kPerSender));
    for (FwThread* thread : sendingThreads) ASSERT_TRUE(runOn(thread, [] {}));
    ASSERT_TRUE(runOn(firstReceiving, [] {}));
    ASSERT_TRUE(runOn(secondReceiving, [] {}));

    std::vector<msgitest::Entry> entries = log.entries();
    EXPECT_EQ(entries.size(), static_cast<std::size_t>(3 * kSenders * kPerSender));
    expectEachSendersOrder(entries, "first");
    expectEachSendersOrder(entries, "second");
    expectEachSendersOrder(entries, "synchronous");
    for (const msgitest::Entry& entry : entries) {
        std::uint32_t expected = (entry.receiver == "second" ? secondReceiving : firstReceiving)->getOsThreadId();
        if (entry.receiver != "synchronous") {
            ASSERT_EQ(entry.osThreadId, expected) << entry.receiver;
        }
    }
    EXPECT_EQ(CMsgXXXYYY::getPool().getUsedCount(), 0u);
}

} // namespace
