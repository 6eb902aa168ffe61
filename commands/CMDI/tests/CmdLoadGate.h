#pragma once
// A script command for tests of the loading: its initialisation, which runs while the script
// loads, notes its name, and with "Hold" 1 it waits there until the test opens the gate, so that
// the test can act on another thread while the loading is under way. Its action succeeds.
#include "commands/CMDI/core/ICmd.h"
#include "commands/CMDI/core/ICmdFactory.h"
#include "platform/testsupport/WaitUntil.h"
#include "serialisation/SERI/AddSimple.h"
#include "serialisation/SERI/ISerContext.h"

#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

namespace cmditest {

class CCmdLoadGate : public CMDI::ICmd {
public:
    static constexpr const char* kClassName = "CCmdLoadGate";

    static void registerClass()
    {
        CMDI::ICmdFactory::getInstance()->registerCreator(kClassName, &CMDI::cmdCreatorOf<CCmdLoadGate>);
        std::lock_guard lock(s_mutex);
        s_inits.clear();
        s_held = false;
        s_open = false;
    }
    // The element of a script that makes one.
    static std::string element(const std::string& name, bool hold = false)
    {
        return std::string("<Element TYPE=\"") + kClassName + "\"><Name>\"" + name + "\"</Name><Hold>" +
               (hold ? "1" : "0") + "</Hold></Element>";
    }

    // Waits until a gate holds a loading; false when none did within the bound.
    static bool waitUntilHeld()
    {
        std::unique_lock lock(s_mutex);
        return s_changed.wait_for(lock, kvdtest::kWaitBound, [] { return s_held; });
    }
    // Lets every gate pass, now and later.
    static void open()
    {
        std::lock_guard lock(s_mutex);
        s_open = true;
        s_changed.notify_all();
    }
    // The names of the gates initialised so far, in order.
    static std::vector<std::string> inits()
    {
        std::lock_guard lock(s_mutex);
        return s_inits;
    }

    const char* getName() const override { return kClassName; }
    void serialize(SERI::ISerContext& context) override
    {
        SERI::addSimple(context, "Name", m_name);
        SERI::addSimple(context, "Hold", m_hold);
    }

protected:
    void onInit() override
    {
        std::unique_lock lock(s_mutex);
        s_inits.push_back(m_name);
        if (!m_hold) {
            return;
        }
        s_held = true;
        s_changed.notify_all();
        s_changed.wait_for(lock, kvdtest::kWaitBound, [] { return s_open; });
    }
    void doExecute() override { notifySuccessful(); }

private:
    std::string m_name;
    bool m_hold = false;

    static inline std::mutex s_mutex;
    static inline std::condition_variable s_changed;
    static inline std::vector<std::string> s_inits;
    static inline bool s_held = false;
    static inline bool s_open = false;
};

} // namespace cmditest
