#pragma once
// A serialisable float-to-float thread-tension map ("Table", entries "Key" and "Value") under the
// type name "SWC_TTARegPractical". The strategies own one each but never consult it: its lookup
// only traces and answers nothing, and it is never stored (the class catalog gives that name to the
// correction table). Thread: the sewing-controller manager's thread only. Owned by its strategy.
#include "serialisation/PDU/CSmartMap.h"
#include "serialisation/SERI/IComplexType.h"
#include "sewing_controller/SWC/ISwcThreadTensionTable.h"

#include <cstdint>

namespace SWC {

class CSwcThreadTensionTable : public SERI::IComplexType, public ISwcThreadTensionTable {
public:
    static constexpr const char* kTypeName = "SWC_TTARegPractical";

    const char* getName() const override { return kTypeName; }
    void serialize(SERI::ISerContext& aContext) override;
    std::uint16_t getObjectId() const override { return myObjectId; }
    void setObjectId(std::uint16_t aObjectId) override { myObjectId = aObjectId; }
    std::int32_t getVersion() const override { return myVersion; }
    void setVersion(std::int32_t aVersion) override { myVersion = aVersion; }

    // Traces the keys at Info and answers false; aValue stays.
    bool getCorrespondingThreadTensionValue(const double& aKey1, const double& aKey2, double& aValue) override;

    PDU::CSmartMap<float, float>& getTable() { return myTable; }

private:
    PDU::CSmartMap<float, float> myTable;
    std::uint16_t myObjectId = 1;
    std::int32_t myVersion = 1;
};

} // namespace SWC
