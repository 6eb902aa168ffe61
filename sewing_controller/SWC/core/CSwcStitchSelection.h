#pragma once
// Chooses the stored stitch that the sewing controller sews, in the place of the sewing user
// interface, which is not built: at the first entry into regular sewing the first stitch of the
// catalogue "Practical" (the entry at position 1), and on a CMsgSWCSelectPattern the stitch whose
// SEW_COMBINATION_NUMBER is the message's number, searched in "Practical", "Buttonhole", "Quilt"
// and "Decorative" in this order. The chosen entry's reader goes to the stitch manager's
// loadNewCombination, as the bus request of a new combination hands it over, once the entry has
// been read whole: a stitch that does not read is refused and the one selected before stays.
// FIXME: the sewing user interface selects through its catalogs and sends that bus request; this
// class goes once it does.
// Thread: the sewing-controller manager's (the receiver is bound to the thread that builds it);
// the catalogues are searched there, each request awaited. Owned by the mode changer; the stitch
// manager is borrowed.
#include "parameters/PARI/CParameter.h"
#include "sewing_controller/SWCI/CMsgSWCSelectPattern.h"

#include <cstddef>
#include <cstdint>

namespace SWC {

class CStitchManager;

class CSwcStitchSelection : public SWCI::CMsgSWCSelectPattern::CMsgSWCSelectPatternReceiver {
public:
    // A null stitch manager is a programming error (assertion).
    explicit CSwcStitchSelection(CStitchManager* aStitchManager);

    // Loads the first stitch of "Practical" unless a stitch was chosen already; false when none
    // was loaded now.
    bool selectStartStitch();
    // Loads the stitch of the number; false, with a Warning, when no catalogue holds it or the
    // machine runs.
    bool selectStitchByNumber(std::int32_t aNumber);

    void onMsgSWCSelectPattern(SWCI::CMsgSWCSelectPattern* aMessage) override;

private:
    // Loads the first entry that carries the property's value in the first of the catalogues
    // that holds one; false when none does or the machine runs, and false with an Error when the
    // entry does not read: the stitch selected before stays.
    bool selectStitch(const char* const* aCatalogues, std::size_t aCount, const PARI::ParameterConstPtr& aKey);

    CStitchManager* myStitchManager;
    bool myStitchChosen = false;
};

} // namespace SWC
