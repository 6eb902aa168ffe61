#pragma once
// The base of statecharts whose state the PC monitor and the UI can read: it writes the id of the
// OS thread that runs the statechart, its name and the class of the top-level state it is in. It
// is listed with the observables administrator while it lives. FwReactive is a virtual base: the
// most derived class constructs it. Thread: the statechart's own; the monitor reads the thread
// id, the name and the started flag from its thread, so they are atomic.
#include "framework/statecharts/FwReactive.h"
#include "messaging/TCSI/IObservable.h"

#include <atomic>
#include <cstdint>
#include <string>

namespace TCSI {

class CObservableReactive : public IObservable, public virtual FwReactive {
public:
    // Without a name the statechart is named by its run-time class once it gets its thread.
    CObservableReactive();
    // The name is not copied: it must outlive the object.
    explicit CObservableReactive(const char* name);
    ~CObservableReactive() override;

    // The FwReactive behaviour, then the thread's OS id is kept, and without a name the run-time
    // class name becomes the name.
    void setThread(FwThread* thread, bool active) override;
    // Marks the statechart started, then the FwReactive behaviour.
    bool startBehavior() override;

    // Nothing without a root state; else the thread id (writeULong), the name (writeCString) and
    // the run-time class name of the root's active sub-state (writeCString), or "not started"
    // before the start or while the root has no sub-state.
    void writeState(BTI::ITypedWriter& writer) override;

private:
    std::atomic<bool> m_started{false};
    std::atomic<const char*> m_name;
    std::atomic<std::uint32_t> m_threadId{0};
    // Holds the run-time class name once it is the name; set once, before m_name points to it.
    std::string m_className;
};

} // namespace TCSI
