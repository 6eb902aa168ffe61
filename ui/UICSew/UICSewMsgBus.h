#pragma once
// The numeric message bus as the sewing actions use it: the relation step's check and the
// hand-over of a new bus message.
// Thread: the UI thread.

namespace MSBI {
class IMsg;
}

namespace UICSew {

// True when the message-bus manager exists and has its bus.
bool hasMsgBus();
// hasMsgBus; when it fails, also a FatalError trace "<owner>: no MSBI::IMsgBusMGR available!" on
// the "UICSew" channel.
bool checkMsgBus(const char* owner);
// Hands the new message (no reference held by the caller) to the bus, which takes it over.
void sendBusMsg(const MSBI::IMsg* message);

} // namespace UICSew
