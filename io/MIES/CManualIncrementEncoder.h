#pragma once
// One knob: turns the simulation window's turns of its encoder code (bus message 11) into encoder
// messages for the subscribers of that code, one per bus message, in the bus's order, with 96
// ticks to a full turn. Listens from the start of its statechart until the termination is
// prepared; the terminate event then ends the statechart. Thread: its manager's thread, where it
// is made and where the bus messages arrive through its event queue. Owned by its manager.
#include "io/MIEI/CMsgMIEEncoderValueChanged.h"
#include "io/MIEI/IManualIncrementEncoder.h"
#include "messaging/MSBI/CMsgBusClient.h"

#include <cstdint>
#include <memory>

class FwThread;

namespace MIES {

class CManualIncrementEncoder_rootState;
class CManualIncrementEncoder_uninitialized;
class CManualIncrementEncoder_Listening;
class CManualIncrementEncoder_initialized;

class CManualIncrementEncoder : public MIEI::IManualIncrementEncoder,
                                public MSBI::CMsgBusClient,
                                public MIEI::CMsgMIEEncoderValueChanged::CMsgMIEEncoderValueChangedSender {
public:
    // The ticks of a full turn of the knobs of this machine.
    static constexpr std::int32_t kTicksPerRotation = 96;

    CManualIncrementEncoder(FwThread* thread, std::int16_t encoderCode);
    ~CManualIncrementEncoder() override;

    // Events to the statechart, and encoder messages.
    using MSBI::CMsgBusClient::send;
    using MIEI::CMsgMIEEncoderValueChanged::CMsgMIEEncoderValueChangedSender::send;

    const char* getHandlerName() const override { return "MIES::CManualIncrementEncoder"; }
    void onMsgSimEncoderValueChanged(const MSBI::CMsgSimEncoderValueChanged& message) override;

    std::int16_t getEncoderCode() const { return m_encoderCode; }
    // True while it listens to the bus; on its thread (for tests and traces).
    bool isListening() const;

private:
    void enterListening();
    void exitListening();
    std::int32_t onListening(std::int32_t eventId);
    std::int32_t onUninitialized(std::int32_t eventId);

    std::int16_t m_encoderCode;
    std::unique_ptr<CManualIncrementEncoder_rootState> m_root;
    std::unique_ptr<CManualIncrementEncoder_Listening> m_listening;
    std::unique_ptr<CManualIncrementEncoder_initialized> m_initialized;
    std::unique_ptr<CManualIncrementEncoder_uninitialized> m_uninitialized;

    friend class CManualIncrementEncoder_Listening;
    friend class CManualIncrementEncoder_uninitialized;
};

} // namespace MIES
