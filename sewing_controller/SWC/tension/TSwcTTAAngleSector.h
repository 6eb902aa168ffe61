#pragma once
// What the eight angle-sector classes share: a serialisable object (no attributes, version 1)
// whose type name names its stored table "SWC_TTA_<n>_AngleSector", loaded by loadTable. The eight
// classes differ only in n. Thread: the sewing-controller manager's thread only.
#include "messaging/TCSI/assertionFailed.h"
#include "serialisation/PDU/CValueCorrection.h"
#include "sewing_controller/SWC/tension/ASwcStoredType.h"
#include "sewing_controller/SWC/tension/ISwcTTAAngleSector.h"
#include "sewing_controller/SWC/tension/SwcThreadTensionInternals.h"

#include <cstdint>
#include <memory>

namespace SWC {

template <int N>
class TSwcTTAAngleSector : public ASwcStoredType, public ISwcTTAAngleSector {
public:
    static_assert(N >= 0 && N <= 7, "eight sectors");
    static constexpr char kTypeName[] = {'S', 'W', 'C', '_', 'T', 'T', 'A', '_', static_cast<char>('0' + N),
                                         '_', 'A', 'n', 'g', 'l', 'e', 'S', 'e', 'c',
                                         't', 'o', 'r', '\0'};

    TSwcTTAAngleSector() : ASwcStoredType(kTypeName) {}

    // Replaces the table by the stored table of the class's type name (blocking until read).
    void loadTable()
    {
        myValueCorrection.reset();
        myValueCorrection = swctension::loadValueCorrection(kTypeName);
        TCSI_ASSERT(myValueCorrection != nullptr);
    }
    void getCorrespondingThreadTensionValue(const double& aKey, double& aValue) override
    {
        if (myValueCorrection != nullptr) {
            aValue = myValueCorrection->correct(aKey);
        }
    }
    const PDU::CValueCorrection* getValueCorrection() const override { return myValueCorrection.get(); }

private:
    std::unique_ptr<PDU::CValueCorrection> myValueCorrection;
};

} // namespace SWC
