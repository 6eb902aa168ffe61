#pragma once
// The observables administrator: the lists of the value observables and of the reactive
// observables (statecharts) that the PC monitor and the UI read. It does not own them.
// Thread: any; the administrator's lock guards both lists. One per process, created by the
// start-up (or the first registration) and deleted by its tear-down.
#include "framework/statecharts/FwGuardedObject.h"

#include <vector>

namespace BTI {
class ITypedWriter;
}

namespace TCSI {

class IObservable;

class CObservablesAdmin : public FwGuardedObject {
public:
    // Creates the instance when there is none.
    static void createInstance();
    // The instance, created first when there is none.
    static CObservablesAdmin* getInstance();
    // Deletes the instance; none is a fatal error.
    static void destroyInstance();
    // The instance, or null when there is none. Observables leave through it, so that one that
    // outlives the tear-down (the trace controller) does not make a new administrator.
    static CObservablesAdmin* findInstance();

    // A null observable is a fatal error for all four.
    void addValueObservable(IObservable* observable);
    void addReactiveObservable(IObservable* observable);
    // Removes the first entry equal to it; nothing when it is not listed.
    void removeValueObservable(IObservable* observable);
    void removeReactiveObservable(IObservable* observable);

    // Each observable's state, in the order of registration.
    void writeValueObservables(BTI::ITypedWriter& writer);
    void writeReactiveObservables(BTI::ITypedWriter& writer);
    // Per class of the live-object registry, in its order and under its lock: the class name
    // (writeCString), the live objects (writeUShort) and the highest number so far (writeUShort).
    void writeLiveObjects(BTI::ITypedWriter& writer);

private:
    CObservablesAdmin() = default;
    ~CObservablesAdmin() override = default;

    std::vector<IObservable*> m_values;
    std::vector<IObservable*> m_reactives;
};

} // namespace TCSI
