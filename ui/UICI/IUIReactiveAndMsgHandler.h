#pragma once
// A reactive UI object that is also a handler of the numeric message bus: from the completion of
// an initialisation until the completion of the next de-initialisation it is subscribed at the
// bus, and every bus message it receives is posted to itself and dispatched to its handler
// operations on its own thread while it is ready (initialized or started). A message that arrives
// in another state is released undispatched. It accepts no message number itself: a derived class
// marks the ones it handles (setAccepted) in its onInitialize and overrides their operations; it
// also names its handler (getHandlerName).
// Thread: as IUIReactive; the bus calls dispatchMsg on its own thread, which only posts.
#include "messaging/MSBI/CMsgHandler.h"
#include "ui/UICI/IUIReactive.h"

#include <cstdint>

class FwComponentState;

namespace UICI {

class IUIReactiveAndMsgHandler : public IUIReactive, public MSBI::CMsgHandler {
public:
    // The priority under which the handler subscribes at the bus.
    static constexpr std::int32_t kBusPriority = 1;

    explicit IUIReactiveAndMsgHandler(FwThread* thread);
    // A handler still subscribed is unsubscribed (with the bus handler's warning).
    ~IUIReactiveAndMsgHandler() override;

    // False when there is no message-bus manager or it has no bus; otherwise the children's
    // result.
    bool resolveRelations() override;
    // Subscribes at the bus when an initialisation has completed, else unsubscribes; then as
    // IUIReactive.
    void onUIConfirmDone() override;

    // The bus's delivery: takes a reference on the message and posts evUICIDispatchMsg with it.
    // A refused post is a fatal error.
    void dispatchMsg(const MSBI::IMsg& message) override;

protected:
    // The makers of the states that derived classes replace (UIApp, ready, initialized, started);
    // each makes its state with new, with the given parent and root. A null maker stands for the
    // state of this class.
    struct StateMakers {
        CUIReactiveOrState* (*top)(IUIReactiveAndMsgHandler& owner, FwComponentState* root) = nullptr;
        CUIReactiveOrState* (*ready)(IUIReactiveAndMsgHandler& owner, FwState* top) = nullptr;
        FwState* (*initialized)(IUIReactiveAndMsgHandler& owner, FwState* ready, FwComponentState* root) = nullptr;
        FwState* (*started)(IUIReactiveAndMsgHandler& owner, FwState* ready, FwComponentState* root) = nullptr;
    };
    // A new tree of this class's states with the makers' replacements, for replaceStates:
    //   replaceStates(makeHandlerStates({nullptr, nullptr, nullptr, &makeMyStarted}));
    StateSet makeHandlerStates(const StateMakers& makers);
};

} // namespace UICI
