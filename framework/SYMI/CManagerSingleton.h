#pragma once
// The singleton of a manager interface: the start-up sets it once, which registers the manager with
// the system manager; every fetch reports the dependency to the system manager while it settles the
// order of the subsystems.
#include "messaging/TCSI/assertionFailed.h"

namespace SYMI {

class ISubSystemMGR;

// Implemented by the system manager.
void registerSubSystem(ISubSystemMGR* manager);
void resolveRelation(ISubSystemMGR* manager);

template <class T>
class CManagerSingleton {
public:
    // A null manager or a second one is a fatal error.
    static void setInstance(T* manager)
    {
        TCSI_ASSERT(manager != nullptr);
        TCSI_ASSERT(s_instance == nullptr);
        s_instance = manager;
        registerSubSystem(manager);
    }
    // The manager, or null when none was set.
    static T* getInstance()
    {
        if (s_instance != nullptr) {
            resolveRelation(s_instance);
        }
        return s_instance;
    }
    // The manager without reporting a dependency (for the manager's own use and the tear-down).
    static T* peekInstance() { return s_instance; }
    static void clearInstance() { s_instance = nullptr; }
    // Clears the singleton when it holds this manager: for the manager's destructor, so that a
    // manager never set, or replaced in a test, leaves the installed one alone.
    static void clearInstanceIf(const T* manager)
    {
        if (s_instance == manager) {
            s_instance = nullptr;
        }
    }

private:
    static inline T* s_instance = nullptr;
};

} // namespace SYMI
