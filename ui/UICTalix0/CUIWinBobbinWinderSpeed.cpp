#include "ui/UICTalix0/CUIWinBobbinWinderSpeed.h"

#include "ui/UICTalix0/CScreenLibrary.h"

namespace UICTalix0 {

CUIWinBobbinWinderSpeed::CUIWinBobbinWinderSpeed(UICUtil::CUIModelBobbinWinderSpeed* model, CScreenLibrary* library)
    : UICUtil::IUIWinBobbinWinderSpeed(model), m_library(library)
{
}

UIF::CUIFWidget* CUIWinBobbinWinderSpeed::buildContent()
{
    CScreenLibrary& library = m_library != nullptr ? *m_library : CScreenLibrary::instance();
    // Its file binds parameters and the close action only: no names of its own.
    return library.build(kScreenClass, CScreenNames(), *this);
}

} // namespace UICTalix0
