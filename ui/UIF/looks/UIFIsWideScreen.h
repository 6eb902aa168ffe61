#pragma once
// Whether the machine has the wide screen: a GUI-kit screen exists and is wider than 500 pixels.
// Screens that lay out differently on the wide panel ask it.
// Thread: UI thread.

namespace UIF {

bool isWideScreen();

} // namespace UIF
