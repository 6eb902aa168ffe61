/*
 * Turns finger-down, motion and up events into pan, zoom, rotate and two-finger-tap records
 * through a small mode machine. The mode and the count of fingers down are shared by the event
 * handlers, and a record is built from the mode at that moment, so a closing record must be made
 * before the mode moves on. Two fingers stay undecided until their movement since touch-down picks
 * one gesture, which holds until one of them lifts or a third lands. After that nothing is
 * reported until the count is back at zero.
 */
#include "platform/GestureTracker.h"

#include <cmath>

namespace platform {

namespace {

constexpr float kPi = 3.14159265f;

// An angle difference brought into -pi .. pi.
float wrapped(float angle)
{
    // Two atan2 results can differ by nearly a full turn for a small movement: from 170 to -170
    // degrees is -340, brought here to 20.
    while (angle > kPi) {
        angle -= 2.0f * kPi;
    }
    while (angle < -kPi) {
        angle += 2.0f * kPi;
    }
    return angle;
}

} // namespace

GestureTracker::Finger* GestureTracker::tracked(std::int64_t finger)
{
    // During a one-finger pan the second slot may still hold a finger of an earlier gesture, so it
    // is not searched.
    const int count = m_mode == Mode::onePan ? 1 : 2;
    for (int i = 0; i < count && i < m_down; ++i) {
        if (m_fingers[i].id == finger) {
            return &m_fingers[i];
        }
    }
    return nullptr;
}

float GestureTracker::distance() const
{
    return std::hypot(m_fingers[1].x - m_fingers[0].x, m_fingers[1].y - m_fingers[0].y);
}

float GestureTracker::angle() const
{
    return std::atan2(m_fingers[1].y - m_fingers[0].y, m_fingers[1].x - m_fingers[0].x);
}

GestureRecord GestureTracker::record(std::uint32_t flags) const
{
    GestureRecord made;
    made.flags = flags;
    if (m_mode == Mode::onePan) {
        made.id = GestureRecord::kPan;
        made.x = static_cast<std::int32_t>(std::lround(m_fingers[0].x));
        made.y = static_cast<std::int32_t>(std::lround(m_fingers[0].y));
        return made;
    }
    made.x = static_cast<std::int32_t>(std::lround((m_fingers[0].x + m_fingers[1].x) / 2.0f));
    made.y = static_cast<std::int32_t>(std::lround((m_fingers[0].y + m_fingers[1].y) / 2.0f));
    const auto pixels = static_cast<std::uint64_t>(std::lround(distance()));
    switch (m_mode) {
    case Mode::zoom:
        made.id = GestureRecord::kZoom;
        made.argument = pixels;
        break;
    case Mode::twoPan:
        made.id = GestureRecord::kPan;
        made.argument = pixels;
        break;
    case Mode::rotate: {
        // The turn since the begin, in the host's coding of an angle of -2 pi .. 2 pi.
        const float turned = std::fmax(-2.0f * kPi, std::fmin(2.0f * kPi, wrapped(angle() - m_startAngle)));
        made.id = GestureRecord::kRotate;
        // No turn gives 0.5 * 65535 = 32767.5, rounded to 32768; a quarter turn of +pi / 2 gives
        // 40959.
        made.argument = static_cast<std::uint64_t>(std::lround((turned + 2.0f * kPi) / (4.0f * kPi) * 65535.0f));
        break;
    }
    default:
        made.id = GestureRecord::kTwoFingerTap;
        break;
    }
    return made;
}

void GestureTracker::add(Records& records, std::uint32_t flags) const
{
    // Unchecked append: the handlers add at most one record per event, and the array holds two.
    records.record[records.count++] = record(flags);
}

GestureTracker::Records GestureTracker::fingerDown(std::int64_t finger, float x, float y)
{
    Records records;
    ++m_down;
    if (m_down == 1) {
        m_fingers[0] = Finger{finger, x, y};
        m_mode = Mode::onePan;
        add(records, GestureRecord::kBegin);
    } else if (m_down == 2 && m_mode == Mode::onePan) {
        // Made while the mode is still onePan; after the switch the record would carry the tap's
        // id.
        add(records, GestureRecord::kEnd);
        m_fingers[1] = Finger{finger, x, y};
        m_mode = Mode::twoUndecided;
        m_start[0] = m_fingers[0];
        m_start[1] = m_fingers[1];
        m_startAngle = angle();
    } else {
        // An undecided pair has sent no begin, so it gets no end.
        if (m_mode == Mode::zoom || m_mode == Mode::twoPan || m_mode == Mode::rotate) {
            add(records, GestureRecord::kEnd);
        }
        m_mode = Mode::ignored;
    }
    return records;
}

GestureTracker::Records GestureTracker::fingerMotion(std::int64_t finger, float x, float y)
{
    Records records;
    Finger* moved = tracked(finger);
    if (moved == nullptr || m_mode == Mode::ignored || (moved->x == x && moved->y == y)) {
        return records;
    }
    moved->x = x;
    moved->y = y;
    if (m_mode == Mode::twoUndecided) {
        // The fingers' common way is a pan; their way apart, along the line between them where
        // they came down a zoom, across it a turn.
        const float way1x = m_fingers[0].x - m_start[0].x;
        const float way1y = m_fingers[0].y - m_start[0].y;
        const float way2x = m_fingers[1].x - m_start[1].x;
        const float way2y = m_fingers[1].y - m_start[1].y;
        const float lineX = m_start[1].x - m_start[0].x;
        const float lineY = m_start[1].y - m_start[0].y;
        // At least 1, so that two fingers at one point do not divide by zero; zoomed and turned
        // are then 0 and only a pan can win.
        const float line = std::fmax(std::hypot(lineX, lineY), 1.0f);
        const float apartX = way2x - way1x;
        const float apartY = way2y - way1y;
        const float panned = std::hypot(way1x + way2x, way1y + way2y) / 2.0f;
        const float zoomed = std::fabs(apartX * lineX + apartY * lineY) / line;
        const float turned = std::fabs(apartX * lineY - apartY * lineX) / line;
        const float most = std::fmax(zoomed, std::fmax(panned, turned));
        // Fingers report one at a time: while one alone has moved, a pan looks like a half turn.
        const bool bothMoved = std::hypot(way1x, way1y) >= 1.0f && std::hypot(way2x, way2y) >= 1.0f;
        // Fingers at (0,0) and (100,0), the second alone moving 20 across: turned is 20, panned
        // 10, and 20 is below 24, so it waits. If the first then follows by 20 in one event,
        // turned is 0 and panned 20: a pan.
        if (most < kDecidingMove || (!bothMoved && most < 3.0f * kDecidingMove)) {
            return records;
        }
        // On a tie zoom wins over rotate, and rotate over pan.
        m_mode = zoomed >= most ? Mode::zoom : (turned >= most ? Mode::rotate : Mode::twoPan);
        add(records, GestureRecord::kBegin);
        return records;
    }
    add(records, 0);
    return records;
}

GestureTracker::Records GestureTracker::fingerUp(std::int64_t finger, float x, float y)
{
    Records records;
    if (m_down == 0) {
        return records;
    }
    if (Finger* lifted = tracked(finger); lifted != nullptr && m_mode != Mode::ignored) {
        lifted->x = x;
        lifted->y = y;
        if (m_mode == Mode::twoUndecided) {
            // No begin went out yet, so the tap is one record with both flags.
            add(records, GestureRecord::kBegin | GestureRecord::kEnd);
        } else {
            add(records, GestureRecord::kEnd);
        }
        // The finger still down does not start a new pan.
        m_mode = Mode::ignored;
    }
    if (--m_down == 0) {
        m_mode = Mode::none;
    }
    return records;
}

} // namespace platform
