#pragma once
// Package-internal: the element-index out-operation's process-wide memory (the indices whose title
// was published last, and the segment seen with the last action index 0), set back to "none" for
// tests that run several scenarios in one process. Nothing outside sewing_controller/SWC includes it.

namespace SWC::elementindex {

void resetProcessWideIndices();

} // namespace SWC::elementindex
