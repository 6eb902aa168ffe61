#pragma once
// A named attribute over a member that is itself a serialisable object: either an embedded
// object, or (dynamic form) a member pointer that owns its object (or a counted pointer that holds
// a reference to it), which a reader replaces by one the factory creates from the type name in the
// input. Built on the stack by a serialize
// declaration; points into the object being streamed. Thread: the streaming one.
#include "serialisation/SERI/ISerializable.h"

#include <memory>
#include <string>
#include <type_traits>

namespace MMU {
template <class T>
class CRcPtr;
}

namespace SERI {

class IComplexType;
class IComplexTypeFactory;
class IStreamer;

class CComplexAttribute : public ISerializable {
public:
    // An empty attribute: no object, not dynamic.
    CComplexAttribute();
    // Over an embedded object; a null object is a programming error (assertion).
    CComplexAttribute(const char* name, IComplexType* object);
    // Dynamic, over a member pointer that owns its object (null for none). The factory creates
    // the objects a reader asks for; only objects of class E are stored in the member.
    template <class E>
    CComplexAttribute(const char* name, E** member, IComplexTypeFactory* factory)
        : CComplexAttribute(name, member, factory, &RawSlot<E>::kOps)
    {
    }
    template <class E>
    CComplexAttribute(const char* name, std::unique_ptr<E>* member, IComplexTypeFactory* factory)
        : CComplexAttribute(name, member, factory, &OwnedSlot<E>::kOps)
    {
    }
    // Over a counted pointer: the object read is held by the member's reference, and other
    // holders may keep it after the member lets it go. The caller includes framework/MMU/CRcPtr.h.
    template <class E>
    CComplexAttribute(const char* name, MMU::CRcPtr<E>* member, IComplexTypeFactory* factory)
        : CComplexAttribute(name, member, factory, &CountedSlot<E>::kOps)
    {
    }

    // Fill or write the object, if there is one.
    IInputStreamer& readFrom(IInputStreamer& streamer) override;
    const char* getName() const override { return m_name.c_str(); }
    IOutputStreamer& writeTo(IOutputStreamer& streamer) override;

    // Calls the streamer's streamComplex with this attribute; a null streamer is a programming
    // error (assertion).
    virtual void accept(IStreamer* streamer);

    // Dynamic form: deletes the object the member holds, then stores a new object of that type
    // name from the factory and returns it; null (and the member null) when the factory knows no
    // such class or makes an object that is not of the member's class (traced at level Error).
    // Embedded form: the embedded object, whatever the name.
    IComplexType* createObject(const char* typeName);
    // The object's type name; "" when there is none.
    const char* getTypeName() const;
    bool isDynamic() const { return m_ops != nullptr; }
    // True only for a dynamic attribute whose member holds no object.
    bool isNull() const;
    // Dynamic form: deletes the object the member holds, which owns it, and leaves the member
    // null (see NOTE 1 in the .cpp). Embedded form: false and nothing done; a reader that meets
    // "no object" for an embedded member treats that as a format error of its input.
    bool setNull();
    // The object, or null.
    IComplexType* getObject() const;

private:
    // How a dynamic attribute reaches its member pointer without knowing its type.
    struct SlotOps {
        IComplexType* (*get)(const void* member);
        // Deletes the object held and stores object; false (and nothing done) when object is not
        // null and not of the member's class.
        bool (*reset)(void* member, IComplexType* object);
    };

    template <class E>
    static E* cast(IComplexType* object)
    {
        if constexpr (std::is_same_v<E, IComplexType>) {
            return object;
        } else {
            return dynamic_cast<E*>(object);
        }
    }

    template <class E>
    struct RawSlot {
        static IComplexType* get(const void* member) { return *static_cast<E* const*>(member); }
        static bool reset(void* member, IComplexType* object)
        {
            E* typed = cast<E>(object);
            if (object != nullptr && typed == nullptr) {
                return false;
            }
            E*& slot = *static_cast<E**>(member);
            delete slot;
            slot = typed;
            return true;
        }
        static constexpr SlotOps kOps{&get, &reset};
    };

    template <class E>
    struct OwnedSlot {
        static IComplexType* get(const void* member) { return static_cast<const std::unique_ptr<E>*>(member)->get(); }
        static bool reset(void* member, IComplexType* object)
        {
            E* typed = cast<E>(object);
            if (object != nullptr && typed == nullptr) {
                return false;
            }
            static_cast<std::unique_ptr<E>*>(member)->reset(typed);
            return true;
        }
        static constexpr SlotOps kOps{&get, &reset};
    };

    template <class E>
    struct CountedSlot {
        static IComplexType* get(const void* member) { return static_cast<const MMU::CRcPtr<E>*>(member)->get(); }
        static bool reset(void* member, IComplexType* object)
        {
            E* typed = cast<E>(object);
            if (object != nullptr && typed == nullptr) {
                return false;
            }
            *static_cast<MMU::CRcPtr<E>*>(member) = typed;
            return true;
        }
        static constexpr SlotOps kOps{&get, &reset};
    };

    CComplexAttribute(const char* name, void* member, IComplexTypeFactory* factory, const SlotOps* ops);

    IComplexType* m_embedded = nullptr;
    void* m_member = nullptr;
    std::string m_name;
    IComplexTypeFactory* m_factory = nullptr;
    const SlotOps* m_ops = nullptr;
};

} // namespace SERI
