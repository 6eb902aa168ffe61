// The machine's messages that the message gateway forwards to a PC, as an end-to-end test collects
// them: the test registers the classes it wants, then receives until a message holds what it waits
// for. Every message received is kept in arrival order, so that a test can check the order of what
// it saw afterwards and print it all when a check fails.
#pragma once

#include "app/tests/RunningProgram.h"
#include "host_link/testsupport/PcLinkClient.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace apptest {

class ForwardedMessages {
public:
    struct Message {
        std::string text;
        std::chrono::steady_clock::time_point arrival;
    };

    explicit ForwardedMessages(pclink::PcLinkClient& pc, std::uint8_t port = kGatewayForwardPort)
        : m_pc(pc), m_port(port)
    {
    }

    // Has the gateway forward the machine's messages of the class.
    ::testing::AssertionResult forward(const char* className)
    {
        if (m_pc.sendText(m_port, std::string("<Register> 1 </Register>\r\n<MessageName> \"") + className +
                                      "\" </MessageName>\r\n")) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << "the forwarding of " << className << " could not be asked";
    }

    // Receives until a message seen holds every text (at once when one seen before does); false when
    // none came within the bound.
    bool until(std::initializer_list<std::string_view> texts,
               std::chrono::milliseconds bound = std::chrono::seconds(60))
    {
        const std::vector<std::string_view> wanted(texts);
        const auto deadline = std::chrono::steady_clock::now() + bound;
        while (first(wanted) < 0) {
            if (std::chrono::steady_clock::now() >= deadline) {
                return false;
            }
            receiveOne(std::chrono::seconds(2));
        }
        return true;
    }
    bool until(std::string_view text, std::chrono::milliseconds bound = std::chrono::seconds(60))
    {
        return until({text}, bound);
    }

    // Receives until a message after the one the last call found holds every text, and gives it;
    // the next call looks only after it. So a test waits for messages in the order the machine
    // sends them. None when no such message came within the bound (the cursor then stays).
    std::optional<std::string> next(std::initializer_list<std::string_view> texts,
                                    std::chrono::milliseconds bound = std::chrono::seconds(60))
    {
        const std::vector<std::string_view> wanted(texts);
        const auto deadline = std::chrono::steady_clock::now() + bound;
        int found = first(wanted, m_cursor);
        while (found < 0) {
            if (std::chrono::steady_clock::now() >= deadline) {
                return std::nullopt;
            }
            receiveOne(std::chrono::seconds(2));
            found = first(wanted, m_cursor);
        }
        m_cursor = static_cast<std::size_t>(found) + 1;
        return m_seen[static_cast<std::size_t>(found)].text;
    }

    // Receives until `count` messages seen hold the text; false when they did not come within the bound.
    bool untilCount(std::string_view text, std::size_t count,
                    std::chrono::milliseconds bound = std::chrono::seconds(60))
    {
        const auto deadline = std::chrono::steady_clock::now() + bound;
        while (holding(text) < count && std::chrono::steady_clock::now() < deadline) {
            receiveFor(std::chrono::milliseconds(500));
        }
        return holding(text) >= count;
    }

    // Keeps what arrives within the wait.
    void receiveFor(std::chrono::milliseconds wait)
    {
        const auto deadline = std::chrono::steady_clock::now() + wait;
        for (auto now = std::chrono::steady_clock::now(); now < deadline; now = std::chrono::steady_clock::now()) {
            receiveOne(std::max(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now),
                                std::chrono::milliseconds(1)));
        }
    }

    // The index of the first message seen that holds every text, or -1.
    int first(std::initializer_list<std::string_view> texts) const
    {
        return first(std::vector<std::string_view>(texts));
    }

    // How many messages seen from the index on hold the text.
    std::size_t holding(std::string_view text, std::size_t from = 0) const
    {
        std::size_t count = 0;
        for (std::size_t i = from; i < m_seen.size(); ++i) {
            count += m_seen[i].text.find(text) != std::string::npos ? 1 : 0;
        }
        return count;
    }

    const std::vector<Message>& seen() const { return m_seen; }
    // Forgets what was seen: the next waits and searches look at what comes after.
    void clear()
    {
        m_seen.clear();
        m_cursor = 0;
    }
    const std::string& text(int index) const { return m_seen.at(static_cast<std::size_t>(index)).text; }

    // Everything seen, a message a line, for a failed check's message.
    std::string all() const
    {
        std::string lines;
        for (const Message& message : m_seen) {
            lines += message.text + "\n";
        }
        return lines;
    }

private:
    void receiveOne(std::chrono::milliseconds wait)
    {
        const std::optional<std::string> forwarded = m_pc.receiveText(m_port, wait);
        if (forwarded.has_value()) {
            m_seen.push_back({*forwarded, std::chrono::steady_clock::now()});
        }
    }
    int first(const std::vector<std::string_view>& texts, std::size_t from = 0) const
    {
        for (std::size_t i = from; i < m_seen.size(); ++i) {
            if (std::all_of(texts.begin(), texts.end(),
                            [&](std::string_view text) { return m_seen[i].text.find(text) != std::string::npos; })) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }

    pclink::PcLinkClient& m_pc;
    std::uint8_t m_port;
    std::vector<Message> m_seen;
    std::size_t m_cursor = 0; // where next() looks from
};

} // namespace apptest
