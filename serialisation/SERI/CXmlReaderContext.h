#pragma once
// The attribute context of one object that the XML reader reads: it hands every declared
// attribute to the reader's entry operations and keeps the name of the element whose frame the
// object is read in, so that its end tag can be checked after nested reads have moved on. Owned by
// the reader's stack of contexts; used on the reader's thread.
#include "serialisation/SERI/ISerContext.h"

#include <string>

namespace SERI {

class IStreamer;

class CXmlReaderContext : public ISerContext {
public:
    CXmlReaderContext() = default;

    // A null streamer is a programming error (assertion).
    void setStreamer(IStreamer* streamer);

    int getKind() const override { return 0; }
    bool hasAttribute(const char*) const override { return false; }
    // Each asserts that a streamer is bound.
    void addCollection(ICollectionAttribute& attribute) override;
    void addComplex(CComplexAttribute& attribute) override;
    void addSimple(ISimpleAttribute& attribute) override;

    const std::string& getElementName() const { return m_elementName; }
    void setElementName(const std::string& name) { m_elementName = name; }

private:
    IStreamer& streamer() const;

    std::string m_elementName;
    IStreamer* m_streamer = nullptr;
};

} // namespace SERI
