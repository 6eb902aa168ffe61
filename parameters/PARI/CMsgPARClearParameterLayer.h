#pragma once
// Asks every public parameter set to clear one value layer of its parameters (those that hold a
// value there and that its callbacks allow) and to announce them. The layer is carried as it
// came: it may come from a script or the PC, so a layer other than USER (1) or TEMP (2) is not a
// programming error here; the sets trace it and ignore the request.
#include "messaging/MSGI/MsgClass.h"

#include <cstdint>

namespace PARI {

class CMsgPARClearParameterLayer : public MSGI::IMessage {
    MSGI_MESSAGE(CMsgPARClearParameterLayer, onMsgPARClearParameterLayer)

    CMsgPARClearParameterLayer() = default;
    explicit CMsgPARClearParameterLayer(std::int32_t layer) : m_layer(layer) {}

    std::int32_t getLayer() const { return m_layer; }
    // True for the layers a set can clear: USER and TEMP.
    bool isClearableLayer() const;

private:
    std::int32_t m_layer = 0;
};

} // namespace PARI
