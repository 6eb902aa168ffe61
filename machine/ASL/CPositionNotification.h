#pragma once
// Watches one main-shaft position window and tells its callback, with its own id, each time the
// shaft enters it. The main statechart makes three, for the phases of a regulated stitch.
// Thread: the stitch regulator's (reports arrive there). Owned by the main statechart.
#include "drives/UMSI/CMsgUMSPositionWindowReached.h"

#include <cstdint>
#include <string>

namespace ASL {

class IPositionNotificationCB;

class CPositionNotification : public UMSI::CMsgUMSPositionWindowReached::CMsgUMSPositionWindowReachedReceiver {
public:
    // A null callback is a fatal error.
    CPositionNotification(std::string windowName, IPositionNotificationCB* callback, std::int16_t id);

    // Always true: nothing to look up.
    bool resolveRelations() const { return true; }
    // Registers for the window with a minimum window time of 0.
    void registerWindow();
    void unregisterWindow();

    void onMsgUMSPositionWindowReached(UMSI::CMsgUMSPositionWindowReached* message) override;

    const std::string& getWindowName() const { return m_windowName; }
    std::int16_t getId() const { return m_id; }

private:
    std::string m_windowName;
    IPositionNotificationCB* m_callback;
    std::int16_t m_id;
};

} // namespace ASL
