#pragma once
// The part that every IO point shares, whatever its kind: a named piece of machine hardware that a
// component finds in the IO-point registry, converts to the kind it needs with that kind's
// fromIOPoint, checks, opens and finally closes. Points of several kinds derive from this part
// virtually, so one object has exactly one of it. Owned by whoever made the point (the emulator,
// the host channel); users hold plain pointers. Thread: as the kind says.

namespace IOPI {

class IIOPoint {
public:
    virtual ~IIOPoint() = default;

    // Stops using the point.
    virtual bool close() = 0;
    // Makes the point ready for use.
    virtual bool open() = 0;
    virtual int getStatus() { return 0; }
    // True when the point can be used.
    virtual bool check() = 0;

protected:
    IIOPoint() = default;
    IIOPoint(const IIOPoint&) = default;
    IIOPoint& operator=(const IIOPoint&) = default;
};

} // namespace IOPI
