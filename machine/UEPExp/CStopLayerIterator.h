#pragma once
// Walks stop layers: started on a design, its layers and those of the designs chained after it;
// started on a stop layer, that layer and the later ones of its design. Also computes the colour
// order that groups layers of one thread without changing which stitches lie on top. Thread: the
// designs'. Heap iterators live while a CIteratorAccess handle holds them.
#include "machine/UEPI/IStopLayerIterator.h"

namespace UEPExp {

class CDesign;
class CStopLayer;

class CStopLayerIterator : public UEPI::IStopLayerIterator {
public:
    explicit CStopLayerIterator(CDesign* design);
    explicit CStopLayerIterator(CStopLayer* layer);

    void destroySelf() override { delete this; }
    int getCount() override;
    // Positions count from the cursor; a layer keeps its place unless a layer of the same thread
    // comes before it and no layer in between has stitches that overlap it.
    bool computeColorOrder(std::vector<int>& order) override;
    UEPI::IStopLayer* current() override;
    UEPI::IStopLayer* next() override;

    // Back to the start.
    void reset();

private:
    void advance();

    CDesign* m_design = nullptr;
    CStopLayer* m_cursor = nullptr;
    CDesign* m_startDesign = nullptr;
    CStopLayer* m_startLayer = nullptr;
};

} // namespace UEPExp
