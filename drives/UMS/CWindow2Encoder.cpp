/*
 * Tracks whether the shaft is inside a range of encoder increments and turns a minimum time for
 * that range into a speed limit. resolve looks up the reactors of the two edges, addReceiver
 * attaches to them, and each crossing then arrives in onEncoder, which works out the new state and
 * passes it to the receivers. Limits come in through setMaxSpeed or setMinWindowTime and go out
 * through m_minTimeCB. resolve must have succeeded before receivers are added, because it sets the
 * manager and the reactors.
 */
#include "drives/UMS/CWindow2Encoder.h"

#include "drives/UMS/CEncoder2Window.h"
#include "drives/UMS/CMinTimeCB.h"
#include "drives/UMS/UmsTrace.h"
#include "serialisation/SERI/AddSimple.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <string>

namespace UMS {

namespace {

// The largest difference between a reported position and the position read right after it.
std::atomic<std::int32_t> g_maxWindowDeviation{0};

// The encoder size a window uses before it has a manager.
constexpr std::uint32_t kDefaultEncoderSize = 144;

} // namespace

void CWindowEncoderManager::CWindow2Encoder::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "Start", m_start);
    SERI::addSimple(context, "Stop", m_stop);
}

bool CWindowEncoderManager::CWindow2Encoder::resolve(CWindowEncoderManager* manager, const std::string& name)
{
    m_manager = manager;
    setName(name);
    const std::uint32_t size = manager->getEncoderSize();
    if (m_start >= size || m_stop >= size) {
        g_trace.line(TCSI::kTraceError, "Window " + name + ": Start " + std::to_string(m_start) + " or Stop " +
                                            std::to_string(m_stop) + " beyond the encoder's " + std::to_string(size) +
                                            " increments");
        return false;
    }
    // Counts both ends, and adds the size when the window runs over the zero point. With 144
    // increments, 10 to 12 gives 3 and 140 to 3 gives 8; 10 to 9 gives 144, the full circle.
    m_length = m_stop - m_start + 1 + (m_stop < m_start ? size : 0);
    // A full circle leaves both reactors null, so whoever uses them must test isFullCircle first.
    if (!isFullCircle()) {
        m_entryReactor = manager->getEncoder2Window(m_start);
        // The exit edge lies behind Stop, and the modulo brings it round: Stop 143 of 144 gives
        // edge 0.
        m_exitReactor = manager->getEncoder2Window((m_stop + 1) % size);
    }
    return true;
}

bool CWindowEncoderManager::CWindow2Encoder::isFullCircle() const
{
    return m_manager != nullptr && m_length == m_manager->getEncoderSize();
}

bool CWindowEncoderManager::CWindow2Encoder::isPositionInWindow(std::uint32_t position) const
{
    if (m_start < m_stop) {
        return m_start <= position && position <= m_stop;
    }
    // A window of one increment needs its own case, because the test below would accept any
    // position when Start equals Stop. That test is for windows over the zero point: with 140 to
    // 3, positions 142 and 1 are inside and 50 is not.
    if (m_start == m_stop) {
        return position == m_start;
    }
    return position >= m_start || position <= m_stop;
}

std::uint32_t CWindowEncoderManager::CWindow2Encoder::getWindowTimeForSpeed(std::int32_t rpm) const
{
    if (rpm == 0) {
        return static_cast<std::uint32_t>(kNoSpeedLimit);
    }
    // In 64 bits: speed times encoder size wraps round to 0 in 32 bits at multiples of 2^28 rpm.
    const std::uint64_t size = m_manager != nullptr ? m_manager->getEncoderSize() : kDefaultEncoderSize;
    // Widened before the sign is changed, since the smallest 32-bit value has no positive
    // counterpart in 32 bits.
    const std::uint64_t magnitude =
        rpm < 0 ? static_cast<std::uint64_t>(-static_cast<std::int64_t>(rpm)) : static_cast<std::uint64_t>(rpm);
    // A window of 36 increments out of 144 at 60 rpm: 216000000 / 8640 = 25000, times 10 gives
    // 250000 µs, a quarter of a second. Multiplying by 10 after the division makes the steps of 10
    // µs.
    const std::uint64_t time = std::uint64_t{m_length} * 60u * 100000u / (magnitude * size) * 10u;
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(time, kNoSpeedLimit));
}

// Rounds down to steps of 10 rpm, so a limit below 10 rpm comes out as 0. For 36 increments of 144
// and 252300 µs, 216000000 / 36331200 gives 5 and the limit is 50 rpm. An inactive window or a
// time under 10 µs sets no limit.
std::int32_t CWindowEncoderManager::CWindow2Encoder::getMaxSpeedForMinTime() const
{
    if (!m_active || m_minWindowTime < 10 || m_manager == nullptr) {
        return kNoSpeedLimit;
    }
    // In 64 bits, as above: encoder size times minimum time wraps round to 0 in 32 bits.
    const std::uint64_t speed =
        std::uint64_t{m_length} * 100000u * 60u / (std::uint64_t{m_manager->getEncoderSize()} * m_minWindowTime) * 10u;
    return static_cast<std::int32_t>(std::min<std::uint64_t>(speed, kNoSpeedLimit));
}

void CWindowEncoderManager::CWindow2Encoder::updateWindowTime()
{
    m_windowTime = m_minWindowTime != 0 ? getWindowTimeForSpeed(m_manager->getCommandedSpeed()) : 0;
}

