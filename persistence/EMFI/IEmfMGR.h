#pragma once
// The medium-exchange manager: it would watch an exchangeable medium, tell registered listeners
// about it and test its connection. This system contains no implementation: nothing registers a
// manager, getInstance answers null, and every user checks for that and skips the call.
// Thread: any; the instance is set once by a start-up before its users run.
#include "messaging/TCSI/assertionFailed.h"

#include <atomic>

namespace EMFI {

class IMediumNotificationCB;

class IEmfMGR {
public:
    // The exchangeable medium as the manager hands it out.
    class IMedium {
    public:
        virtual ~IMedium() = default;
        // Tests the medium's connection; true when the loop-back answered.
        virtual bool checkLoopBack() = 0;
    };

    virtual ~IEmfMGR() = default;

    // The medium, owned by the manager; null when there is none.
    virtual IMedium* getMedium() = 0;
    // The listener is borrowed until it is unregistered.
    virtual void registerMediumNotification(IMediumNotificationCB* listener) = 0;
    virtual void unregisterMediumNotification(IMediumNotificationCB* listener) = 0;

    // Borrows the manager for the process's life; a null manager or a second one is a fatal error.
    static void setInstance(IEmfMGR* manager)
    {
        TCSI_ASSERT(manager != nullptr);
        IEmfMGR* none = nullptr;
        const bool first = s_instance.compare_exchange_strong(none, manager);
        TCSI_ASSERT(first);
    }
    // The registered manager, or null (always null in this system).
    static IEmfMGR* getInstance() { return s_instance.load(); }

protected:
    IEmfMGR() = default;
    IEmfMGR(const IEmfMGR&) = delete;
    IEmfMGR& operator=(const IEmfMGR&) = delete;

private:
    static inline std::atomic<IEmfMGR*> s_instance{nullptr};
};

} // namespace EMFI
