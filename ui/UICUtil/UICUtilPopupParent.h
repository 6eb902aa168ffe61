#pragma once
// Where the pop-up windows of the UI utilities open: the screen parent of the installed window
// manager (the platform manager's), or the presentation manager while no platform manager is
// installed (what the default window manager answers).
class GkThing;

namespace UICUtil {

// Null when there is no screen yet.
GkThing* popupParent();

} // namespace UICUtil
