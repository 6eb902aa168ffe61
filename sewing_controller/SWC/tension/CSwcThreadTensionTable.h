#pragma once
// A serialisable float-to-float thread-tension map ("Table", entries "Key" and "Value") under the
// type name "SWC_TTARegPractical". The strategies own one each but never consult it: its lookup
// only traces and answers nothing, and it is never stored (the class catalog gives that name to the
// correction table). Thread: the sewing-controller manager's thread only. Owned by its strategy.
#include "serialisation/PDU/CSmartMap.h"
#include "sewing_controller/SWC/tension/ASwcStoredType.h"
#include "sewing_controller/SWC/tension/ISwcThreadTensionTable.h"

#include <cstdint>

namespace SWC {

class CSwcThreadTensionTable : public ASwcStoredType, public ISwcThreadTensionTable {
public:
    static constexpr const char* kTypeName = "SWC_TTARegPractical";

    CSwcThreadTensionTable() : ASwcStoredType(kTypeName) {}
    void serialize(SERI::ISerContext& aContext) override;

    // Traces the keys at Info and answers false; aValue stays.
    bool getCorrespondingThreadTensionValue(const double& aKey1, const double& aKey2, double& aValue) override;

    PDU::CSmartMap<float, float>& getTable() { return myTable; }

private:
    PDU::CSmartMap<float, float> myTable;
};

} // namespace SWC
