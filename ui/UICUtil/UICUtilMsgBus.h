#pragma once
// The numeric message bus as the UI utilities' actions use it: the start-up check of their owners
// and the hand-over of a new bus message.
// Thread: any (the actions call it on the UI thread).

namespace MSBI {
class IMsg;
}

namespace UICUtil {

// True when the bus manager is there and has its bus; otherwise a FatalError trace
// "<owner>: no MSBI::IMsgBusMGR available!" and false.
bool checkMsgBus(const char* owner);
// Hands the new message (no reference held by the caller) to the bus, which takes it over.
// Without a bus the message is dropped with an Error trace naming it.
void sendBusMsg(const MSBI::IMsg* message);

} // namespace UICUtil
