#pragma once
// Records a planned move as a table of single steps (the coil-current table, the table position,
// the step size and the step time of each) by running the move's ramp strategy against itself,
// and then replays it one step at a time; a move that must stop early jumps into the
// deceleration from the speed it has reached. The emulated stepper uses it for moves that end at
// a sensor. One fixed block, built once: recording and replay allocate nothing.
// Thread: its owner's (the emulated stepper's caller). Owned by the stepper's strategy listener.
#include "framework/MMU/CRcPtr.h"
#include "io/IOPI/ramps/IStepperRampStrategy.h"

#include <array>
#include <cstdint>
#include <vector>

namespace IOPI {

class CStepperRampSingleStep : public IStepperRampStrategy::IStepperRampCB {
public:
    // The most steps one recording holds.
    static constexpr int kCapacity = 4000;
    // Current-table slots.
    static constexpr std::uint16_t kSlots = 20;

    CStepperRampSingleStep();

    // The recording side, driven by the strategy (see IStepperRampCB). A step that cannot be
    // replayed (no current table, no step size, a table position outside the table), a pause
    // before the first step, a slot beyond the last one and more than kCapacity steps fail the
    // recording: every later call is ignored, and record answers false.
    void endRepeat() override;
    void addTime(std::int32_t timeUs) override;
    void toggleDirection() override;
    void beginRepeat(int count) override;
    void setCurrentTable(const std::vector<std::uint32_t>& table, std::uint16_t slot,
                         IStepperRampStrategy* strategy) override;
    void addStep(std::uint16_t stepTimeUs) override;
    void useCurrentTable(std::uint16_t slot) override;
    void useCurrentTableItemIndex(const std::uint32_t& index) override;
    void setStepDivisor(std::uint16_t divisor) override;

    // Starts a new recording of a move of steps (the sign is the direction) within timeUs: the
    // strategy calculates with the recorder as its callback and is held until the next record,
    // since the recorded tables live in its nodes. True when the strategy used up all the steps
    // and the recording did not fail (traced at level Error); false for an empty strategy. A
    // failed recording replays nothing.
    bool record(MMU::CRcPtr<IStepperRampStrategy> strategy, std::int32_t steps, std::int32_t timeUs);
    // Replays the next step: phase (the position in the step's current table) moves on by the
    // step's size in its direction, or takes the step's fixed position; value is the table's word
    // there and stepTimeUs the step's time. When every step is replayed: false, value is the word
    // of the current slot's table at phase (unchanged without a table) and stepTimeUs unchanged.
    bool nextStep(int& phase, std::int32_t& value, std::uint16_t& stepTimeUs);
    // Stops early: the replay goes on with the last recorded step that is not slower than the
    // step replayed last, so the rest is the deceleration from the present speed. Nothing happens
    // before the first replayed step.
    void startDeceleration();

    // The steps recorded.
    int getStepCount() const { return m_stepCount; }

private:
    struct Entry {
        const std::vector<std::uint32_t>* table;
        bool forward;
        std::uint16_t divisor;
        std::int16_t itemIndex; // -1: the position advances from the previous one
        std::uint16_t stepTimeUs;
    };

    void reset();
    // Ends the recording as failed, naming the reason, unless it failed already.
    void fail(const char* reason);
    // The reason a step with these values cannot be replayed, or null.
    const char* checkStep(const std::vector<std::uint32_t>* table, std::uint16_t divisor, std::int32_t itemIndex) const;

    std::uint16_t m_slot = 0;
    std::int32_t m_nextItemIndex = -1;
    int m_repeatStart = 0;
    int m_repeatCount = 0;
    std::uint16_t m_stepDivisor = 0;
    bool m_forward = true;
    int m_replayPosition = -1;
    std::array<const std::vector<std::uint32_t>*, kSlots> m_tables{};
    int m_stepCount = 0;
    // Only the first m_stepCount entries are ever read, so the block is left uncleared: building
    // a recorder (one per emulated stepper, when the expression network loads) writes none of it.
    std::array<Entry, kCapacity> m_steps;
    MMU::CRcPtr<IStepperRampStrategy> m_strategy;
    // The reason the recording failed, or null.
    const char* m_failure = nullptr;
};

} // namespace IOPI
