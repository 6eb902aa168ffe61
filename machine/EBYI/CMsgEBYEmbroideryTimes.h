#pragma once
// The times per layer of a design and of its draft. Nothing in this system sends or receives it.
// Built on the sending thread, read on the receivers'.
#include "messaging/MSGI/MsgClass.h"

#include <utility>
#include <vector>

namespace EBYI {

class CMsgEBYEmbroideryTimes : public MSGI::IMessage {
    MSGI_MESSAGE(CMsgEBYEmbroideryTimes, onMsgEBYEmbroideryTimes)

    CMsgEBYEmbroideryTimes() = default;
    CMsgEBYEmbroideryTimes(std::vector<double> designLayerTimes, std::vector<double> draftLayerTimes)
        : m_designLayerTimes(std::move(designLayerTimes)), m_draftLayerTimes(std::move(draftLayerTimes))
    {
    }

    const std::vector<double>& getDesignLayerTimes() const { return m_designLayerTimes; }
    const std::vector<double>& getDraftLayerTimes() const { return m_draftLayerTimes; }

private:
    std::vector<double> m_designLayerTimes;
    std::vector<double> m_draftLayerTimes;
};

} // namespace EBYI
