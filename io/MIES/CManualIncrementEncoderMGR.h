#pragma once
// The manager of the knobs, subsystem "MIE": it makes the knobs with the encoder codes 1 and 2 on
// its thread, starts them listening to the bus in the initialise step, stops them in the prepared
// termination and ends their statecharts at the termination. Thread: its own working thread (life
// cycle); the start-up thread (construction). Owned by its subsystem runner.
#include "framework/SYMI/CBasicSubSystemMGR.h"
#include "io/MIEI/IManualIncrementEncoderMGR.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace MIES {

class CManualIncrementEncoder;

class CManualIncrementEncoderMGR : public SYMI::CBasicSubSystemMGR<MIEI::IManualIncrementEncoderMGR> {
public:
    CManualIncrementEncoderMGR();
    // Deletes the knobs and stops being the published manager.
    ~CManualIncrementEncoderMGR() override;

    // Makes the knobs 1 and 2 on the manager's thread.
    void doCreateSubSystem() override;
    // True when the message-bus manager exists and has its bus.
    bool doResolveRelations() override;
    // Starts each knob's statechart, which subscribes at the bus; a start that fails fails the
    // step.
    void doInitialize(Token token) override;
    // The knobs leave the bus (an event they cannot take is a fatal error).
    void doPrepareTerminate(Token token) override;
    // The knobs end their statecharts (an event they cannot take is a fatal error).
    void doTerminate() override;

    MIEI::IManualIncrementEncoder* getEncoder(std::int16_t code) override;
    // The knob itself, for tests; null for another code or before the create step.
    CManualIncrementEncoder* findEncoder(std::int16_t code) const;

private:
    std::vector<std::unique_ptr<CManualIncrementEncoder>> m_encoders;
};

} // namespace MIES
