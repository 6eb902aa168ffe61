#pragma once
// Watches the position window "USC_Kickback" for an upper-shaft controller: keeps whether the shaft
// was last inside it and tells the controller of each report. Idle (no window) until start, watching
// until stop. Thread: the controller's owner thread, which constructs it.
#include "drives/UMSI/CMsgUMSPositionWindowReached.h"

#include <string>

namespace USC {

class CUpperShaftControl;

class CCheckKickbackPosition : public UMSI::CMsgUMSPositionWindowReached::CMsgUMSPositionWindowReachedReceiver {
public:
    CCheckKickbackPosition() = default;
    ~CCheckKickbackPosition() override;

    // Watches the window for the owner, with no minimum window time.
    void start(CUpperShaftControl* owner);
    // Leaves the window, if one is watched.
    void stop();
    // The InWindow of the last report; false before the first.
    bool isInWindow() const { return m_inWindow; }

    void onMsgUMSPositionWindowReached(UMSI::CMsgUMSPositionWindowReached* message) override;

private:
    bool m_inWindow = false;
    std::string m_windowName;
    CUpperShaftControl* m_owner = nullptr;
};

} // namespace USC
