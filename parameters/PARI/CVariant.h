#pragma once
// The value cell of the parameter store: one value of one of eight types, tagged with its type
// code. Variants come from the pool "CVariant" and are shared by counted pointers (VariantPtr,
// VariantConstPtr); a variant that several holders share is never changed in place: a new value
// is a new variant. The count may be changed on any thread; the value belongs to one thread at a
// time.
#include "framework/MMU/CRcPtr.h"
#include "framework/MMU/CRcPtrConst.h"
#include "framework/MMU/CRefCounted.h"
#include "serialisation/SERI/IComplexType.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace BTI {
class CByteArray;
}

namespace MMU {
class CUntypedMemPool;
}

namespace SERI {
class IInputStreamer;
class ISerContext;
} // namespace SERI

namespace PARI {

class CVariant;
using VariantPtr = MMU::CRcPtr<CVariant>;
using VariantConstPtr = MMU::CRcPtrConst<CVariant>;

class CVariant : public MMU::CRefCounted {
public:
    // The type codes; the dictionary gives each parameter one of them.
    enum EType : std::uint16_t {
        eEmpty = 0,
        eBool = 1,
        eLong = 2,
        eFloat = 3,
        eString = 4,
        eLongVector = 5,
        eDoubleVector = 6,
        eStringVector = 7,
        eByteArray = 8,
    };
    static constexpr std::uint16_t kLastType = eByteArray;
    // The handle of no variant.
    static constexpr std::uint16_t kNoHandle = 0xFFFF;
    // Blocks of the pool "CVariant".
    static constexpr std::uint32_t kPoolSize = 40000;

    class CStreamer;

    CVariant();
    explicit CVariant(bool value);
    explicit CVariant(std::int32_t value);
    explicit CVariant(float value);
    explicit CVariant(const char* value);
    explicit CVariant(const std::string& value);
    explicit CVariant(const std::vector<std::int32_t>& value);
    explicit CVariant(const std::vector<double>& value);
    explicit CVariant(const std::vector<std::string>& value);
    // Takes the array over; a null array is a programming error (assertion).
    explicit CVariant(std::unique_ptr<BTI::CByteArray> value);
    // The empty value of the type: false, 0, 0.0, "", empty vectors, an empty byte array. A code
    // above kLastType is a programming error (assertion).
    explicit CVariant(EType type);
    // A numeric variant of the type made from the float: true for anything but 0.0 and NaN, a long
    // truncated toward zero, the float itself. Any other type is a programming error (assertion).
    CVariant(float value, EType type);
    // Deep copy; the copy is not shared yet.
    CVariant(const CVariant& other);
    ~CVariant() override;

    // From the pool "CVariant"; a size other than the class's is a programming error (assertion).
    static void* operator new(std::size_t size);
    static void operator delete(void* block);

    // The variant in the pool block of the handle; null for kNoHandle. A handle beyond the pool
    // is a programming error (assertion).
    static CVariant* fromHandle(std::uint16_t handle);
    // The pool index of the variant's block; kNoHandle for none and for a variant that does not
    // lie in the pool (a local object, or one the pool served from the heap when it ran empty).
    static std::uint16_t toHandle(const CVariant* variant);

    // A new deep copy from the pool.
    VariantPtr clone() const;

    std::uint16_t getType() const { return m_type; }
    bool isNull() const { return m_type == eEmpty; }
    bool isBool() const { return m_type == eBool; }
    bool isLong() const { return m_type == eLong; }
    bool isFloat() const { return m_type == eFloat; }
    bool isDouble() const { return m_type == eFloat; }
    bool isString() const { return m_type == eString; }
    bool isLongVector() const { return m_type == eLongVector; }
    bool isDoubleVector() const { return m_type == eDoubleVector; }
    bool isStringVector() const { return m_type == eStringVector; }
    bool isByteArray() const { return m_type == eByteArray; }
    // Long or float.
    bool isNumeric() const { return m_type == eLong || m_type == eFloat; }
    // Boolean, long or float: the types that convert into one another.
    bool isScalar() const { return isScalarType(m_type); }
    static constexpr bool isScalarType(std::int32_t type) { return type == eBool || type == eLong || type == eFloat; }

    // The numeric getters convert between boolean, long and float; on any other type they are a
    // programming error (assertion).
    bool getBool() const;
    // A float is truncated toward zero; beyond the range of a long it is held to that range, and
    // NaN gives 0.
    std::int32_t getLong() const;
    float getFloat() const;
    // A float is cut (not rounded) to five decimals, which removes its binary noise: 0.1f gives
    // the double 0.1, 2.675f gives 2.67499.
    double getDouble() const;

