#pragma once
// A two-key thread-tension table kept in one single-key value-correction table, whose key holds
// row × 10 + column: the first key's whole part picks two rows, its fraction blends them, and the
// second key is interpolated along each row. Thread: the sewing-controller manager's thread only.
// Owned by its strategy.
#include "sewing_controller/SWC/tension/ISwcThreadTensionTable.h"

#include <memory>
#include <string>

namespace PDU {
class CValueCorrection;
}

namespace SWC {

class CSwcFakedTwoDimensionTable : public ISwcThreadTensionTable {
public:
    CSwcFakedTwoDimensionTable();
    ~CSwcFakedTwoDimensionTable() override;

    // Replaces the table by the stored table of that name (blocking until it is read); a table
    // that is not stored answers 0.0 for every key. True.
    bool loadTable(const std::string& aName);
    // False, and aValue as it was, before loadTable.
    bool getCorrespondingThreadTensionValue(const double& aKey1, const double& aKey2, double& aValue) override;
    // Null before loadTable.
    const PDU::CValueCorrection* getValueCorrection() const { return myValueCorrection.get(); }

private:
    std::unique_ptr<PDU::CValueCorrection> myValueCorrection;
};

} // namespace SWC
