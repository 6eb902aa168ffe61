#pragma once
// The bobbin-winder speed pop-up until its generated screen exists: the base's window, opening
// and closing as its model asks, showing the winding speed with fields that lower and raise it
// (change requests through the model's parameter adapter) and a Close button.
// Thread: the UI thread.
#include "ui/UICUtil/IUIWinBobbinWinderSpeed.h"

#include <cstdint>

namespace UICTalix0 {

class CUIWinBobbinWinderSpeed : public UICUtil::IUIWinBobbinWinderSpeed {
public:
    // KVD_BOBBIN_WINDER_SPEED.
    static constexpr std::uint16_t kWinderSpeed = 258;
    static constexpr const char* kTitle = "Bobbin winder speed";

    explicit CUIWinBobbinWinderSpeed(UICUtil::CUIModelBobbinWinderSpeed* model);

    UIF::CUIFWidget* buildContent() override;
};

} // namespace UICTalix0