    // The owned objects; each asserts that the variant has the matching type.
    const std::string& getString() const;
    const std::vector<std::int32_t>& getLongVector() const;
    const std::vector<double>& getDoubleVector() const;
    const std::vector<std::string>& getStringVector() const;
    const BTI::CByteArray& getByteArray() const;

    // Each replaces type and value (a copy of strings, vectors and byte arrays). A double is
    // stored as a float.
    CVariant& operator=(bool value);
    CVariant& operator=(std::int32_t value);
    CVariant& operator=(float value);
    CVariant& operator=(double value);
    CVariant& operator=(const char* value);
    CVariant& operator=(const std::string& value);
    CVariant& operator=(const std::vector<std::int32_t>& value);
    CVariant& operator=(const std::vector<double>& value);
    CVariant& operator=(const std::vector<std::string>& value);
    CVariant& operator=(const BTI::CByteArray& value);
    CVariant& operator=(const CVariant& other);

    // True for the same object or two absent ones; false when one is absent or the types differ;
    // true for two empty variants; else the values compared as a's type (booleans, longs, exact
    // floats, texts). Vectors and byte arrays are equal only to themselves.
    static bool isEqual(const CVariant* a, const CVariant* b);
    // The same, with the values compared as kind (1 boolean, 2 long, 3 float, 4 string) after the
    // getters' conversion. Any other kind, or a value the kind cannot be read from, compares
    // identity only.
    static bool isEqual(const CVariant* a, const CVariant* b, std::uint16_t kind);
    // a < b compared as kind: booleans and longs as integers, floats as floats (NaN: false),
    // strings in byte order. False when either is absent, for other kinds and for values the kind
    // cannot be read from.
    static bool isLess(const CVariant* a, const CVariant* b, std::uint16_t kind);
    static bool isGreater(const CVariant* a, const CVariant* b, std::uint16_t kind);

    // A new variant of this variant's type holding this + other: longs wrap around at 32 bits,
    // floats add, strings concatenate (this first); other is converted by the getter of this
    // type. Null when other is absent. Any type but long, float and string is a programming error
    // (assertion).
    VariantPtr add(const CVariant* other) const;

    // Appends the value in the text value form: "%hi " for a boolean, "%li " for a long, "%e " for
    // a float, a quoted string, vectors element by element, a byte array as quoted Base64.
    // Nothing for an empty variant.
    void toString(std::string& text) const;

    // The pool of the class.
    static MMU::CUntypedMemPool& pool();

private:
    struct Owned;

    template <class T>
    static std::unique_ptr<Owned> own(T value);
    void assign(std::uint16_t type, std::unique_ptr<Owned> owned);
    // The numeric value as a double (bool 0/1, long exact, float as stored); asserts numeric or
    // boolean.
    double numericValue() const;

    std::uint16_t m_type = eEmpty;
    union {
        bool m_bool;
        std::int32_t m_long;
        float m_float;
    };
    std::unique_ptr<Owned> m_owned;
};

// Streams a variant bound to the address of a variant pointer as the complex type "VARIANT":
// "VARIANT_TYPE" (0 for an absent or empty variant), then, for types 1 to 8, "VARIANT_VALUE".
// Reading needs an empty pointer (assertion) and leaves it empty for type 0; an unknown type in
// the input is a format error of the stream. Lives for one streaming operation.
class CVariant::CStreamer : public SERI::IComplexType {
public:
    // A null address is a programming error (assertion).
    explicit CStreamer(VariantPtr* variant);

    const char* getName() const override { return "VARIANT"; }
    SERI::IInputStreamer& readFrom(SERI::IInputStreamer& streamer) override;
    void serialize(SERI::ISerContext& context) override;
    std::uint16_t getObjectId() const override { return m_objectId; }
    void setObjectId(std::uint16_t objectId) override { m_objectId = objectId; }

    // Declares the attribute named name over the variant's value, of the kind its type asks: a
    // simple attribute for types 1 to 4 and 8, a collection of values for types 5 to 7; nothing
    // for an empty variant. Used by every streamer of variants.
    static void declareValue(SERI::ISerContext& context, const char* name, CVariant& variant);

private:
    void read(SERI::ISerContext& context);

    VariantPtr* m_variant;
    // Set while readFrom runs.
    SERI::IInputStreamer* m_input = nullptr;
    std::uint16_t m_objectId = 0;
};

} // namespace PARI
