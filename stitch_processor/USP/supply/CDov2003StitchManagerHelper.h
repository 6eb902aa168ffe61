#pragma once
// The delay timer of the stitch manager's elongation: a one-shot message timer that each request
// restarts with the full delay (100 ms unless the user callback sets another), and whose expiry
// has the stitch manager apply the elongation once. One instance, made by the first request on
// the thread that runs the stitch manager (the sewing controller's), where its expiry arrives;
// destroyed by the stitch manager's destructor.
#include "messaging/MSGI/CMsgTimer.h"

#include <cstdint>

namespace USP {

class CDov2003StitchManager;

class CDov2003StitchManagerHelper : public MSGI::CMsgTimer::CMsgTimerReceiver {
public:
    // Makes the timer on the first call; the calling thread must be a framework thread.
    static CDov2003StitchManagerHelper* getInstance();
    // Deletes the timer (stopping it) and forgets it; nothing when none was made.
    static void destroyInstance();

    ~CDov2003StitchManagerHelper() override;

    // Remembers the stitch manager and restarts the timer with the delay it allows; a null
    // manager is ignored.
    void schedule(CDov2003StitchManager* stitchManager);
    // Stops the timer; the stitch manager applies the elongation.
    void onTimeout(MSGI::CMsgTimer* message) override;

    static constexpr std::int32_t kDefaultDelayMs = 100;

private:
    CDov2003StitchManagerHelper() = default;

    CDov2003StitchManager* m_stitchManager = nullptr;
};

} // namespace USP
