#pragma once
// Support for the tests of the machine controller: a persistence that reads a stored object from
// an XMLENV text, a mode controller whose system-manager side is recorded instead of called, and a
// listener on a thread of its own that records the mode messages and plays the main drive (it
// answers every start block with the State the test sets).
#include "commands/CMDI/tests/CmdiTestSupport.h"
#include "drives/UMSI/CMsgUMSDisableStart.h"
#include "drives/UMSI/CMsgUMSDisableStartResult.h"
#include "machine/MAC/CModeController.h"
#include "machine/MACI/CMsgMACRequestedSystemModeNotSet.h"
#include "machine/MACI/CMsgMACSystemModeChanged.h"
#include "persistence/testsupport/TestPersistence.h"

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

namespace mactest {

// Reads the object from an XMLENV text, as the persistence would from its archive.
class TextPersistence : public platest::PersistenceStub {
public:
    explicit TextPersistence(std::string text) : m_text(std::move(text)) {}
    bool hasClass(const char*) override { return !m_text.empty(); }
    using PersistenceStub::loadObject;
    bool loadObject(SERI::IComplexType& object) override { return platest::readXmlenv(object, m_text); }

private:
    std::string m_text;
};

// The mode controller, with the system manager's side written to a log: "register",
// "change <run>/<sub>", "terminate".
class RecordingModeController : public MAC::CModeController {
public:
    // Not the inherited constructor: the most derived class builds the virtual base FwReactive,
    // and an inherited constructor would build it for the main thread, so that the statechart's
    // own events ran there while the test reads it on the controller's thread.
    explicit RecordingModeController(FwThread* thread) : FwReactive(thread), MAC::CModeController(thread) {}

    std::vector<std::string> calls() const
    {
        std::lock_guard lock(m_mutex);
        return m_calls;
    }
    std::vector<std::string> takeCalls()
    {
        std::lock_guard lock(m_mutex);
        return std::exchange(m_calls, {});
    }

protected:
    void registerAtSystemManager(SYMI::IChangeRunModeCB*) override { record("register"); }
    void askSystemManagerForMode(std::int32_t runMode, std::int32_t subMode, SYMI::IChangeRunModeCB*) override
    {
        record("change " + std::to_string(runMode) + "/" + std::to_string(subMode));
    }
    void askSystemManagerToTerminate() override { record("terminate"); }

private:
    void record(const std::string& call)
    {
        std::lock_guard lock(m_mutex);
        m_calls.push_back(call);
    }
    mutable std::mutex m_mutex;
    std::vector<std::string> m_calls;
};

// Records "changed <run>/<sub>", "notSet <run>/<sub>" and "block"/"release" in arrival order.
// With a drive, it answers every block with driveState.
class ModeListener : public MACI::CMsgMACSystemModeChanged::CMsgMACSystemModeChangedReceiver,
                     public MACI::CMsgMACRequestedSystemModeNotSet::CMsgMACRequestedSystemModeNotSetReceiver {
public:
    explicit ModeListener(bool withDrive)
    {
        if (withDrive) {
            m_drive = std::make_unique<Drive>(*this);
        }
    }

    void onMsgMACSystemModeChanged(MACI::CMsgMACSystemModeChanged* message) override
    {
        add("changed " + modeOf(message->getRunMode(), message->getSubMode()));
    }
    void onMsgMACRequestedSystemModeNotSet(MACI::CMsgMACRequestedSystemModeNotSet* message) override
    {
        add("notSet " + modeOf(message->getRunMode(), message->getSubMode()));
    }

    std::vector<std::string> take()
    {
        std::lock_guard lock(m_mutex);
        return std::exchange(m_events, {});
    }

    std::atomic<std::int32_t> driveState{0};

private:
    class Drive : public UMSI::CMsgUMSDisableStart::CMsgUMSDisableStartReceiver {
    public:
        explicit Drive(ModeListener& listener) : m_listener(listener) {}
        void onMsgUMSDisableStart(UMSI::CMsgUMSDisableStart* message) override
        {
            m_listener.add(message->getSet() ? "block" : "release");
            if (message->getSet()) {
                m_result.send(m_listener.driveState.load(), 0);
            }
        }

    private:
        ModeListener& m_listener;
        UMSI::CMsgUMSDisableStartResult::CMsgUMSDisableStartResultSender m_result;
    };

    static std::string modeOf(std::int32_t runMode, std::int32_t subMode)
    {
        return std::to_string(runMode) + "/" + std::to_string(subMode);
    }
    void add(const std::string& event)
    {
        std::lock_guard lock(m_mutex);
        m_events.push_back(event);
    }

    std::unique_ptr<Drive> m_drive;
    std::mutex m_mutex;
    std::vector<std::string> m_events;
};

} // namespace mactest
