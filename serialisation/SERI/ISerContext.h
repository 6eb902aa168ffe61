#pragma once
// The attribute context that serialize receives: each declared attribute is handed to it and
// goes on to the streamer, which reads or writes it. Owned by its streamer and used on the
// streamer's thread.

namespace SERI {

class CComplexAttribute;
class ICollectionAttribute;
class ISimpleAttribute;

class ISerContext {
public:
    virtual ~ISerContext() = default;

    // A context's special behaviour: 0 for plain contexts, 1 for the XMLENV reader, 2 for the
    // XMLENV writer (the map attributes frame their entries for it).
    virtual int getKind() const = 0;
    // True when the input holds an attribute of that name; plain contexts answer false. Lets a
    // class read attributes that some inputs lack.
    virtual bool hasAttribute(const char* name) const = 0;
    virtual void addCollection(ICollectionAttribute& attribute) = 0;
    virtual void addComplex(CComplexAttribute& attribute) = 0;
    virtual void addSimple(ISimpleAttribute& attribute) = 0;

protected:
    ISerContext() = default;
    ISerContext(const ISerContext&) = default;
    ISerContext& operator=(const ISerContext&) = default;
};

} // namespace SERI
