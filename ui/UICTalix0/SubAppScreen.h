#pragma once
// Where the sub-applications show their windows: the window manager's screen parent.
// Thread: the UI thread.
class GkThing;

namespace UICTalix0 {

// The installed window manager's screen parent; null while there is no UI platform.
GkThing* subAppScreenParent();

} // namespace UICTalix0
