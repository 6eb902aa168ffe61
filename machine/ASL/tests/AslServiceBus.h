#pragma once
// The message bus of the stitch regulator's tests: hands every message to the subscribed handlers
// that accept it, on the sending thread, and counts the unsubscriptions. It is its own manager.
#include "messaging/MSBI/IMsg.h"
#include "messaging/MSBI/IMsgBus.h"
#include "messaging/MSBI/IMsgBusMGR.h"
#include "messaging/MSBI/IMsgHandler.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

namespace zrltest {

class ServiceBus : public MSBI::IMsgBus, public MSBI::IMsgBusMGR {
public:
    const char* getName() const override { return "MSB"; }
    std::uint32_t getDefaultPriority() const override { return 20; }
    void doCreateSubSystem() override {}
    bool doResolveRelations() override { return true; }
    bool doReadConfiguration() override { return true; }
    void doInitialize(Token) override {}
    void doTerminate() override {}
    MSBI::IMsgBus* getMsgBus() const override { return const_cast<ServiceBus*>(this); }

    void sendMsg(const MSBI::IMsg* message) override
    {
        message->addRef();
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
    void subscribeMsgHandler(MSBI::IMsgHandler* handler, std::int32_t) override
    {
        std::lock_guard lock(m_mutex);
        m_handlers.push_back(handler);
    }
    void unsubscribeMsgHandler(MSBI::IMsgHandler* handler) override
    {
        ++unsubscriptions;
        std::lock_guard lock(m_mutex);
        m_handlers.erase(std::remove(m_handlers.begin(), m_handlers.end(), handler), m_handlers.end());
    }
    std::atomic<int> unsubscriptions{0};

private:
    std::mutex m_mutex;
    std::vector<MSBI::IMsgHandler*> m_handlers;
};

} // namespace zrltest
