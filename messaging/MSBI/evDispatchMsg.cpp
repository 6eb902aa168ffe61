#include "messaging/MSBI/evDispatchMsg.h"

namespace MSBI {

evDispatchMsg::evDispatchMsg(const IMsg& message) : FwEvent(kId), m_message(&message) {}

} // namespace MSBI
