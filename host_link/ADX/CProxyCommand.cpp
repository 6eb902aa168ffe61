#include "host_link/ADX/CProxyCommand.h"

namespace ADX {

void CProxyCommand::writeTo(std::string& /*out*/) const {}

} // namespace ADX
