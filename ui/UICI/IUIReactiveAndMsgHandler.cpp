/*
 * Joins the reactive life cycle to the message bus. The end of an initialise or de-initialise step
 * switches the bus subscription, and a delivered message crosses to the object's thread as an
 * event that carries a counted reference. makeHandlerStates builds the state tree and lets a
 * derived class swap in its own states.
 */
#include "ui/UICI/IUIReactiveAndMsgHandler.h"

#include "framework/SYMI/CManagerSingleton.h"
#include "messaging/MSBI/IMsg.h"
#include "messaging/MSBI/IMsgBusMGR.h"
#include "messaging/TCSI/assertionFailed.h"
#include "ui/UICI/CUIThingContainer.h"
#include "ui/UICI/IUIReactiveStates.h"
#include "ui/UICI/UICIEvents.h"

namespace UICI {

IUIReactiveAndMsgHandler::IUIReactiveAndMsgHandler(FwThread* thread) : IUIReactive(nullptr)
{
    setThread(thread, false);
    // Empty makers select this class's own states, which replace the tree built by the IUIReactive
    // constructor. A derived constructor may replace them once more.
    replaceStates(makeHandlerStates({}));
}

IUIReactiveAndMsgHandler::~IUIReactiveAndMsgHandler()
{
    // Off the bus before this part goes: the bus calls dispatchMsg on its own thread.
    leaveBusOnDestruction();
}

IUIReactive::StateSet IUIReactiveAndMsgHandler::makeHandlerStates(const StateMakers& makers)
{
    auto* root = new IUIReactiveAndMsgHandler_ROOT;
    CUIReactiveOrState* top =
        makers.top != nullptr ? makers.top(*this, root) : new IUIReactiveAndMsgHandler_UIApp(*this, root);
    // The order matters: ready needs the finished top as its parent, and initialized and started
    // need ready, whichever maker supplied it.
    CUIReactiveOrState* ready =
        makers.ready != nullptr ? makers.ready(*this, top) : new IUIReactiveAndMsgHandler_ready(*this, top);
    FwState* initialized = makers.initialized != nullptr ? makers.initialized(*this, ready, root)
                                                         : new IUIReactiveAndMsgHandler_initialized(*this, ready, root);
    FwState* started = makers.started != nullptr ? makers.started(*this, ready, root)
                                                 : new IUIReactiveAndMsgHandler_started(*this, ready, root);
    return {root,
            top,
            new IUIReactiveAndMsgHandler_uninitialized(*this, top, root),
            new IUIReactiveAndMsgHandler_initializing(*this, top, root),
            ready,
            initialized,
            started,
            new IUIReactiveAndMsgHandler_uninitializing(*this, top, root),
            new CUIReactiveFinalState(*this, top, root)};
}

bool IUIReactiveAndMsgHandler::resolveRelations()
{
    MSBI::IMsgBusMGR* manager = SYMI::CManagerSingleton<MSBI::IMsgBusMGR>::getInstance();
    if (manager == nullptr || manager->getMsgBus() == nullptr) {
        return false;
    }
    return getThingContainer()->resolveRelations();
}

void IUIReactiveAndMsgHandler::onUIConfirmDone()
{
    // The request must be read before the base call below, which clears it to kNoRequest. Only the
    // done callback is overridden, so a failed step leaves the subscription as it was.
    if (getRequest() == kInitializeRequest) {
        subscribe(kBusPriority);
    } else {
        unsubscribe();
    }
    IUIReactive::onUIConfirmDone();
}

void IUIReactiveAndMsgHandler::dispatchMsg(const MSBI::IMsg& message)
{
    // The event is handled after this call has returned, so the message needs a reference of its
    // own until then. The ready state releases it after dispatching.
    message.addRef();
    if (!send(new evUICIDispatchMsg(&message))) {
        TCSI::assertionFailed(__FILE__, 82);
    }
}

} // namespace UICI
