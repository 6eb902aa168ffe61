#pragma once
// The plain attribute context: every declared attribute goes to the bound streamer's entry
// operation. Each streamer owns one; a streamer owned by another binds its context to the
// owner, so that the attributes reach the outer streamer. Thread: its streamer's.
#include "serialisation/SERI/ISerContext.h"

namespace SERI {

class IStreamer;

class CSContext : public ISerContext {
public:
    CSContext() = default;

    // A null streamer is a programming error (assertion).
    void setStreamer(IStreamer* streamer);

    int getKind() const override { return 0; }
    bool hasAttribute(const char*) const override { return false; }
    // Each asserts that a streamer is bound.
    void addCollection(ICollectionAttribute& attribute) override;
    void addComplex(CComplexAttribute& attribute) override;
    void addSimple(ISimpleAttribute& attribute) override;

private:
    IStreamer& streamer() const;

    IStreamer* m_streamer = nullptr;
};

} // namespace SERI
