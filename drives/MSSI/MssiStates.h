#pragma once
// The codes in the "State" of the manual speed sensor's messages: the sensor's requests
// (CMsgMSSSet), which the answers of the upper-shaft control (CMsgMSSResult) repeat for what
// became of the shaft, and the orders that activate and deactivate the sensor (CMsgMSSResult
// only). Scripts and the PC link send them as numbers. Header only, no state: any thread.
#include <cstdint>

namespace MSSI {

// A request, and as an answer what became of it.
enum EMSSState : std::int32_t {
    // The sensor was activated while active; as an answer: the shaft was aborted.
    eMSSState_Abort = -1,
    eMSSState_Stop = 0,
    // Start from the foot control; as an answer: the shaft started (either start).
    eMSSState_Start = 1,
    eMSSState_StartByButton = 2,
    // The speed position changed.
    eMSSState_Change = 3,
    // "Value" 1 when the kickback begins, 0 when it ends.
    eMSSState_Kickback = 6,
    // Only an answer: the shaft stopped, and the pedal may start it again without first returning
    // to its inactive range.
    eMSSState_StopNozero = 8,
};

// An order of the upper-shaft control to the sensor.
enum EMSSOrder : std::int32_t {
    eMSSOrder_Activate = 4,
    // Deactivates the sensor and disables the start/stop key's start beside a foot control.
    eMSSOrder_Deactivate = 5,
    // Activates the sensor with the start/stop key enabled to start the shaft while a foot control
    // is connected.
    eMSSOrder_ActivateWithKey = 7,
};

} // namespace MSSI
