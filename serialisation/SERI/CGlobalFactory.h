#pragma once
// The global class factory: classes without a factory of their own register a creator under
// their type name, and readers create nested objects by that name. All registrations happen
// during static initialisation and the start-up sequence, before any object is read; afterwards
// the map is only read, so it takes no lock. One instance, created on first use.
#include "serialisation/SERI/IComplexTypeFactory.h"

#include <map>
#include <memory>
#include <string>

namespace SERI {

class CGlobalFactory : public IComplexTypeFactory {
public:
    static CGlobalFactory& instance();

    // Registration at static initialisation: asserts the creator, then registerClassCreator on
    // the instance. Returns true, so that a file can register with
    // `const bool registered = SERI::CGlobalFactory::registerCreator("CPoint", &SERI::creatorOf<CPoint>);`
    static bool registerCreator(const char* typeName, ComplexTypeCreator creator);

    // A null name or creator, or a name registered before, is a programming error (assertion).
    void registerClassCreator(const char* typeName, ComplexTypeCreator creator);

    // A new object of the class registered under the name; null, with the error trace
    // "SERI::CGlobalFactory: no class creator registered for class: <name>", for any other name.
    std::unique_ptr<IComplexType> create(const char* typeName) override;

private:
    CGlobalFactory() = default;

    std::map<std::string, ComplexTypeCreator, std::less<>> m_creators;
};

} // namespace SERI
