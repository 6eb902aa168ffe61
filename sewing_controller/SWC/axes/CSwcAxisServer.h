#pragma once
// Makes the sewing controller's ten logical axes, owns them, and tells every user which axis plays
// which part in the current sewing mode: the X, Y, needle-position X and Y and clutch parts. In
// regular sewing the fabric feed Y is the Y axis; with the stitch regulator, the regulator's axis.
// Users ask for an axis at each use, so a switch reaches them at their next call.
// Thread: the sewing-controller manager's thread only; no locks. A process-wide instance, made on
// first use and destroyed when the sewing-controller subsystem terminates (its axes own channel
// senders, which must go while the framework still runs).
#include "sewing_controller/SWC/core/ASwcObject.h"

#include <vector>

namespace SWC {

class CSwcLogicalAxis;
class CSwcAxisFabricFeedX;
class CSwcAxisFabricFeedY;
class CSwcAxisNeedleBarClutch;
class CSwcAxisNeedlePositionX;
class CSwcAxisNeedlePositionY;
class CSwcAxisPresserFootPressure;
class CSwcAxisThreadTension;
class CSwcAxisUpperFeedY;
class CSwcAxisZRL;

class CSwcAxisServer {
public:
    CSwcAxisServer(const CSwcAxisServer&) = delete;
    CSwcAxisServer& operator=(const CSwcAxisServer&) = delete;

    // Makes the server and its axes on the first call (regular axes selected).
    static CSwcAxisServer* getInstance();
    // Deletes the server and its axes, if there is one; the next getInstance makes them again.
    static void destroyInstance();

    // The current axes; never null.
    CSwcLogicalAxis* getAxisX() const { return myCurrentAxisX; }
    CSwcLogicalAxis* getAxisY() const { return myCurrentAxisY; }
    CSwcLogicalAxis* getAxisNeedlePositionX() const { return myCurrentAxisNeedlePositionX; }
    CSwcLogicalAxis* getAxisNeedlePositionY() const { return myCurrentAxisNeedlePositionY; }
    CSwcLogicalAxis* getAxisNeedleBarClutch() const { return myCurrentAxisNeedleBarClutch; }
    // The fixed axes.
    CSwcLogicalAxis* getDefaultAxis() const { return myDefaultAxis; }
    CSwcLogicalAxis* getAxisPresserFootPressure() const;
    CSwcLogicalAxis* getAxisThreadTension() const;
    CSwcLogicalAxis* getAxisUpperFeedY() const;

    // The fabric feed Y as the Y axis; the X axis's range is reset. True when the feed axis exists.
    bool useRegularAxes();
    // The stitch-regulator axis as the Y axis; the X axis keeps its axis, and its range is reset
    // twice. True when the regulator's axis exists.
    bool useStitchRegulatorAxes();
    // Sets the flag on every axis, the default axis included.
    void setNotifyDifferentMaxTraversingRangeOnly(bool aOnly);
    // The axis gets the range 0, 0, 0 (dropped when unchanged under the notify-different flag) and
    // then sends its stored range. Nothing without an axis.
    void resetMaxTraversingRange(CSwcLogicalAxis* aAxis);

private:
    CSwcAxisServer();
    ~CSwcAxisServer();

    void createAxes();
    template <class Axis>
    Axis* createAxis(const char* name);

    // Every axis, in creation order; the server owns them.
    std::vector<ASwcObject*> myAxes;

    CSwcLogicalAxis* myDefaultAxis = nullptr;
    CSwcAxisNeedlePositionX* myAxisNeedlePositionX = nullptr;
    CSwcAxisNeedlePositionY* myAxisNeedlePositionY = nullptr;
    CSwcAxisFabricFeedX* myAxisFabricFeedX = nullptr;
    CSwcAxisFabricFeedY* myAxisFabricFeedY = nullptr;
    CSwcAxisZRL* myAxisZRL = nullptr;
    CSwcAxisNeedleBarClutch* myAxisNeedleBarClutch = nullptr;
    CSwcAxisThreadTension* myAxisThreadTension = nullptr;
    CSwcAxisPresserFootPressure* myAxisPresserFootPressure = nullptr;
    CSwcAxisUpperFeedY* myAxisUpperFeedY = nullptr;

    CSwcLogicalAxis* myCurrentAxisNeedlePositionX = nullptr;
    CSwcLogicalAxis* myCurrentAxisNeedlePositionY = nullptr;
    CSwcLogicalAxis* myCurrentAxisNeedleBarClutch = nullptr;
    CSwcLogicalAxis* myCurrentAxisX = nullptr;
    CSwcLogicalAxis* myCurrentAxisY = nullptr;
};

} // namespace SWC
