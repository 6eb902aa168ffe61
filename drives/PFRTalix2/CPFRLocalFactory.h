#pragma once
// Builds the elements of the presser-foot recognition's tables by type name while their
// configuration is read. One instance, made at its first use. Any reading thread.
#include "serialisation/SERI/IComplexTypeFactory.h"

namespace PFRTalix2 {

class CPFRLocalFactory : public SERI::IComplexTypeFactory {
public:
    static CPFRLocalFactory& instance();

    // "CSensor2Id" and "CId2PresserFootFamily"; any other name is outside input: traced as an Error, answered with null.
    std::unique_ptr<SERI::IComplexType> create(const char* typeName) override;
};

} // namespace PFRTalix2
