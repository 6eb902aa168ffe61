#pragma once
// A listener of the medium-exchange manager: told when the exchangeable medium comes or goes.
// Registered with IEmfMGR::registerMediumNotification and withdrawn before it ends. This system
// has no manager, so no listener is ever told anything.
// Thread: the manager's.
namespace EMFI {

class IMediumNotificationCB {
public:
    virtual ~IMediumNotificationCB() = default;

    virtual void onMediumInserted() {}
    virtual void onMediumRemoved() {}

protected:
    IMediumNotificationCB() = default;
    IMediumNotificationCB(const IMediumNotificationCB&) = default;
    IMediumNotificationCB& operator=(const IMediumNotificationCB&) = default;
};

} // namespace EMFI
