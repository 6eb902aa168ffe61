#pragma once
// The listener of a main-shaft position notification: told with the notification's own id when
// the window it watches is reached. Thread: the stitch regulator's.
#include <cstdint>

namespace ASL {

class IPositionNotificationCB {
public:
    virtual ~IPositionNotificationCB() = default;

    virtual void onPositionReached(std::int16_t notificationId) = 0;

protected:
    IPositionNotificationCB() = default;
    IPositionNotificationCB(const IPositionNotificationCB&) = default;
    IPositionNotificationCB& operator=(const IPositionNotificationCB&) = default;
};

} // namespace ASL
