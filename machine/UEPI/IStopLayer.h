#pragma once
// One colour block of a design: its thread and its coordinates.
#include "machine/UEPI/IDesignElement.h"

namespace UEPI {

class IThreadData;

class IStopLayer : public IDesignElement {
public:
    // A view into the stop layer.
    virtual IThreadData* getThreadData() = 0;
};

} // namespace UEPI
