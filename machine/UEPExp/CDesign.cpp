#include "machine/UEPExp/CDesign.h"

#include "machine/UEPExp/CStitchCoord.h"
#include "machine/UEPExp/CStitchIterator.h"
#include "machine/UEPExp/CStopLayer.h"
#include "machine/UEPExp/CStopLayerIterator.h"
#include "machine/UEPI/IUepProgressCB.h"
#include "machine/UEPI/StitchFunction.h"

#include <atomic>

namespace UEPExp {

namespace {
std::atomic<int> g_lastDesignId{0};
} // namespace

CDesign::CDesign() : m_id(++g_lastDesignId) {}

CDesign::~CDesign()
{
    clear();
}

void CDesign::clear()
{
    while (firstLayer != nullptr) {
        CStopLayer* following = firstLayer->next;
        delete firstLayer;
        firstLayer = following;
    }
}

UEPI::CDesignRect CDesign::getExtent(bool stitchesOnly)
{
    UEPI::CDesignRect extent;
    bool pending = true;
    for (CStopLayer* layer = firstLayer; layer != nullptr; layer = layer->next) {
        const UEPI::CDesignRect part = layer->getExtent(stitchesOnly);
        if (part.isEmpty()) {
            continue;
        }
        if (pending) {
            extent = part;
            pending = false;
        } else {
            extent.unite(part);
        }
    }
    return extent;
}

void CDesign::getStitchIterator(UEPI::CIteratorAccess<UEPI::IStitchIterator*>& out)
{
    out.setIterator(new CStitchIterator(firstLayer));
}

void CDesign::setRecalculationSettings(const UEPI::CRecalculationSettings& settings)
{
    m_settings = settings;
}

int CDesign::getFirstStitchIndex()
{
    int index = 0;
    for (CStopLayer* layer = firstLayer; layer != nullptr; layer = layer->next) {
        for (const CStitchCoord* c = layer->first; c != nullptr; c = c->next) {
            if (c->function == UEPI::eFunction_Design) {
                return index;
            }
            ++index;
        }
    }
    return index;
}

void CDesign::getStopLayerIterator(UEPI::CIteratorAccess<UEPI::IStopLayerIterator*>& out)
{
    out.setIterator(new CStopLayerIterator(firstLayer));
}

bool CDesign::isRecalculationNeeded()
{
    return m_settings.needsRecalculation();
}

UEPI::IUepStopWorkCB* CDesign::startRecalculation(UEPI::IUepProgressCB* progress)
{
    if (progress != nullptr) {
        progress->onFinished(false);
    }
    return nullptr;
}

void CDesign::setName(const char* name)
{
    if (name != nullptr) {
        m_name = name;
    }
}

void CDesign::transform(const UEPI::CTransformation& transformation)
{
    if (firstLayer != nullptr) {
        CStitchIterator(firstLayer).transform(transformation);
    }
}

void CDesign::appendLayer(CStopLayer* layer)
{
    layer->next = nullptr;
    if (firstLayer == nullptr) {
        firstLayer = layer;
        return;
    }
    CStopLayer* last = firstLayer;
    while (last->next != nullptr) {
        last = last->next;
    }
    last->next = layer;
}

} // namespace UEPExp
