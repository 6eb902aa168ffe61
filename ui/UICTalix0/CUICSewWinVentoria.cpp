#include "ui/UICTalix0/CUICSewWinVentoria.h"

#include "ui/UICTalix0/LeastWindowPanel.h"
#include "ui/UIF/widgets/CUIFWidget.h"
#include "ui/UUII/IUUIWindowManager.h"

#include <cstdint>

namespace UICTalix0 {

namespace {

constexpr std::uint16_t kAdviceButtonWidth = 120;
constexpr std::uint16_t kAdviceButtonHeight = 36;
constexpr std::uint16_t kAdviceMargin = 8;

} // namespace

CUICSewWinVentoria::CUICSewWinVentoria(UICSew::CUICSewVentoria* ventoria) : UICSew::IUICSewWinVentoria(ventoria) {}

UIF::CUIFWidget* CUICSewWinVentoria::createWindow()
{
    const auto& size = UUII::IUUIWindowManager::defaultSize;
    const auto width = static_cast<std::uint16_t>(size.width);
    const auto height = static_cast<std::uint16_t>(size.height);
    UIF::CUIFWidget* content = makeLeastWindowPanel(width, height);
    addLeastText(content, 0, 0, width, static_cast<std::uint16_t>(height - kAdviceButtonHeight - kAdviceMargin),
                 kWindowName);
    addLeastButton(content, static_cast<std::int16_t>(width - kAdviceButtonWidth - kAdviceMargin),
                   static_cast<std::int16_t>(height - kAdviceButtonHeight - kAdviceMargin), kAdviceButtonWidth,
                   kAdviceButtonHeight, kCloseLabel, getCloseAction());
    return content;
}

void CUICSewWinVentoria::CFactory::create(UICSew::CUICSewVentoria* ventoria)
{
    CUICSewWinVentoria window(ventoria);
    window.show();
}

} // namespace UICTalix0
