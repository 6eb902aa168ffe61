/*
 * Asks the installed UI platform for the screen parent on each call and keeps no copy.
 */
#include "ui/UICTalix0/SubAppScreen.h"

#include "ui/UUII/IUUIMGR.h"
#include "ui/UUII/IUUIWindowManager.h"

namespace UICTalix0 {

GkThing* subAppScreenParent()
{
    UUII::IUUIMGR* platform = UUII::IUUIMGR::getInstance();
    return platform != nullptr ? platform->getWindowManager()->getScreenParent() : nullptr;
}

} // namespace UICTalix0
