#pragma once
// Whoever watches a control link: told the id of the linked parameter when the link is notified,
// so that it can recompute what depends on it. Links never own their observers. Thread: the
// processor's.
#include <cstdint>

namespace USP {

class IControlLinkObserver {
public:
    virtual ~IControlLinkObserver() = default;

    virtual void onControlLinkChanged(std::uint16_t parameterId) = 0;

protected:
    IControlLinkObserver() = default;
    IControlLinkObserver(const IControlLinkObserver&) = default;
    IControlLinkObserver& operator=(const IControlLinkObserver&) = default;
};

} // namespace USP
