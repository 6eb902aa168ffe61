#pragma once
// The base of the UI thing tree's objects that have behaviour: a statechart on the UI thread that
// takes its life-cycle steps as events. initialize, deInitialize, start and terminate only post
// an event to the object itself; each initialise or de-initialise step gets a confirmation token
// of its own chained to the caller's, and the object moves through uninitialized, initializing,
// ready (initialized, then started) and uninitializing as the steps complete:
//
//   uninitialized  --evUICIInitialize / onInitialize-->       initializing
//   uninitialized  --evUICITerminate / terminateThings-->     (final: the reactive ends)
//   initializing   --evUICIConfirmDone-->                     ready (initialized)
//   initializing   --evUICIConfirmFailed-->                   uninitialized
//   ready          --evUICIDeInitialize / onDeInitialize-->   uninitializing
//   initialized    --evUICIStart / startThings-->             started
//   uninitializing --evUICIConfirmDone-->                     uninitialized
//
// Any other event is discarded; a discarded step event drops its handle, which confirms the
// requester at once. A refused post is a fatal error.
// The object is owned by whoever made it: reaching the final state does not delete it. It must be
// terminated by its parent (its children container emptied) before it is destroyed.
// Thread: the statechart, onInitialize, onDeInitialize, startThings and terminateThings run on the
// thread given to startOnThread (the UI thread). initialize, deInitialize, start and terminate may
// be called on any thread. onUIConfirmDone and onUIConfirmFailed run on the thread that drops the
// token's last handle or fails it.
#include "framework/statecharts/FwReactive.h"
#include "ui/UICI/IUIBehavior.h"
#include "ui/UICI/IUIConfirmationCB.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>

class FwState;

namespace FWK {
class CRootState;
} // namespace FWK

namespace UICI {

class CUIReactiveOrState;

class IUIReactive : public FwReactive, public IUIBehavior, public IUIConfirmationCB {
public:
    // The kind of the last step requested, until the object's own token reports.
    static constexpr std::int32_t kNoRequest = 0;
    static constexpr std::int32_t kInitializeRequest = 1;
    static constexpr std::int32_t kDeInitializeRequest = 2;

    // The states by their place in the tree: root, top (an or-state), its substates
    // uninitialized (default), initializing, ready (an or-state: initialized (default),
    // started), uninitializing, and the final state.
    enum EState { kRoot, kTop, kUninitialized, kInitializing, kReady, kInitialized, kStarted, kUninitializing, kFinal };
    static constexpr std::size_t kStateCount = 9;

    // The state objects of one statechart, made by a constructor with new (framework memory) and
    // handed to replaceStates, which takes them over. Each is built with its parent in the tree
    // above and with root as its component.
    struct StateSet {
        FWK::CRootState* root;
        CUIReactiveOrState* top;
        FwState* uninitialized;
        FwState* initializing;
        CUIReactiveOrState* ready;
        FwState* initialized;
        FwState* started;
        FwState* uninitializing;
        FwState* final;
    };

    // Bound to the thread, not as its active object; a null thread means the framework's main
    // thread until startOnThread names the real one.
    explicit IUIReactive(FwThread* thread);
    ~IUIReactive() override;

    // ---- the thing tree ----
    // True; the children are not created here (derived classes create theirs).
    bool create() override;
    // Chains a token of its own (callback: this object) to the handle and posts
    // evUICIInitialize with it.
    void initialize(CUIConfirmationTokenHandle handle) override;
    // Chains a token of its own to the handle and posts evUICIDeInitialize with it.
    void deInitialize(CUIConfirmationTokenHandle handle) override;
    // The children's result.
    bool resolveRelations() override;
    // Posts evUICITerminate.
    void terminate() override;
    // Binds the statechart to the thread and starts it; only then binds and starts the child
    // behaviours. True when both succeeded.
    bool startOnThread(FwThread* thread) override;
    // Posts evUICIStart.
    void start() override;

    // ---- the object's own token ----
    // Each traces itself (Info on "UICI"), posts evUICIConfirmDone or evUICIConfirmFailed to the
    // object, then clears the request.
    void onUIConfirmDone() override;
    void onUIConfirmFailed() override;

    // ---- the steps, on the object's thread ----
    // The class's own work for the step; it passes copies of the handle on and drops its own.
    virtual void onDeInitialize(CUIConfirmationTokenHandle handle) = 0;
    virtual void onInitialize(CUIConfirmationTokenHandle handle) = 0;
    // Start and terminate the children container.
    virtual void startThings();
    virtual void terminateThings();

    bool startBehavior() override;

    std::int32_t getRequest() const { return m_request.load(std::memory_order_relaxed); }

    // ---- for the states ----
    FwState* getState(EState state) const { return m_states[state].get(); }
    // Leaves the active states up to the common ancestor and enters the state (a composite one
    // by its default).
    void changeToState(EState state);
    // Whether the state is in the active configuration. The object's thread, or after it has
    // settled (tests).
    bool isInState(EState state) const;

protected:
    // Deletes the states held and takes over the new ones, setting the defaults of root, top and
    // ready. Only in a constructor, before the statechart is started.
    void replaceStates(const StateSet& states);

    void setRequest(std::int32_t request) { m_request.store(request, std::memory_order_relaxed); }

private:
    // Posts the event; a refused post is a fatal error at the line given.
    void post(FwEvent* event, std::int32_t line);

    std::atomic<std::int32_t> m_request{kNoRequest};
    std::array<std::unique_ptr<FwState>, kStateCount> m_states;
};

} // namespace UICI
