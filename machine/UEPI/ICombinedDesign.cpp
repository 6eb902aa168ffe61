/*
 * Default lookups that walk an iterator supplied by the derived class until an entry matches, plus
 * defaults for lettering and merging that do nothing and report so with null or false.
 */
#include "machine/UEPI/ICombinedDesign.h"

#include "machine/UEPI/IDesignIterator.h"
#include "machine/UEPI/IStopLayerIterator.h"

namespace UEPI {

IDesign* ICombinedDesign::getDesign(int id)
{
    // The handle starts out null and stays so if getDesignIterator sets nothing; its destructor
    // releases the iterator on each return path.
    CIteratorAccess<IDesignIterator*> designs;
    getDesignIterator(designs);
    if (designs.get() == nullptr) {
        return nullptr;
    }
    while (IDesign* design = designs.get()->next()) {
        if (design->getId() == id) {
            return design;
        }
    }
    return nullptr;
}

IDesign* ICombinedDesign::getDesignAt(unsigned short index)
{
    CIteratorAccess<IDesignIterator*> designs;
    getDesignIterator(designs);
    if (designs.get() == nullptr) {
        return nullptr;
    }
    unsigned place = 0;
    while (IDesign* design = designs.get()->next()) {
        if (place++ == index) {
            return design;
        }
    }
    return nullptr;
}

IStopLayer* ICombinedDesign::getStopLayerAt(unsigned short index)
{
    CIteratorAccess<IStopLayerIterator*> layers;
    getStopLayerIterator(layers);
    if (layers.get() == nullptr) {
        return nullptr;
    }
    unsigned place = 0;
    while (IStopLayer* layer = layers.get()->next()) {
        // Compared before it is counted up, so index 2 answers the third layer, whichever design
        // holds it; an index past the end runs the iterator out and gives null.
        if (place++ == index) {
            return layer;
        }
    }
    return nullptr;
}

IDesign* ICombinedDesign::loadAndAddLetteringDesign(SERI::IInputStreamer*, PARI::IParameterSet*, int)
{
    return nullptr;
}

IDesign* ICombinedDesign::loadAndAddLetteringDesign(SDDI::CDeviceCatalogReader*, const MMU::CRcPtr<PCC::CCatalogNode>&,
                                                    int)
{
    return nullptr;
}

bool ICombinedDesign::mergeDesigns(int, int)
{
    return false;
}

} // namespace UEPI
