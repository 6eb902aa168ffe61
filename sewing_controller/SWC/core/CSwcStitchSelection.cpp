#include "sewing_controller/SWC/core/CSwcStitchSelection.h"

#include "messaging/TCSI/TraceLevels.h"
#include "messaging/TCSI/assertionFailed.h"
#include "parameters/PARI/CVariant.h"
#include "persistence/PCC/CCatalogEntry.h"
#include "persistence/PCC/CCatalogFolder.h"
#include "persistence/SDDI/CDeviceCatalogReader.h"
#include "persistence/SDDI/CSynchronousStorageDeviceCatalog.h"
#include "sewing_controller/SWC/core/CStitchManager.h"
#include "sewing_controller/SWC/core/ISewingController.h"
#include "sewing_controller/SWC/core/SwcTrace.h"
#include "stitch_processor/USP/elements/AElement.h"
#include "stitch_processor/USP/supply/CElementTreePacker.h"
#include "stitch_processor/USP/processor/CUspManager.h"

#include <iterator>
#include <string>

namespace SWC {

namespace {

constexpr std::uint16_t kCombinationNumber = 43; // SEW_COMBINATION_NUMBER
constexpr std::uint16_t kCatalogNodeIndex = 195; // KVD_CATALOG_NODE_INDEX

// The catalogues that a number is looked up in, in this order.
constexpr const char* kNumberedCatalogues[] = {"Practical", "Buttonhole", "Quilt", "Decorative"};
// The catalogue of the start stitch.
constexpr const char* kStartCatalogue[] = {"Practical"};

PARI::ParameterConstPtr longKey(std::uint16_t aId, std::int32_t aValue)
{
    return PARI::ParameterConstPtr(new PARI::CParameter(aId, PARI::VariantPtr(new PARI::CVariant(aValue))));
}

// Whether the entry reads whole, read as the processor reads it: into the stitch processor's packer,
// whose every read starts afresh and which is left empty (see NOTE 1).
bool readsWhole(const SDDI::DeviceCatalogReaderPtr& aReader)
{
    USP::CElementTreePacker* packer = USP::CUspManager::instance()->getElementTreePacker();
    TCSI_ASSERT(packer != nullptr);
    const bool read = aReader->readObject(*packer);
    packer->reset();
    return read;
}

} // namespace

CSwcStitchSelection::CSwcStitchSelection(CStitchManager* aStitchManager) : myStitchManager(aStitchManager)
{
    TCSI_ASSERT(aStitchManager != nullptr);
}

bool CSwcStitchSelection::selectStartStitch()
{
    if (myStitchChosen) {
        return false;
    }
    // Once tried, the start selection is not repeated: a catalogue without stitches stays so.
    myStitchChosen = true;
    return selectStitch(kStartCatalogue, std::size(kStartCatalogue), longKey(kCatalogNodeIndex, 1));
}

bool CSwcStitchSelection::selectStitchByNumber(std::int32_t aNumber)
{
    if (selectStitch(kNumberedCatalogues, std::size(kNumberedCatalogues), longKey(kCombinationNumber, aNumber))) {
        return true;
    }
    traceLine(TCSI::kTraceWarning, TCSI::kCategoryDefault,
              "CSwcStitchSelection: no stitch of number " + std::to_string(aNumber) + " selected");
    return false;
}

void CSwcStitchSelection::onMsgSWCSelectPattern(SWCI::CMsgSWCSelectPattern* aMessage)
{
    if (aMessage != nullptr) {
        selectStitchByNumber(aMessage->getNr());
    }
}

bool CSwcStitchSelection::selectStitch(const char* const* aCatalogues, std::size_t aCount,
                                       const PARI::ParameterConstPtr& aKey)
{
    ISewingController* controller = myStitchManager->getItsISewingController();
    if (controller == nullptr) {
        return false;
    }
    if (controller->isMachineRunning()) {
        traceLine(TCSI::kTraceWarning, TCSI::kCategoryDefault,
                  " << LoadNewCombination >>  NOT allowed in running mode --> ignored!!!");
        return false;
    }
    for (std::size_t index = 0; index < aCount; ++index) {
        SDDI::CSynchronousStorageDeviceCatalog catalog(aCatalogues[index]);
        const PCC::CatalogNodePtr node = catalog.findNode(catalog.getRootFolder(), aKey);
        if (node.isNull() || !node->isEntry()) {
            continue;
        }
        const SDDI::DeviceCatalogReaderPtr reader =
            catalog.openReader(PCC::CatalogEntryPtr(static_cast<PCC::CCatalogEntry*>(node.get())));
        if (reader.isNull() || !readsWhole(reader)) {
            traceLine(TCSI::kTraceError, TCSI::kCategoryDefault,
                      std::string("CSwcStitchSelection: the stitch \"") + node->getNodeName() + "\" of \"" +
                          aCatalogues[index] + "\" cannot be read");
            return false;
        }
        myStitchChosen = true;
        traceLine(TCSI::kTraceInfo, TCSI::kCategoryDefault,
                  std::string("CSwcStitchSelection: \"") + node->getNodeName() + "\" of \"" + aCatalogues[index] + "\"");
        myStitchManager->loadNewCombination(reader);
        controller->refreshStitchSnapShot();
        return true;
    }
    return false;
}

} // namespace SWC

// NOTE 1: a stitch that does not read must not reach the processor: in combination mode the
// processor lets go of the combination it sews before it reads the new one, and an entry that
// then fails leaves it an empty combination, with which the pedal does nothing. So the entry is
// read once before: a stitch that fails is refused here, with an Error, and the stitch selected
// before stays. The first read of a factory stitch takes its import file in (mending a damaged
// one from the factory data set), the second reads the archive.
