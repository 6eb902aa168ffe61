#pragma once
// The main statechart of the stitch regulator. So far its least form: the one operation that the
// bus client calls, the start of the sensor test, which posts evASLStartZRLTest to the statechart.
// FIXME: the statechart itself (foot watch, initialisation, update, sensor test, regulated
// sewing) and the objects it owns; until then every event is dropped.
// Thread: the stitch regulator's. Owned by the stitch-regulator manager.
#include "framework/statecharts/FwReactive.h"

namespace ASL {

class CASL : public FwReactive {
public:
    // A null thread is a fatal error.
    explicit CASL(FwThread* thread);

    // Asked by the bus client when the service screen starts the sensor test.
    void startZrlTest();

    std::int32_t dispatchToRoot(std::int32_t eventId) override;
};

} // namespace ASL
