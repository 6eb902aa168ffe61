#pragma once
// Package-internal: the logical axes' class-wide state, put back to its start for tests that run
// several scenarios in one process. Nothing outside sewing_controller/SWC includes it.

namespace SWC::swcaxis {

// Moves switch on; the presser-foot pressure's last sent value -1.0 and its range valid.
void resetClassWideState();

} // namespace SWC::swcaxis
