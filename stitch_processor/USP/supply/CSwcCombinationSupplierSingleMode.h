#pragma once
// The supplier of the single mode: the machine sews one loaded stitch (a stored combination). The
// TEMP settings of each stitch survive in memory while others are loaded, and its USER settings
// are kept by the persistence under the stitch's object id. The first combination is the selected
// one (the one sewn), the second the one loaded last. Thread: the sewing controller's; owned by the
// stitch manager.
#include "stitch_processor/USP/supply/CSwcCombinationSupplier.h"

#include <cstdint>
#include <map>
#include <memory>

namespace USP {

class CSwcCombinationSupplierSingleMode : public CSwcCombinationSupplier {
public:
    explicit CSwcCombinationSupplierSingleMode(IStitchManager* stitchManager);
    ~CSwcCombinationSupplierSingleMode() override;

    // Layer 1 also empties the stored USER settings of the selected stitch, layer 2 forgets its
    // kept TEMP settings; any other layer is traced at Error and ignored. The scope is not used.
    void clearParameterLayer(std::int32_t layer, std::int32_t scope) override;
    ElementPtr clearParameterSingleSetting(std::int32_t setting, std::int32_t scope) override;
    // Reads the stitch, keeps the TEMP settings of the selected one and gives the new one its
    // stored USER and kept TEMP settings; with select it becomes the selected stitch. An
    // unreadable entry is reported ("Selected Stitch not found") and answers null.
    ElementPtr loadCombination(const USPI::CatalogReaderPtr& entry, bool select) override;
    ElementPtr getCombination() override { return m_firstCombination; }
    ElementPtr getWorkingCombination() override { return m_firstCombination; }
    bool isEmpty() override;
    // Loads and selects the stitch; only with a user callback. The index is not used.
    void replacePattern(const USPI::CatalogReaderPtr& entry, std::int32_t patternIndex,
                        UserCallback* callback) override;
    // Clears USER and TEMP of the pattern being sewn and forgets every kept TEMP setting.
    void restoreSettings(std::int32_t kind) override;
    void notifyUser() override;
    // Writes a copy of the selected stitch whose TEMP settings became USER settings, then keeps
    // and stores those settings as the stitch's own.
    void saveCombination(const USPI::CatalogWriterPtr& writer) override;
    // Stores the USER settings of the selected stitch; nothing for object id 0.
    void saveSettings() override;

    // Whether TEMP settings are kept for the object id.
    bool hasKeptTempSettings(std::uint16_t objectId) const { return m_tempStore.count(objectId) != 0; }

private:
    // Each works on the packer's tree and object id.
    void storeTempLayer(IElementTreePacker& treePacker);
    void restoreTempLayer(IElementTreePacker& treePacker);
    void restoreUserLayer(IElementTreePacker& treePacker);
    void saveUserLayer(IElementTreePacker& treePacker);
    // Puts the combination into the packer with its own object id.
    static IElementTreePacker& packed(const ElementPtr& combination);

    std::map<std::uint16_t, std::unique_ptr<CPropertyStream>> m_tempStore;
};

} // namespace USP
