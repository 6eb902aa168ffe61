/*
 * Records bus traffic for a test: each dispatched message is referenced, described as text and
 * stored under one mutex, so that delivery and reading may happen on different threads. The
 * readers return copies of two lists whose indices match. The references are given back only when
 * the recorder is destroyed.
 */
#pragma once
// For the tests of the UI utilities' bus actions: a bus handler that notes every message the test
// bus hands it as "<id>" or "<id>:<sub-mode or layer, value>" and keeps each one, so that the
// messages of a test are told apart by address.
#include "messaging/MSBI/CMsgEnterProductionTestMode.h"
#include "messaging/MSBI/CMsgEnterServiceMode.h"
#include "messaging/MSBI/CMsgEnterSetupMode.h"
#include "messaging/MSBI/CMsgEnterStitchRegulatorMode.h"
#include "messaging/MSBI/CMsgSewResetStitchSettings.h"
#include "messaging/MSBI/IMsg.h"
#include "messaging/MSBI/IMsgHandler.h"

#include <mutex>
#include <string>
#include <vector>

namespace uicutiltest {

class BusRecorder : public MSBI::IMsgHandler {
public:
    ~BusRecorder() override
    {
        // Gives back the one reference taken for each message. No lock is taken, so dispatching
        // must have ended by now.
        for (const MSBI::IMsg* message : m_kept) {
            message->release();
        }
    }
    void dispatchMsg(const MSBI::IMsg& message) override
    {
        // Keeps the message alive after the dispatch. Were it freed, a later message could get the
        // same address and the two would look like one.
        message.addRef();
        std::lock_guard lock(m_mutex);
        m_kept.push_back(&message);
        m_heard.push_back(describe(message));
    }
    const char* getHandlerName() const override { return "BusRecorder"; }
    bool accepts(const MSBI::IMsg&) const override { return true; }
    bool acceptsId(std::int32_t) const override { return true; }
    // Ignored: every id stays accepted.
    void setAccepted(std::int32_t, bool) override {}

    std::vector<std::string> heard()
    {
        std::lock_guard lock(m_mutex);
        return m_heard;
    }
    // The pointers carry no reference of their own and are valid only as long as the recorder.
    std::vector<const MSBI::IMsg*> kept()
    {
        std::lock_guard lock(m_mutex);
        return m_kept;
    }

private:
    static std::string describe(const MSBI::IMsg& message)
    {
        // At most one branch adds to the id: layer 2 with value 7 ends in ":2,7", and other
        // messages stay a bare id.
        std::string text = std::to_string(message.getId());
        if (const auto* service = dynamic_cast<const MSBI::CMsgEnterServiceMode*>(&message)) {
            text += ":" + std::to_string(service->getSubMode());
        } else if (const auto* setup = dynamic_cast<const MSBI::CMsgEnterSetupMode*>(&message)) {
            text += ":" + std::to_string(setup->getSubMode());
        } else if (const auto* test = dynamic_cast<const MSBI::CMsgEnterProductionTestMode*>(&message)) {
            text += ":" + std::to_string(test->getSubMode());
        } else if (const auto* regulator = dynamic_cast<const MSBI::CMsgEnterStitchRegulatorMode*>(&message)) {
            text += ":" + std::to_string(regulator->getSubMode());
        } else if (const auto* reset = dynamic_cast<const MSBI::CMsgSewResetStitchSettings*>(&message)) {
            text += ":" + std::to_string(reset->getLayer()) + "," + std::to_string(reset->getValue());
        }
        return text;
    }

    std::mutex m_mutex;
    std::vector<std::string> m_heard;
    std::vector<const MSBI::IMsg*> m_kept;
};

} // namespace uicutiltest
