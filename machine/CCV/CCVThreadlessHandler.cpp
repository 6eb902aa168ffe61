/*
 * Decides from the last published parameter values and the run mode whether thread is needed, and
 * sends the matching threadless request. A change of a subscribed parameter sends the result
 * either way, while a mode message first compares mode groups and may send nothing.
 */
#include "machine/CCV/CCVThreadlessHandler.h"

#include "framework/SYMI/RunModes.h"
#include "machine/CCV/CcvParameters.h"
#include "machine/CCVI/PresserFootNames.h"

namespace CCV {

namespace {

constexpr std::int32_t kSewing = SYMI::eSewing;
constexpr std::int32_t kEmbroidery = SYMI::eEmbroidery;
constexpr std::int32_t kStitchRegulator = SYMI::eStitchRegulator;

} // namespace

CCVThreadlessHandler::CCVThreadlessHandler()
{
    registerParameter(ccvparam::kStitchPlateName, true);
    registerParameter(ccvparam::kNeedleName, true);
    registerParameter(ccvparam::kEbyUseCuttingTool, true);
    registerParameter(ccvparam::kEbyLayerMode, true);
}

bool CCVThreadlessHandler::isThreadNeeded() const
{
    if (ccvparam::lastStringIs(ccvparam::kStitchPlateName, CCVI::kPunchToolName) ||
        ccvparam::lastStringIs(ccvparam::kNeedleName, CCVI::kPunchToolName)) {
        return false;
    }
    std::int32_t runMode = 0;
    std::int32_t subMode = 0;
    MACI::CMsgMACSystemModeChanged::getCurrentSystemMode(runMode, subMode);
    if (runMode != kEmbroidery) {
        return true;
    }
    std::int32_t cuttingTool = 0;
    // Zero or a negative number counts as no cutting tool, so the layer mode then decides.
    if (ccvparam::lastLong(ccvparam::kEbyUseCuttingTool, cuttingTool) && cuttingTool > 0) {
        return false;
    }
    std::int32_t layerMode = 0;
    return !(ccvparam::lastLong(ccvparam::kEbyLayerMode, layerMode) && layerMode >= 1 && layerMode <= 9);
}

void CCVThreadlessHandler::requestThreadless(bool threadless)
{
    CMsgPARChangeParameterSender::send(ccvparam::kThreadlessStitching, threadless);
}

void CCVThreadlessHandler::onMsgPARParameterChanged(PARI::CMsgPARParameterChanged*)
{
    requestThreadless(!isThreadNeeded());
}

void CCVThreadlessHandler::onMsgMACSystemModeChanged(MACI::CMsgMACSystemModeChanged* message)
{
    std::int32_t group = kNoGroup;
    switch (message->getRunMode()) {
    case kSewing:
    case kStitchRegulator:
        group = 0;
        break;
    case kEmbroidery:
        group = 1;
        break;
    default:
        // Returning before the assignment keeps the old group, so sewing, another mode, then
        // sewing again counts as no change of group.
        return;
    }
    const bool needed = isThreadNeeded();
    // The first sewing or embroidery message also counts as a change, because kNoGroup matches
    // neither 0 nor 1. Going from sewing to embroidery with layer mode 3 sends nothing; a second
    // embroidery message then sends true.
    if (group != m_modeGroup) {
        if (needed) {
            requestThreadless(false);
        }
    } else if (!needed) {
        requestThreadless(true);
    }
    m_modeGroup = group;
}

} // namespace CCV
