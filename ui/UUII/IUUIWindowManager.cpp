/*
 * Reads the shared defaultSize at each call, so later changes count.
 */
#include "ui/UUII/IUUIWindowManager.h"

namespace UUII {

void IUUIWindowManager::getSize(int& width, int& height)
{
    width = defaultSize.width;
    height = defaultSize.height;
}

} // namespace UUII
