/*
 * Holds the window check, the serialisation and the time-out rule that the drive's commands share.
 */
#include "drives/UMSI/UmsiCmdSupport.h"

#include "drives/UMSI/IWindowData.h"
#include "serialisation/SERI/AddSimple.h"

namespace UMSI {

bool isKnownWindow(const std::string& windowName)
{
    // A negative length marks an unknown name, so a window of length 0 still counts as known.
    return IWindowData::getInstance() == nullptr || IWindowData::getWindowLengthOf(windowName) >= 0;
}

void MoveOrderAttributes::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "WindowName", windowName);
    SERI::addSimple(context, "SoftStop", softStop);
    SERI::addSimple(context, "Direction", direction);
    SERI::addSimple(context, "Rotations", rotations);
    SERI::addSimple(context, "Speed", speed);
    SERI::addSimple(context, "TimeoutMs", timeoutMs);
}

std::int32_t MoveOrderAttributes::takeTimeout()
{
    constexpr std::int32_t kShortestMoveTimeoutMs = 10;
    // Only 0 is replaced; a negative value passes unchanged and means no limit.
    if (timeoutMs == 0) {
        timeoutMs = kShortestMoveTimeoutMs;
    }
    return timeoutMs;
}

bool MoveOrderAttributes::isKnownTarget() const
{
    // The first two tests come first because neither name needs an entry in the window table.
    return windowName.empty() || windowName == "STOP" || isKnownWindow(windowName);
}

} // namespace UMSI
