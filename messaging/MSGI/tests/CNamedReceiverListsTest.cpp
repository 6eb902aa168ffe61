// Receiver lists per key, as the message classes that deliver by an item id, a window name or a
// key or encoder code keep them: a message reaches the receivers of its key only, a directed one
// the addressed receiver only, and an entry whose last receiver leaves stays or goes as the class
// chose. Run for a name key and a code key.
#include "framework/BTI/CMutexGuard.h"
#include "messaging/MSGI/CMsgXXXYYY.h"
#include "messaging/MSGI/CNamedReceiverLists.h"
#include "messaging/MSGI/IMsgChannel.h"
#include "messaging/MSGI/tests/MsgiTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

namespace {

using MSGI::CMsgXXXYYY;
using MSGI::EmptyLists;
using msgitest::ArgumentReceiver;

// A key of the type made from a number: a name for the name key, the number itself for a code.
template <class Key>
Key keyedListsKey(std::int32_t number)
{
    if constexpr (std::is_same_v<Key, std::string>) {
        return "window " + std::to_string(number);
    } else {
        return static_cast<Key>(number);
    }
}

template <class Key>
class KeyedReceiverLists : public msgitest::Framework {
protected:
    using Lists = MSGI::CNamedReceiverLists<Key>;

    void SetUp() override
    {
        Framework::SetUp();
        sending = makeThread("SND", msgitest::kNormal);
        receiving = makeThread("RCV", msgitest::kNormal);
        ASSERT_TRUE(runOn(sending, [] { MSGI::IMsgChannel::releaseHeldMessages(); }));
    }

    // Hands a new message carrying the argument to the receivers of the key, under the channel's
    // mutex as the channel's send does, and waits until they have handled it; whether any took it.
    bool deliver(Lists& lists, std::int32_t key, std::int32_t argument, MSGI::IMessage::ReceiverKey receiver = 0)
    {
        bool taken = false;
        EXPECT_TRUE(runOn(sending, [&] {
            auto* message = new CMsgXXXYYY(argument);
            message->addRef();
            {
                BTI::CMutexGuard guard(channel().getMutex());
                taken = lists.deliver(message, keyedListsKey<Key>(key), receiver);
            }
            message->release();
        }));
        EXPECT_TRUE(runOn(receiving, [] {}));
        return taken;
    }

    static MSGI::IMsgChannel& channel() { return CMsgXXXYYY::getClassChannel(); }

    FwThread* sending = nullptr;
    FwThread* receiving = nullptr;
    msgitest::Log log;
};

using KeyTypes = ::testing::Types<std::string, std::int32_t>;
// The tests' names end in the key they run with: "NameKey" or "CodeKey".
struct KeyedListsKeyName {
    template <class Key>
    static std::string GetName(int)
    {
        return std::is_same_v<Key, std::string> ? "NameKey" : "CodeKey";
    }
};
TYPED_TEST_SUITE(KeyedReceiverLists, KeyTypes, KeyedListsKeyName);

TYPED_TEST(KeyedReceiverLists, AMessageReachesTheReceiversOfItsKeyOnly)
{
    const auto key = keyedListsKey<TypeParam>;
    auto a = this->template makeOn<ArgumentReceiver>(this->receiving, &this->log, "a");
    auto b = this->template makeOn<ArgumentReceiver>(this->receiving, &this->log, "b");
    auto onlyOnTheChannel = this->template makeOn<ArgumentReceiver>(this->receiving, &this->log, "channel");
    typename TestFixture::Lists lists(TestFixture::channel(), EmptyLists::dropped);
    lists.subscribe(key(1), true, a.get());
    lists.subscribe(key(1), true, b.get());
    lists.subscribe(key(2), true, b.get());
    lists.subscribe(key(2), true, b.get());
    EXPECT_EQ(lists.getCount(key(1)), 2u);
    EXPECT_EQ(lists.getCount(key(2)), 1u) << "subscribed twice, listed once";
    EXPECT_EQ(lists.getEntryCount(), 2u);

    EXPECT_TRUE(this->deliver(lists, 1, 10));
    EXPECT_TRUE(this->deliver(lists, 2, 20));
    EXPECT_FALSE(this->deliver(lists, 3, 30)) << "a key nobody joined reaches nobody";
    EXPECT_EQ(lists.getEntryCount(), 2u) << "and makes no entry";
    EXPECT_TRUE(this->deliver(lists, 1, 11, b->getReceiver())) << "directed to one receiver of the key";
    EXPECT_FALSE(this->deliver(lists, 2, 21, a->getReceiver())) << "directed to a receiver of another key";

    std::vector<std::pair<std::string, std::int64_t>> seen;
    for (const msgitest::Entry& entry : this->log.entries()) seen.emplace_back(entry.receiver, entry.value);
    const std::vector<std::pair<std::string, std::int64_t>> want = {{"a", 10}, {"b", 10}, {"b", 20}, {"b", 11}};
    EXPECT_EQ(seen.size(), want.size());
    for (const auto& one : want) {
        EXPECT_EQ(std::count(seen.begin(), seen.end(), one), 1) << one.first << " " << one.second;
    }
    lists.unsubscribeEverywhere(a.get());
    lists.unsubscribeEverywhere(b.get());
}

TYPED_TEST(KeyedReceiverLists, AKeyWhoseLastReceiverLeavesStaysOrGoesAsTheClassChose)
{
    const auto key = keyedListsKey<TypeParam>;
    auto a = this->template makeOn<ArgumentReceiver>(this->receiving, &this->log, "a");
    auto b = this->template makeOn<ArgumentReceiver>(this->receiving, &this->log, "b");
    struct Case {
        EmptyLists empty;
        std::uint32_t entriesWithB; // once a has left everything and b key 3
        std::uint32_t entriesLeft;  // once b has left too
    };
    const Case cases[] = {{EmptyLists::kept, 3, 3}, {EmptyLists::dropped, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.empty == EmptyLists::kept ? "kept" : "dropped");
        typename TestFixture::Lists lists(TestFixture::channel(), c.empty);
        lists.subscribe(key(1), true, a.get());
        lists.subscribe(key(1), true, b.get());
        lists.subscribe(key(2), true, a.get());
        lists.subscribe(key(3), true, b.get());
        lists.subscribe(key(4), false, a.get());
        EXPECT_EQ(lists.getEntryCount(), 3u) << "leaving a key without an entry makes none";

        lists.subscribe(key(1), false, a.get());
        EXPECT_EQ(lists.getCount(key(1)), 1u);
        EXPECT_EQ(lists.getEntryCount(), 3u) << "a key with a receiver left stays";
        lists.subscribe(key(3), false, b.get());
        lists.unsubscribeEverywhere(a.get());
        EXPECT_EQ(lists.getCount(key(2)), 0u);
        EXPECT_EQ(lists.getEntryCount(), c.entriesWithB);
        EXPECT_FALSE(this->deliver(lists, 2, 20)) << "an empty list reaches nobody, kept or not";

        lists.unsubscribeEverywhere(b.get());
        EXPECT_EQ(lists.getEntryCount(), c.entriesLeft);
        EXPECT_FALSE(this->deliver(lists, 1, 10));
    }
    EXPECT_EQ(this->log.size(), 0u);
}

} // namespace
