#pragma once
// The stored stand-in for one pattern of a stored combination: a serialisation reference
// ("PatternReference", alias "Pattern": the persistent class the patterns are kept in) that
// streams the pattern's object id; the streamer's reference pass writes or reads the pattern
// itself. Its target must be a pattern. Owned by the tree packer. The reference keeps a counted
// hold on its target, so that a pattern read for a combination whose read then fails is never
// lost; the combination holds its patterns the same way. Thread: the streaming one.
#include "serialisation/SERI/IReference.h"
#include "stitch_processor/USP/elements/UspForward.h"

namespace SERI {
class IComplexTypeFactory;
}

namespace USP {

class CPatternReference : public SERI::IReference {
public:
    CPatternReference();

    // The element factory that createTarget asks; not owned.
    void setFactory(SERI::IComplexTypeFactory* factory) { m_factory = factory; }

    SERI::IComplexType* getTarget() const override;
    // A new, empty pattern from the factory, handed over to the caller (the streamer's reference
    // pass gives it back through setTarget); the reference's target stays. A missing factory, or
    // one that makes no pattern, is a programming error.
    SERI::IComplexType* createTarget() override;
    // The object must be a pattern (assertion); the reference holds it and records its object
    // id. Null lets the target go.
    void setTarget(SERI::IComplexType* target) override;
    // Lets the target go; the pattern lives on while others hold it.
    void deleteTarget() override { setTarget(nullptr); }

    const ElementPtr& getPattern() const { return m_pattern; }

private:
    SERI::IComplexTypeFactory* m_factory = nullptr;
    ElementPtr m_pattern;
};

} // namespace USP
