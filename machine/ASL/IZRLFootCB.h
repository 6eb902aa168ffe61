#pragma once
// What a foot command reports to the object that asked for it. Every notice does nothing by
// default, so a requester implements only what its commands report; a statechart turns each into
// an event on its own queue. Thread: the stitch regulator's.
#include <cstdint>

namespace ASL {

class IZRLFootCB {
public:
    virtual ~IZRLFootCB() = default;

    virtual void onApplicationStarted() {}
    // The command succeeded.
    virtual void onCommandDone() {}
    // The command failed for good.
    virtual void onCommandFailed() {}
    // The command timed out for good.
    virtual void onCommandTimeout() {}
    virtual void onDownloadIsNecessary() {}
    // The sensor saw no fabric movement.
    virtual void onFabricNotMoved() {}
    virtual void onLedIsOn(bool) {}
    // 'a' application, 'p' bootloader.
    virtual void onModeIs(char) {}
    // The foot's flash page size in 16-bit words.
    virtual void onPageSizeIs(std::uint8_t) {}
    // A sensor resolution in millimetres per count.
    virtual void onResolutionIs(float) {}
    // One sensor reading in counts.
    virtual void onXyDataIs(std::int16_t, std::int16_t) {}

protected:
    IZRLFootCB() = default;
    IZRLFootCB(const IZRLFootCB&) = default;
    IZRLFootCB& operator=(const IZRLFootCB&) = default;
};

} // namespace ASL
