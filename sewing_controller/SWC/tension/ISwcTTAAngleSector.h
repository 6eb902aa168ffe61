#pragma once
// One 45-degree sewing direction's thread-tension table, looked up by one key. The interface's own
// table is none. Thread: the sewing-controller manager's thread only. Owned by the
// direction-and-scalings strategy.
namespace PDU {
class CValueCorrection;
}

namespace SWC {

class ISwcTTAAngleSector {
public:
    virtual ~ISwcTTAAngleSector() = default;

    // aValue := the table's value at aKey; as it was without a table.
    virtual void getCorrespondingThreadTensionValue(const double& aKey, double& aValue) = 0;
    virtual const PDU::CValueCorrection* getValueCorrection() const { return nullptr; }
};

} // namespace SWC
