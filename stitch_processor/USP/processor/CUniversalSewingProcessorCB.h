#pragma once
// Holds the user callback of the processor (the sewing controller's), null until the user
// registers it. The stitch manager and the command supplier keep the holder, not the callback,
// and ask it each time, so a callback registered after them is still found. Owned by the
// processor manager. Thread: the sewing controller's.
namespace USPI {
class IUniversalSewingProcessorUserCB;
}

namespace USP {

class CUniversalSewingProcessorCB {
public:
    CUniversalSewingProcessorCB() = default;

    // A null callback is a programming error (assertion).
    void setItsIUniversalSewingProcessorUserCB(USPI::IUniversalSewingProcessorUserCB* callback);
    // Clears the callback, whatever the argument.
    void clearItsIUniversalSewingProcessorUserCB(USPI::IUniversalSewingProcessorUserCB* callback);
    // May be null.
    USPI::IUniversalSewingProcessorUserCB* getItsIUniversalSewingProcessorUserCB() const { return m_userCallback; }

private:
    USPI::IUniversalSewingProcessorUserCB* m_userCallback = nullptr;
};

} // namespace USP
