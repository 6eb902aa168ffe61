// The string buffer under the value writers: when a notifying append calls the fill callback, and
// that a callback writing through the same buffer is not called again from inside itself.
#include "serialisation/SERI/CStringBuffer.h"

#include "serialisation/SERI/IStringBufferCB.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using SERI::CStringBuffer;

class RecordingCallback : public SERI::IStringBufferCB {
public:
    explicit RecordingCallback(const std::string& target) : m_target(target) {}
    void onBufferFull() override
    {
        seen.push_back(m_target);
        if (buffer != nullptr) {
            buffer->append("!", 1, true);
        }
    }
    std::vector<std::string> seen;
    // When set, the callback itself appends through this buffer.
    CStringBuffer* buffer = nullptr;

private:
    const std::string& m_target;
};

TEST(CStringBuffer, CallsBackOnNotifyingAppendsOnceTheThresholdIsReached)
{
    std::string target;
    RecordingCallback callback(target);
    CStringBuffer buffer(target, &callback, 4);

    buffer.append("abc", 3, true); // below the threshold
    buffer.append("de", 2, false); // no notification asked
    buffer.append("xyz", 0, true); // nothing appended, nothing called
    buffer.append("xyz", -2, true);
    EXPECT_TRUE(callback.seen.empty());
    EXPECT_EQ(buffer.size(), 5);

    buffer.append("f", 1, true);
    buffer.append("g", 1, true);
    EXPECT_EQ(callback.seen, (std::vector<std::string>{"abcdef", "abcdefg"}));
    EXPECT_EQ(target, "abcdefg");
}

TEST(CStringBuffer, WithoutCallbackItOnlyAppends)
{
    std::string target = "x";
    CStringBuffer buffer(target, nullptr, 0);
    buffer.append("yz", 2, true);
    EXPECT_EQ(target, "xyz");
    EXPECT_EQ(buffer.size(), 3);
}

TEST(CStringBuffer, ACallbackThatAppendsThroughTheSameBufferIsNotCalledAgainFromInside)
{
    std::string target;
    RecordingCallback callback(target);
    CStringBuffer buffer(target, &callback, 1);
    callback.buffer = &buffer;

    buffer.append("ab", 2, true);
    EXPECT_EQ(callback.seen, std::vector<std::string>{"ab"});
    EXPECT_EQ(target, "ab!");

    // After the callback has returned, the next notifying append calls it again.
    buffer.append("c", 1, true);
    EXPECT_EQ(callback.seen, (std::vector<std::string>{"ab", "ab!c"}));
    EXPECT_EQ(target, "ab!c!");
}

} // namespace
