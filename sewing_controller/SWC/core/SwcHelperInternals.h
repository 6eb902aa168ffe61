#pragma once
// Package-internal: the helper's process-wide processor reference, cleared for tests that run
// several scenarios in one process. Nothing outside sewing_controller/SWC includes it.

namespace SWC::swchelper {

void resetClassWideState();

} // namespace SWC::swchelper