void CWindowEncoderManager::CWindow2Encoder::onEncoder(std::uint32_t edge, bool forward)
{
    const bool old = m_inWindow;
    const std::uint32_t size = m_manager->getEncoderSize();
    // Edge n lies between increments n - 1 and n, so the direction decides which one the shaft is
    // now on. For a window from 10 to 12, crossing edge 13 forward gives 13, outside, and backward
    // gives 12, inside. Backward over edge 0 leads to the last increment.
    const std::uint32_t position = forward ? edge : (edge == 0 ? size - 1 : edge - 1);
    m_inWindow = isPositionInWindow(position);
    // A crossing should turn the state over, so an unchanged one is traced as an error, yet still
    // reported to the receivers. After a registration without synchronisation the old state means
    // nothing, and the first crossing is not compared.
    if (m_positionValid && m_inWindow == old) {
        g_trace.line(TCSI::kTraceError, "zweimal Inwindow! " + std::to_string(m_inWindow ? 1 : 0) + " " + m_name + " " +
                                            std::to_string(position) + " " + std::to_string(m_start) + " " +
                                            std::to_string(m_stop));
    }
    m_positionValid = true;
    updateWindowTime();
    if (g_trace.isEnabled(TCSI::kTraceInfo)) {
        g_trace.line(TCSI::kTraceInfo, "Window reached " + std::to_string(m_inWindow ? 1 : 0) + " " + m_name + " " +
                                           std::to_string(position));
    }
    notifyReceivers(m_inWindow, forward ? 1 : -1);
    traceDeviation(position);
}

void CWindowEncoderManager::CWindow2Encoder::traceDeviation(std::uint32_t reported) const
{
    if (!g_trace.isEnabled(TCSI::kTraceInfo)) {
        return;
    }
    std::int32_t current = 0;
    if (!m_manager->getPosition(current)) {
        return;
    }
    const std::int32_t deviation = current - static_cast<std::int32_t>(reported);
    std::int32_t seen = g_maxWindowDeviation.load();
    // On failure compare_exchange_weak reloads seen, so the loop ends with the deviation stored or
    // with a value at least as large already there.
    while (deviation > seen && !g_maxWindowDeviation.compare_exchange_weak(seen, deviation)) {
    }
    g_trace.line(TCSI::kTraceInfo, "Maximale Fensterabweichung: " + std::to_string(g_maxWindowDeviation.exchange(0)));
}

bool CWindowEncoderManager::CWindow2Encoder::addReceiver(CWindowCB* receiver, bool notifyNow)
{
    const std::int32_t direction = m_manager->getDirection();
    m_positionValid = m_manager->isSynchronized();
    // The edges are attached once for all receivers, so this must be tested before the new one
    // joins the list.
    if (m_receivers.empty() && !isFullCircle()) {
        m_entryReactor->attachWindow(this, true);
        m_exitReactor->attachWindow(this, true);
        if (m_minTimeCB != nullptr) {
            m_minTimeCB->onWindowActivated(this);
        }
    }
    m_active = true;
    std::int32_t position = 0;
    if (isFullCircle()) {
        m_inWindow = true;
    } else if (m_positionValid && m_manager->getPosition(position)) {
        m_inWindow = isPositionInWindow(static_cast<std::uint32_t>(position));
    } else {
        // The state is unknown without a usable position, so the immediate report is dropped and
        // the receiver first hears at the next crossing.
        notifyNow = false;
    }
    g_trace.line(TCSI::kTraceInfo, "Register Window " + m_name);
    m_receivers.push_back(receiver);
    if (notifyNow) {
        notifyReceivers(m_inWindow, direction);
    }
    return true;
}

bool CWindowEncoderManager::CWindow2Encoder::removeReceiver(CWindowCB* receiver)
{
    auto found = std::find(m_receivers.begin(), m_receivers.end(), receiver);
    const bool removed = found != m_receivers.end();
    if (removed) {
        m_receivers.erase(found);
    }
    // m_active keeps the edges from being detached twice, for example when an unknown receiver is
    // removed from a window already empty. It is cleared before the callback, which therefore sees
    // an inactive window.
    if (m_receivers.empty() && m_active) {
        m_active = false;
        if (!isFullCircle()) {
            m_entryReactor->attachWindow(this, false);
            m_exitReactor->attachWindow(this, false);
            if (m_minTimeCB != nullptr) {
                m_minTimeCB->onWindowDeactivated(this);
            }
        }
    }
    return removed;
}

// 0 stays 0 and means no minimum time, while 250000 becomes 252300. An inactive window just stores
// the request and the brake choice; the limit and the callback are left alone.
void CWindowEncoderManager::CWindow2Encoder::setMinWindowTime(std::uint32_t us, bool useBrake)
{
    // The reserve is added without wrapping round to a short time.
    m_requestedMinTime = us == 0 ? 0 : us > UINT32_MAX - kTimeReserveUs ? UINT32_MAX : us + kTimeReserveUs;
    m_useBrake = useBrake;
    if (!m_active) {
        return;
    }
    m_minWindowTime = m_requestedMinTime;
    m_maxSpeed = getMaxSpeedForMinTime();
    if (m_minTimeCB != nullptr) {
        m_minTimeCB->onNewTimeSet(this);
    }
}

void CWindowEncoderManager::CWindow2Encoder::setMaxSpeed(std::uint32_t rpm, bool useBrake)
{
    // A window shorter than the reserve at that speed keeps the smallest limit there is, rather
    // than a time that wraps round to a huge one.
    const std::uint32_t windowTime = getWindowTimeForSpeed(static_cast<std::int32_t>(rpm));
    // The reserve is taken off because setMinWindowTime adds it again. For 36 increments of 144 at
    // 60 rpm, 250000 goes in as 247700, is stored as 250000 and gives back 60 rpm.
    setMinWindowTime(windowTime > kTimeReserveUs ? windowTime - kTimeReserveUs : 1, useBrake);
}

} // namespace UMS
