#pragma once
// The setup package's process-wide flag "setup initialised": false at the start, set by the
// product's setup sub-application when it initialises, read by the deletion of the personal
// sewing programs. Thread: the UI thread.

namespace UICStp {

void setSetupInitialized(bool initialized);
bool isSetupInitialized();

} // namespace UICStp
