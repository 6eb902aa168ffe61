#pragma once
// For tests: an upper-shaft control that records every call, one line each ("stopAtNeedleTop 0",
// "setMaxSpeed 2147483647", "setStartCondition SWC_SewingMode", "registerStartedCB"), and keeps the
// clients it was given; and a control manager that hands out one such control at a time, as the
// real manager does, recording "create <type>" and "release". The manager is installed once per
// test process (each test runs in its own). Use both on one thread.
#include "drives/USCI/IUpperShaftControl.h"
#include "drives/USCI/IUpperShaftControlCB.h"
#include "drives/USCI/IUpperShaftControlMGR.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace swctest {

class RecordingUpperShaftControl : public USCI::IUpperShaftControl {
public:
    explicit RecordingUpperShaftControl(std::vector<std::string>* calls) : m_calls(calls) {}

    void stopFading() override { note("stopFading"); }
    void disableStart() override { note("disableStart"); }
    void enableStart() override { note("enableStart"); }
    void registerStartedCB(USCI::IUpperShaftControlCB* cb) override
    {
        started = cb;
        note("registerStartedCB");
    }
    void registerStoppedCB(USCI::IUpperShaftControlCB* cb) override
    {
        stopped = cb;
        note("registerStoppedCB");
    }
    void unregisterStartedCB(USCI::IUpperShaftControlCB* cb) override
    {
        if (started == cb) started = nullptr;
        note("unregisterStartedCB");
    }
    void unregisterStoppedCB(USCI::IUpperShaftControlCB* cb) override
    {
        if (stopped == cb) stopped = nullptr;
        note("unregisterStoppedCB");
    }
    void resume() override { note("resume"); }
    void setMaxSpeed(std::uint32_t rpm) override { note("setMaxSpeed " + std::to_string(rpm)); }
    void setRunCondition(const std::string& name) override { note("setRunCondition " + name); }
    void setStartCondition(const std::string& name) override { note("setStartCondition " + name); }
    void startFading() override { note("startFading"); }
    void stopAtNeedleBottom(bool softStop) override { note("stopAtNeedleBottom " + std::to_string(softStop)); }
    void stopAtPreselectedPosition(bool softStop) override
    {
        note("stopAtPreselectedPosition " + std::to_string(softStop));
    }
    void stopAtNeedleTop(bool softStop) override { note("stopAtNeedleTop " + std::to_string(softStop)); }

    USCI::IUpperShaftControlCB* started = nullptr;
    USCI::IUpperShaftControlCB* stopped = nullptr;

private:
    void note(const std::string& line) { m_calls->push_back(line); }
    std::vector<std::string>* m_calls;
};

class RecordingUpperShaftControlMGR : public USCI::IUpperShaftControlMGR {
public:
    // Every call of the manager and of its controls since the last take.
    std::vector<std::string> calls;
    std::unique_ptr<RecordingUpperShaftControl> control;
    FwThread* owner = nullptr;

    USCI::IUpperShaftControl* createControl(std::int32_t controlType, FwThread* ownerThread) override
    {
        calls.push_back("create " + std::to_string(controlType));
        if (control != nullptr) {
            return nullptr;
        }
        control = std::make_unique<RecordingUpperShaftControl>(&calls);
        owner = ownerThread;
        return control.get();
    }
    USCI::IUpperShaftControl* getControl(FwThread* ownerThread) override
    {
        return ownerThread == owner ? control.get() : nullptr;
    }
    bool releaseControl(FwThread* ownerThread) override
    {
        calls.push_back("release");
        if (control == nullptr || ownerThread != owner) {
            return false;
        }
        control.reset();
        owner = nullptr;
        return true;
    }

    std::vector<std::string> take()
    {
        std::vector<std::string> taken;
        taken.swap(calls);
        return taken;
    }

    // Installed at the first call, emptied at each.
    static RecordingUpperShaftControlMGR& install()
    {
        if (USCI::IUpperShaftControlMGR::getInstance() == nullptr) {
            USCI::IUpperShaftControlMGR::setInstance(new RecordingUpperShaftControlMGR);
        }
        auto& manager = *static_cast<RecordingUpperShaftControlMGR*>(USCI::IUpperShaftControlMGR::getInstance());
        manager.control.reset();
        manager.owner = nullptr;
        manager.calls.clear();
        return manager;
    }
};

} // namespace swctest
