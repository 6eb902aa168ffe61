/*
 * Sorts each touch record by gesture and returns an outcome that can carry a kit message to push
 * or up to two pointing actions. `decode` fills the common message fields first, then the switch
 * sets type and factor. Records must arrive in the order they happened, since movement, zoom and
 * rotation are worked out against the one before.
 */
#include "ui/UUIWin32/CGestureDecoder.h"

#include "io/PDCI/CMsgPDCPointingStateChanged.h"
#include "platform/WindowEvent.h"
#include "ui/UUIWin32/KitMessageTypes.h"
#include "ui/UUIWin32/UUIWin32Trace.h"

namespace UUIWin32 {

namespace {

constexpr double kPi = 3.14159265;
constexpr double kTwoPi = 6.2831853;

// Begin wins when a record carries both flags; a record with neither is an update.
std::uint16_t phaseType(std::uint32_t flags, std::uint16_t begin, std::uint16_t update, std::uint16_t end)
{
    if ((flags & platform::GestureRecord::kBegin) != 0) {
        return begin;
    }
    return (flags & platform::GestureRecord::kEnd) != 0 ? end : update;
}

void traceGesture(const char* name)
{
    g_trace.line(TCSI::kTraceInfo, name);
}

} // namespace

CGestureDecoder::Outcome CGestureDecoder::decode(const platform::GestureRecord& record)
{
    using platform::GestureRecord;
    g_trace.line(TCSI::kTraceInfo, "DecodeGesture");
    Outcome outcome;
    GkMessage& message = outcome.message;
    // The remembered location carries over between gestures, so even a begin record gets a
    // movement: x 112 after x 100 gives dx 12.
    message.dx = static_cast<std::int16_t>(record.x - m_lastX);
    message.dy = static_cast<std::int16_t>(record.y - m_lastY);
    message.x = static_cast<std::int16_t>(record.x);
    message.y = static_cast<std::int16_t>(record.y);
    message.factor = 0.0F;
    const bool begin = (record.flags & GestureRecord::kBegin) != 0;
    const bool end = (record.flags & GestureRecord::kEnd) != 0;
    const auto low32 = static_cast<std::uint32_t>(record.argument);

    switch (record.id) {
    case GestureRecord::kZoom:
        traceGesture("GID_ZOOM");
        message.type = phaseType(record.flags, kMsgZoomBegin, kMsgZoomUpdate, kMsgZoomEnd);
        message.factor = 1.0F;
        // The factor is the step from the previous record, not from the start of the zoom:
        // arguments 100, 150, 300 give 1, 1.5 and 2. A begin record keeps 1 because the remembered
        // argument may belong to another gesture.
        if (!begin && m_lastArgument != 0 && record.argument != m_lastArgument) {
            message.factor = static_cast<float>(low32) /
                             static_cast<float>(static_cast<std::int32_t>(static_cast<std::uint32_t>(m_lastArgument)));
        }
        outcome.push = true;
        break;
    case GestureRecord::kPan:
        traceGesture("GID_PAN");
        if (record.argument != 0) {
            message.type = phaseType(record.flags, kMsgPanBegin, kMsgPanUpdate, kMsgPanEnd);
            message.factor = static_cast<float>(low32);
            outcome.push = true;
            break;
        }
        // One finger moves the pointing device.
        if (begin) {
            outcome.pointingActions[outcome.pointingCount++] = PDCI::CMsgPDCPointingStateChanged::kPressed;
        } else if (record.x != m_lastX || record.y != m_lastY) {
            outcome.pointingActions[outcome.pointingCount++] = PDCI::CMsgPDCPointingStateChanged::kMoved;
        }
        // Not an else branch: begin with end gives press then release, and a last move gives move
        // then release, which fills both slots.
        if (end) {
            outcome.pointingActions[outcome.pointingCount++] = PDCI::CMsgPDCPointingStateChanged::kReleased;
        }
        break;
    case GestureRecord::kRotate:
        traceGesture("GID_ROTATE");
        message.type = phaseType(record.flags, kMsgRotateBegin, kMsgRotateUpdate, kMsgRotateEnd);
        if (begin) {
            m_rotationSkip = true;
        } else if (m_rotationSkip) {
            // This record goes out with factor 0; its argument becomes the base for the next
            // angle.
            m_rotationSkip = false;
        } else {
            const double d = static_cast<double>(static_cast<std::int64_t>(static_cast<std::int32_t>(low32)) -
                                                 static_cast<std::int64_t>(m_lastArgument));
            message.factor = static_cast<float>(-(((d / 65535.0) * 4.0 * kPi) - kTwoPi) * 180.0 / kPi);
        }
        outcome.push = true;
        break;
    case GestureRecord::kTwoFingerTap:
        traceGesture("GID_TWOFINGERTAP");
        message.type = kMsgTwoFingerTap;
        outcome.push = true;
        break;
    case GestureRecord::kPressAndTap:
        traceGesture("GID_PRESSANDTAP");
        break;
    default:
        return outcome;
    }
    // Unknown gestures have returned earlier, so they leave the remembered values alone. Press and
    // tap gets here and updates them, though it pushes nothing.
    outcome.handled = true;
    m_lastX = record.x;
    m_lastY = record.y;
    m_lastArgument = record.argument;
    return outcome;
}

} // namespace UUIWin32
