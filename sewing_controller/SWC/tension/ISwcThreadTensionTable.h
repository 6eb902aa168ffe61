#pragma once
// A thread-tension table looked up by two keys (stitch width or offset, and stitch length).
// The interface's own lookup answers nothing. Thread: the sewing-controller manager's thread only.
// Owned by the strategy that consults it.
namespace SWC {

class ISwcThreadTensionTable {
public:
    virtual ~ISwcThreadTensionTable() = default;

    // True when aValue was written; false leaves it as it was.
    virtual bool getCorrespondingThreadTensionValue(const double& /*aKey1*/, const double& /*aKey2*/,
                                                    double& /*aValue*/)
    {
        return false;
    }
};

} // namespace SWC
