#pragma once
// For the tests of the UI utilities' models: the reactive fixture (framework, UI thread, test bus)
// with a way to bring a model through create, start and initialisation on the UI thread and back
// out through terminate, and an observer that counts the notifications of a model.
#include "messaging/MSGI/IMsgChannel.h"
#include "ui/UICI/CUIConfirmationToken.h"
#include "ui/UICI/IUIReactive.h"
#include "ui/UICI/tests/UiciReactiveSupport.h"
#include "ui/UIF/models/CUIFModel.h"
#include "ui/UIF/models/CUIFModelCB.h"

#include <gtest/gtest.h>

#include <functional>

namespace uicutiltest {

class CountingObserver : public UIF::CUIFModelCB {
public:
    void modelChanged() override { ++count; }
    int count = 0;
};

class ModelFixture : public uicitest::ReactiveFixture {
protected:
    void SetUp() override
    {
        uicitest::ReactiveFixture::SetUp();
        // Typed messages go out at once, as after the start-up.
        MSGI::IMsgChannel::releaseHeldMessages();
    }
    // Creates, starts and initialises the reactive model; false when a step failed.
    bool bringUp(UICI::IUIReactive& model)
    {
        bool ok = false;
        if (!runOnUi([&] { ok = model.create() && model.startOnThread(ui); }) || !ok) {
            return false;
        }
        uicitest::ConfirmProbe step;
        model.initialize(UICI::CUIConfirmationTokenHandle(new UICI::CUIConfirmationToken(&step)));
        return settle() && step.done.load() == 1;
    }
    // The terminate step; the last reference goes with it, which ends the statechart.
    bool bringDown(UICI::IUIReactive& model)
    {
        return runOnUi([&] { model.terminate(); }) && settle();
    }
    bool onUi(const std::function<void()>& work) { return runOnUi(work); }
};

} // namespace uicutiltest
