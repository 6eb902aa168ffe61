#include "gui_kit/core/GkPresentationManager.h"

namespace {

constexpr std::uint32_t kBackground = 0x000000;

} // namespace

GkPresentationManager::GkPresentationManager(const GkRectangle& screen) : GkThing(screen, 0, kFrameNone)
{
    m_status = kVisible | kCurrent | kSelectable | kFrontLayer;
    m_colours[0] = kBackground;
}

// FIXME: the presentation manager keeps no input focus, pointer-over thing or capture stack yet,
// so there is nothing to drop, move or capture; these become the real bookkeeping with the
// message routing.
void GkPresentationManager::ThingRemoved(GkThing*) {}

void GkPresentationManager::MoveFocusTo(GkThing*) {}

void GkPresentationManager::CapturePointer(GkThing*) {}

void GkPresentationManager::ReleasePointer(GkThing*) {}
