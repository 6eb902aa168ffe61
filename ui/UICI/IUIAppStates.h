#pragma once
// The states that the application statecharts replace in the message handler's statechart (see
// IUIMainApp.h and IUISubApp.h). Each takes the events of its own rows and hands every other
// event to the state it derives from.
// Thread: the owner's statechart thread.
#include "ui/UICI/IUIReactiveStates.h"

#include <cstdint>

namespace UICI {

class IUIMainApp;
class IUISubApp;

// evUICIEnterRunMode, evUICIPrepareModeChange and evUICIStartRunMode, in either substate; the
// state does not change.
class IUIMainApp_ready : public IUIReactiveAndMsgHandler_ready {
public:
    IUIMainApp_ready(IUIMainApp& owner, FwState* parent);
    std::int32_t takeEvent(std::int32_t eventId) override;

private:
    IUIMainApp& m_app;
};

// evUICIStart: startThings, to started.
class IUIMainApp_initialized : public IUIReactiveAndMsgHandler_initialized {
public:
    using IUIReactiveAndMsgHandler_initialized::IUIReactiveAndMsgHandler_initialized;
};

// evUICIStart: startThings again; the state does not change.
class IUIMainApp_started : public IUIReactiveAndMsgHandler_started {
public:
    using IUIReactiveAndMsgHandler_started::IUIReactiveAndMsgHandler_started;
    std::int32_t takeEvent(std::int32_t eventId) override;
};

// evUICIEnterSetup and evUICIExitSetup, in every substate.
class IUISubApp_UIApp : public IUIReactiveAndMsgHandler_UIApp {
public:
    IUISubApp_UIApp(IUISubApp& owner, FwState* parent);
    std::int32_t takeEvent(std::int32_t eventId) override;

private:
    IUISubApp& m_app;
};

} // namespace UICI
