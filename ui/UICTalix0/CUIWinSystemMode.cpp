#include "ui/UICTalix0/CUIWinSystemMode.h"

#include "framework/SYMI/RunModes.h"
#include "ui/UICTalix0/CLeastText.h"
#include "ui/UICTalix0/LeastWindowPanel.h"
#include "ui/UIF/models/CUIFModelCB.h"
#include "ui/UIF/models/CUIFValueModel.h"
#include "ui/UUII/IUUIWindowManager.h"

#include <cstdint>

namespace UICTalix0 {

namespace {

// The name of the page the sub-mode model shows, renewed on each change of the model. It holds a
// reference on the model, so the model outlives it.
class SystemModePageText : public CLeastText, public UIF::CUIFModelCB {
public:
    explicit SystemModePageText(UIF::CUIFValueModel* subMode) : CLeastText(pageName(*subMode)), m_subMode(subMode)
    {
        m_subMode->addRef();
        m_subMode->addObserver(this);
    }
    ~SystemModePageText() override
    {
        m_subMode->removeObserver(this);
        m_subMode->release();
    }

    void modelChanged() override { setText(pageName(*m_subMode)); }

private:
    static const char* pageName(UIF::CUIFValueModel& subMode)
    {
        const auto value = static_cast<std::int32_t>(subMode.getValue());
        return value == UICUtil::IUIWinSystemMode::kMachineState ? CUIWinSystemMode::kMachineStateText
                                                                 : SYMI::getSubModeName(value);
    }

    UIF::CUIFValueModel* m_subMode;
};

} // namespace

UIF::CUIFWidget* CUIWinSystemMode::createWindowContent()
{
    const auto& size = UUII::IUUIWindowManager::defaultSize;
    const auto width = static_cast<std::uint16_t>(size.width);
    const auto height = static_cast<std::uint16_t>(size.height);
    UIF::CUIFWidget* panel = makeLeastWindowPanel(width, height);
    addLeastText(panel, 10, 10, static_cast<std::uint16_t>(width - 20), static_cast<std::uint16_t>(height - 70),
                 new SystemModePageText(getSubModeModel()));
    const auto buttons = static_cast<std::int16_t>(height - 50);
    addLeastButton(panel, 20, buttons, 140, 40, kMachineStateText, getShowMachineStateAction());
    addLeastButton(panel, static_cast<std::int16_t>(width - 160), buttons, 140, 40, "Close", getCloseAction());
    return panel;
}

} // namespace UICTalix0
