#pragma once
// The bytes of the stitch-regulator foot's serial protocol that several commands share.
// Package-internal.

namespace ASL {

// The UART point of the foot.
constexpr const char* kUartName = "uartZrl";

// The acknowledgement of a command.
constexpr char kAck = 0x06;

} // namespace ASL
