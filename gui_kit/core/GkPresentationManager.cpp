#include "gui_kit/core/GkPresentationManager.h"

namespace {

constexpr std::uint32_t kBackground = 0x000000;

} // namespace

GkPresentationManager::GkPresentationManager(const GkRectangle& screen) : GkThing(screen, 0, kFrameNone)
{
    m_status = kVisible | kCurrent | kSelectable | kFrontLayer;
    m_colours[0] = kBackground;
}

// FIXME: only messages with a target are delivered; the routing by capture, pointer position,
// input focus and id comes with the message routing.
std::int16_t GkPresentationManager::Dispatch(GkThing*, const GkMessage& message)
{
    return message.target != nullptr ? message.target->Message(message) : 0;
}

// FIXME: the presentation manager keeps no input focus or pointer-over thing yet, so there is
// nothing to drop or move; these become the real bookkeeping with the message routing, as does
// the focus handover of the pointer capture.
void GkPresentationManager::ThingRemoved(GkThing*) {}

void GkPresentationManager::MoveFocusTo(GkThing*) {}

void GkPresentationManager::CapturePointer(GkThing* thing)
{
    if (m_captureDepth == kMaxCaptures) {
        return;
    }
    m_captures[m_captureDepth++] = thing;
    thing->AddStatus(kCaptured);
}

void GkPresentationManager::ReleasePointer(GkThing* thing)
{
    if (!thing->HasStatus(kCaptured)) {
        return;
    }
    thing->RemoveStatus(kCaptured);
    for (int index = m_captureDepth - 1; index >= 0; --index) {
        if (m_captures[index] != thing) {
            continue;
        }
        for (int above = index + 1; above < m_captureDepth; ++above) {
            m_captures[above - 1] = m_captures[above];
        }
        --m_captureDepth;
        break;
    }
    if (m_captureDepth != 0) {
        m_captures[m_captureDepth - 1]->AddStatus(kCaptured);
    }
}
