// Placeholder definitions until the editing operations are built: each does nothing.
#include "ui/UICEby/CUICEbyCombinedDesign.h"

namespace UICEby {

UEPI::IDesign* CUICEbyCombinedDesign::loadDesign(bool /*replace*/, const SDDI::DeviceCatalogReaderPtr& /*reader*/,
                                                 const PCC::CatalogNodePtr& /*entry*/, std::int32_t /*flag*/)
{
    return nullptr;
}

void CUICEbyCombinedDesign::cloneSelectedDesign() {}

UEPI::IDesign* CUICEbyCombinedDesign::addDesignCopy(UEPI::IDesign* /*design*/)
{
    return nullptr;
}

UEPI::IDesign* CUICEbyCombinedDesign::addDesignFromStitches(UEPI::CIteratorAccess<UEPI::IStitchIterator*> /*stitches*/,
                                                            std::int32_t /*position*/)
{
    return nullptr;
}

void CUICEbyCombinedDesign::removeAllDesigns() {}

void CUICEbyCombinedDesign::removeDesign(UEPI::IDesign* /*design*/) {}

void CUICEbyCombinedDesign::removeDesignsByName(const char* /*name*/) {}

void CUICEbyCombinedDesign::deleteSelectedDesign() {}

void CUICEbyCombinedDesign::addBastingStitches(bool /*followHoopOutline*/) {}

void CUICEbyCombinedDesign::removeBastingStitches() {}

void CUICEbyCombinedDesign::centerDesignInHoop(UEPI::IDesign* /*design*/) {}

void CUICEbyCombinedDesign::selectHoopForDesign() {}

void CUICEbyCombinedDesign::transformDesign(std::int32_t /*kind*/, float /*value*/, float /*secondValue*/) {}

void CUICEbyCombinedDesign::resetTransformation(UEPI::IDesign* /*design*/) {}

bool CUICEbyCombinedDesign::resequenceColorLayers()
{
    return false;
}

void CUICEbyCombinedDesign::setStopLayerThread(UEPI::IStopLayer* /*stopLayer*/, UEPI::IThreadData* /*thread*/) {}

UEPI::IUepStopWorkCB* CUICEbyCombinedDesign::recalculateStitchData(UEPI::IUepProgressCB* /*progress*/)
{
    return nullptr;
}

void CUICEbyCombinedDesign::writeDesignData(const SDDI::DeviceCatalogWriterPtr& /*writer*/) {}

} // namespace UICEby
