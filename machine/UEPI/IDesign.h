#pragma once
// One embroidery design: a chain of stop layers. Pointers it hands out stay its own.
#include "machine/UEPI/IDesignElement.h"

namespace UEPI {

class CTransformation;
class ILetteringData;
class IStopLayerIterator;
class IUepProgressCB;
class IUepStopWorkCB;
struct CRecalculationSettings;

class IDesign : public IDesignElement {
public:
    virtual void setRecalculationSettings(const CRecalculationSettings& settings) = 0;
    // Unique within the process; 0 for a combined design.
    virtual int getId() = 0;
    // Null when it has none.
    virtual const char* getName() = 0;
    // The number of coordinates before the first design stitch.
    virtual int getFirstStitchIndex() = 0;
    // Null for every design but a lettering one.
    virtual ILetteringData* getLetteringData() = 0;
    virtual void getStopLayerIterator(CIteratorAccess<IStopLayerIterator*>& out) = 0;
    virtual bool isRecalculationNeeded() = 0;
    // The handle to stop it, or null when nothing was started (the callback is told at once).
    virtual IUepStopWorkCB* startRecalculation(IUepProgressCB* progress) = 0;
    // Groups stop layers of equal thread where that hides no stitches.
    virtual bool optimizeColorSequence() = 0;
    // Makes the first coordinate a design stitch.
    virtual void normalizeFirstStitch() {}
    // A null name is ignored.
    virtual void setName(const char* name) = 0;
    virtual void transform(const CTransformation& transformation) = 0;
};

} // namespace UEPI
