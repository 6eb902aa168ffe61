#pragma once
// An alias: registers the IO point of another node ("CloneOf") a second time, under its own name
// ("PointId"), so that machine software that asks for either name gets the same point. Its value
// is always 0. The namespace registers the aliases after every other point, and no node may
// reference an alias. Thread: the emulator's. Owned by the parent's map.
#include "emulator/PFE/CExpression.h"

#include <string>

namespace IOPI {
class IIOPoint;
}

namespace PFE {

class CClonedIOPoint : public CExpression {
public:
    // Removes its own name from the registry when it still holds the point registered under it.
    ~CClonedIOPoint() override;

    const char* getName() const override { return "ClonedIOPoint"; }
    // "PointId", "CloneOf", then the cloned node's "PointId". A "CloneOf" that names no usable
    // node is broken factory data: fatal.
    void resolveInputs() override;
    // Registers what the registry holds under the cloned name under its own name too (also when
    // it holds nothing), then the sub-expressions. A name taken already is refused (traced).
    bool registerPoints() override;
    // The cloned point's name. Not empty even before the node is resolved, so that the namespace
    // treats an alias as one from the start.
    std::string getCloneSource() const override { return m_sourceName; }
    double compute() override { return 0.0; }

private:
    std::string m_ownName;
    std::string m_cloneOfName;
    std::string m_sourceName = "abc";
    bool m_registered = false;
    IOPI::IIOPoint* m_registeredPoint = nullptr;
};

} // namespace PFE
