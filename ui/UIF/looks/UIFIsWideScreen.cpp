/*
 * Reads the current screen on each call; a width of exactly 500 is not wide.
 */
#include "ui/UIF/looks/UIFIsWideScreen.h"

#include "gui_kit/core/GkThing.h"
#include "gui_kit/screen/GkScreen.h"

namespace UIF {

bool isWideScreen()
{
    const GkScreen* screen = GkThing::GetScreen();
    return screen != nullptr && screen->Width() > 500;
}

} // namespace UIF
