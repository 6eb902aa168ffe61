#pragma once
// The bobbin-winder speed pop-up: the generated screen of data/screens/CUIWinBobbinWinderSpeed, the
// bobbin-winding button that closes it, the speed (parameter 258) as a reset button and a slider,
// and knob 1 bound to the speed while it is shown. The base opens and closes the window as its
// model asks and sets the speed through the model's parameter adapters; each opening builds a new
// tree (content form).
// Thread: the UI thread.
#include "ui/UICUtil/IUIWinBobbinWinderSpeed.h"

#include <cstdint>

namespace UICTalix0 {

class CScreenLibrary;

class CUIWinBobbinWinderSpeed : public UICUtil::IUIWinBobbinWinderSpeed {
public:
    static constexpr const char* kScreenClass = "CUIWinBobbinWinderSpeed";
    // KVD_BOBBIN_WINDER_SPEED.
    static constexpr std::uint16_t kWinderSpeed = 258;

    // Its screens come from the library given (tests), else from the process's library.
    explicit CUIWinBobbinWinderSpeed(UICUtil::CUIModelBobbinWinderSpeed* model, CScreenLibrary* library = nullptr);

    UIF::CUIFWidget* buildContent() override;

private:
    CScreenLibrary* m_library;
};

} // namespace UICTalix0
