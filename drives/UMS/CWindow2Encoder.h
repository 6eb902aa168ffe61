#pragma once
// Package-internal: a position window of the table ("UMS_Window2Encoder": "Start", "Stop"). The
// first receiver attaches it to the reactors of its entry edge (Start) and exit edge (Stop + 1);
// each crossing re-evaluates the position and reports the state to the receivers. A minimum
// window time (or a maximum speed, turned into the time) limits the speed at which the drive may
// pass it. A full-circle window needs no edges and is always in window. Thread: the drive's.
// Owned by the window table.
#include "drives/UMS/CManager2Encoder.h"
#include "drives/UMS/CWindowEncoderManager.h"

namespace UMS {

class CWindowEncoderManager::CWindow2Encoder : public CManager2Encoder {
public:
    static constexpr const char* kClassName = "UMS_Window2Encoder";
    // Added to every minimum time asked for (µs).
    static constexpr std::uint32_t kTimeReserveUs = 2300;

    explicit CWindow2Encoder(CMinTimeCB* minTimeCB = nullptr) { setMinTimeCB(minTimeCB); }

    const char* getName() const override { return kClassName; }
    void serialize(SERI::ISerContext& context) override;

    bool resolve(CWindowEncoderManager* manager, const std::string& name) override;
    std::int32_t getMaxSpeed() const override { return m_maxSpeed; }
    // µs the window lasts at rpm (magnitude), in steps of 10 µs; 2147483647 at a standstill.
    std::uint32_t getWindowTimeForSpeed(std::int32_t rpm) const override;
    std::uint32_t getTimeReserveUs() const override { return kTimeReserveUs; }
    void onEncoder(std::uint32_t edge, bool forward) override;
    bool addReceiver(CWindowCB* receiver, bool notifyNow) override;
    void setMaxSpeed(std::uint32_t rpm, bool useBrake) override;
    void setMinWindowTime(std::uint32_t us, bool useBrake) override;
    bool removeReceiver(CWindowCB* receiver) override;

    bool isPositionInWindow(std::uint32_t position) const;
    bool isFullCircle() const;

private:
    // The speed (rpm) at which the window lasts the minimum time; no limit without one.
    std::int32_t getMaxSpeedForMinTime() const;
    void updateWindowTime();
    // Reads the position after a report and keeps the largest deviation seen.
    void traceDeviation(std::uint32_t reported) const;

    bool m_positionValid = true;
    std::uint32_t m_requestedMinTime = 0;
    CWindowEncoderManager* m_manager = nullptr;
    CEncoder2Window* m_exitReactor = nullptr;
    CEncoder2Window* m_entryReactor = nullptr;
};

} // namespace UMS
