#pragma once
// What the two table-driven shifters share: a stored two-key table named by their type name,
// read again by initializeTables, which is the table they consult; a serialisable float map they
// own but never consult; and the practical stitch's point table as their single-key lookup.
// Thread: the sewing-controller manager's thread only. Owned by the coordinate distributor.
#include "sewing_controller/SWC/tension/ASwcStoredType.h"
#include "sewing_controller/SWC/tension/CSwcFakedTwoDimensionTable.h"
#include "sewing_controller/SWC/tension/CSwcThreadTensionTable.h"
#include "sewing_controller/SWC/tension/ISwcThreadTensionShifter.h"

namespace SWC {

class ASwcTableDrivenShifter : public ISwcThreadTensionShifter, public ASwcStoredType {
public:
    // The stored table of the type name, read again.
    void initializeTables();
    // The two-key lookup in the current table; false without one.
    using ISwcThreadTensionStrategy::getCorrespondingThreadTensionValue;
    bool getCorrespondingThreadTensionValue(const double& aKey1, const double& aKey2, double& aValue);
    // The practical stitch's configured point table.
    void getCorrespondingThreadTensionValue(const double& aKey, double& aValue);

protected:
    // aTypeName: a literal, the stored table's name.
    ASwcTableDrivenShifter(CSwcConfiguration* aConfiguration, const char* aTypeName);

private:
    CSwcThreadTensionTable myThreadTensionTable;
    CSwcFakedTwoDimensionTable myFakedTable;
    ISwcThreadTensionTable* myCurrentTable = nullptr;
};

} // namespace SWC
