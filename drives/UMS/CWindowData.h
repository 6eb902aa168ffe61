#pragma once
// Package-internal: the window manager's table as UMSI::IWindowData. Owned by the window manager.
#include "drives/UMS/CWindowEncoderManager.h"
#include "drives/UMSI/IWindowData.h"

namespace UMS {

class CWindowEncoderManager::CWindowData final : public UMSI::IWindowData {
public:
    explicit CWindowData(CWindowEncoderManager* manager) : m_manager(manager) {}

    // An unknown name answers false and -1 (traced by the lookup).
    bool getWindow(const std::string& windowName, std::int16_t& start, std::int16_t& stop) override;
    std::int16_t getWindowLength(const std::string& windowName) override;

private:
    CWindowEncoderManager* m_manager;
};

} // namespace UMS
