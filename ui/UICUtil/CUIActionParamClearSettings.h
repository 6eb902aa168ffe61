#pragma once
// Asks the parameter sets to clear one value layer (1 USER, 2 TEMP) on each trigger.
// Thread: the UI thread.
#include "parameters/PARI/CMsgPARClearParameterLayer.h"
#include "ui/UICUtil/CUIActionParamSettings.h"

#include <cstdint>

namespace UICUtil {

class CUIActionParamClearSettings : public CUIActionParamSettings,
                                    public PARI::CMsgPARClearParameterLayer::CMsgPARClearParameterLayerSender {
public:
    explicit CUIActionParamClearSettings(std::int32_t layer) : m_layer(layer) {}

    void execute(float argument) override;
    std::int32_t getLayer() const { return m_layer; }

private:
    std::int32_t m_layer;
};

} // namespace UICUtil
