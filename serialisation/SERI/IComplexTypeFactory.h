#pragma once
// Creates serialisable objects by type name while a reader fills nested objects. The global
// factory is one implementation; the message and command factories and classes that create
// their own children are others. Used on the reading thread.
#include <memory>

namespace SERI {

class IComplexType;

// A function that makes a new, empty object of one class.
using ComplexTypeCreator = std::unique_ptr<IComplexType> (*)();

// The creator of class T, for registrations: SERI::creatorOf<CPoint>.
template <class T>
std::unique_ptr<IComplexType> creatorOf()
{
    return std::make_unique<T>();
}

class IComplexTypeFactory {
public:
    virtual ~IComplexTypeFactory() = default;

    // A new object of the class registered under typeName, or null when there is none; the
    // name comes from outside input, so an unknown one is no programming error.
    virtual std::unique_ptr<IComplexType> create(const char* typeName) = 0;

protected:
    IComplexTypeFactory() = default;
    IComplexTypeFactory(const IComplexTypeFactory&) = default;
    IComplexTypeFactory& operator=(const IComplexTypeFactory&) = default;
};

} // namespace SERI
