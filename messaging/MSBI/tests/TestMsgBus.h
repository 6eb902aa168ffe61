#pragma once
// A message bus for tests that is its own manager: it keeps the handlers subscribed to it and hands
// every message sent to each of them that accepts it, on the sending thread, after showing it to
// observe(), which a test's bus overrides to keep what it looks for. Asked to, it answers each
// subscription and unsubscription at once, on the subscribing thread, as the machine's bus does.
#include "framework/SYMI/testsupport/CTestSubSystemMGR.h"
#include "messaging/MSBI/IMsg.h"
#include "messaging/MSBI/IMsgBus.h"
#include "messaging/MSBI/IMsgBusMGR.h"
#include "messaging/MSBI/IMsgHandler.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

namespace msbtest {

class TestMsgBus : public MSBI::IMsgBus, public SYMI::CTestSubSystemMGR<MSBI::IMsgBusMGR> {
public:
    TestMsgBus() : CTestSubSystemMGR("MSB") {}
    MSBI::IMsgBus* getMsgBus() const override { return const_cast<TestMsgBus*>(this); }

    void sendMsg(const MSBI::IMsg* message) override
    {
        message->addRef();
        observe(*message);
        std::vector<MSBI::IMsgHandler*> handlers;
        {
            std::lock_guard lock(m_mutex);
            handlers = m_handlers;
        }
        for (MSBI::IMsgHandler* handler : handlers) {
            if (handler->accepts(*message)) {
                handler->dispatchMsg(*message);
            }
        }
        message->release();
    }
    void subscribeMsgHandler(MSBI::IMsgHandler* handler, std::int32_t priority) override
    {
        {
            std::lock_guard lock(m_mutex);
            m_handlers.push_back(handler);
            lastPriority = priority;
        }
        if (answersSubscriptions) {
            handler->onMsgHandlerSubscribed(true);
        }
    }
    void unsubscribeMsgHandler(MSBI::IMsgHandler* handler) override
    {
        ++unsubscriptions;
        {
            std::lock_guard lock(m_mutex);
            m_handlers.erase(std::remove(m_handlers.begin(), m_handlers.end(), handler), m_handlers.end());
        }
        if (answersSubscriptions) {
            handler->onMsgHandlerUnsubscribed(unsubscribeAnswer.load());
        }
    }
    std::size_t subscribers()
    {
        std::lock_guard lock(m_mutex);
        return m_handlers.size();
    }

    std::atomic<int> unsubscriptions{0};
    std::atomic<std::int32_t> lastPriority{-1};
    // Off: subscriptions are kept without an answer.
    std::atomic<bool> answersSubscriptions{false};
    // The answer to an unsubscription while subscriptions are answered.
    std::atomic<bool> unsubscribeAnswer{true};

protected:
    // Sees every message before the handlers get it, on the sending thread.
    virtual void observe(const MSBI::IMsg&) {}

private:
    std::mutex m_mutex;
    std::vector<MSBI::IMsgHandler*> m_handlers;
};

} // namespace msbtest
