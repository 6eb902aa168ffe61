#include "stitch_processor/USP/supply/CDov2003StitchManagerHelper.h"

#include "stitch_processor/USP/supply/CDov2003StitchManager.h"

#include <algorithm>

namespace USP {

namespace {

CDov2003StitchManagerHelper* g_delayTimer = nullptr;

// A message timer runs for less than 65536 ticks of 10 ms; a longer delay is cut to this.
constexpr std::int32_t kLongestDelayMs = 600000;

} // namespace

CDov2003StitchManagerHelper* CDov2003StitchManagerHelper::getInstance()
{
    if (g_delayTimer == nullptr) {
        g_delayTimer = new CDov2003StitchManagerHelper();
    }
    return g_delayTimer;
}

void CDov2003StitchManagerHelper::destroyInstance()
{
    delete g_delayTimer;
    g_delayTimer = nullptr;
}

CDov2003StitchManagerHelper::~CDov2003StitchManagerHelper() = default;

void CDov2003StitchManagerHelper::schedule(CDov2003StitchManager* stitchManager)
{
    if (stitchManager == nullptr) {
        return;
    }
    m_stitchManager = stitchManager;
    stopTimer();
    std::int32_t delay = kDefaultDelayMs;
    m_stitchManager->getElongationDelay(delay);
    delay = std::clamp(delay, 1, kLongestDelayMs);
    startTimeout(static_cast<std::uint32_t>(delay));
}

void CDov2003StitchManagerHelper::onTimeout(MSGI::CMsgTimer*)
{
    stopTimer();
    if (m_stitchManager != nullptr) {
        m_stitchManager->applyDelayedElongation();
    }
}

} // namespace USP
