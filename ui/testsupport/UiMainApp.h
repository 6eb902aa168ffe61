#pragma once
// The UI's main application as the UI tests stand it in: it lends the knobs through the knob map
// it is given (none by default) or owns (MainAppWith), serves the run modes of its table of
// sub-applications, has no children of its own and, when a note function is set, tells it of the
// calls that a concrete main application answers ("main onInitialize", "main onInitialUserSetup",
// "main onCalibrating").
// Like every main application it is the one of the process while it lives.
// Thread: made, used and deleted on the UI thread (or on the test thread for one never started).
#include "ui/UICI/IUIMainApp.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>

namespace uitest {

class MainApp : public UICI::IUIMainApp {
public:
    explicit MainApp(UICI::IMIEMapAction* knobMap = nullptr) : IUIMainApp(nullptr), m_knobMap(knobMap) {}

    void onInitialize(UICI::CUIConfirmationTokenHandle handle) override
    {
        note("main onInitialize");
        handle.reset();
    }
    UICI::IUISubApp* getSubApp(std::int32_t runMode, std::int32_t) override
    {
        const auto found = subApps.find(runMode);
        return found == subApps.end() ? nullptr : found->second;
    }
    // Without a knob map of its own, the base's answer.
    UICI::IMIEMapAction* getMapAction() override
    {
        return m_knobMap != nullptr ? m_knobMap : IUIMainApp::getMapAction();
    }
    void onInitialUserSetup() override
    {
        note("main onInitialUserSetup");
        IUIMainApp::onInitialUserSetup();
    }
    void onCalibrating() override
    {
        note("main onCalibrating");
        IUIMainApp::onCalibrating();
    }

    // The sub-application of each run mode (any sub-mode); not owned.
    std::map<std::int32_t, UICI::IUISubApp*> subApps;
    // Told of the calls above, when set.
    std::function<void(const std::string&)> notes;

private:
    void note(const std::string& what)
    {
        if (notes) {
            notes(what);
        }
    }

    UICI::IMIEMapAction* m_knobMap;
};

// The main application that owns the knob map it lends: `knobs`, made of the arguments given.
template <typename Knobs>
class MainAppWith : public MainApp {
public:
    template <typename... Arguments>
    explicit MainAppWith(Arguments&&... arguments) : MainApp(&knobs), knobs(std::forward<Arguments>(arguments)...)
    {
    }

    Knobs knobs;
};

} // namespace uitest
