#pragma once
// Creates the objects of a namespace file by type name while it is read: the nodes of every kind
// and their attributes ("Attribute"). The names are compared exactly (letter case counts). A name
// that is not in the vocabulary, or whose node kind this build does not have, gives a stand-in
// node that reads nothing and refuses the namespace when it is resolved, with an Error trace that
// names the node and the type. One instance for the process. Thread: the reading one.
#include "serialisation/SERI/IComplexTypeFactory.h"

#include <cstddef>
#include <memory>

namespace PFE {

class CExpressionFactory : public SERI::IComplexTypeFactory {
public:
    // The one instance, made on the first call.
    static CExpressionFactory& getInstance();

    // Never null: the object of the type, or the stand-in of an unknown one.
    std::unique_ptr<SERI::IComplexType> create(const char* typeName) override;

    // The vocabulary, for tests: the number of type names and whether the factory makes a name.
    static std::size_t getTypeNameCount();
    static bool isBuilt(const char* typeName);
};

} // namespace PFE
