/*
 * Holds one tagged value and converts, compares and streams it. Booleans, longs and floats sit in
 * a small union, while strings, vectors and byte arrays sit in one heap object, Owned. The type
 * code tells which of the two counts, so constructors and assign set them together and the getters
 * check the code first. Comparison by kind and addition convert through those getters. Variants
 * made with new take a pool block, whose index serves as a 16-bit handle. CStreamer handles the
 * type code first, then binds the stream to the value in place.
 */
#include "parameters/PARI/CVariant.h"

#include "framework/BTI/CByteArray.h"
#include "framework/MMU/CUntypedMemPool.h"
#include "messaging/TCSI/assertionFailed.h"
#include "parameters/PARI/PariTrace.h"
#include "serialisation/SERI/AddSimple.h"
#include "serialisation/SERI/CSimpleCollection.h"
#include "serialisation/SERI/CStringBufferWriter.h"
#include "serialisation/SERI/IInputStreamer.h"
#include "serialisation/SERI/ISerContext.h"

#include <cmath>
#include <limits>
#include <new>
#include <string>
#include <utility>
#include <variant>

namespace PARI {

// Keeps the cell small: a boolean, long or float costs no more than a null pointer here. The
// alternative held must match m_type, because std::get throws std::bad_variant_access for any
// other.
struct CVariant::Owned {
    std::variant<std::string, std::vector<std::int32_t>, std::vector<double>, std::vector<std::string>, BTI::CByteArray>
        value;
};

namespace {

std::int32_t truncateToLong(float value)
{
    // Beyond the range of a long a float has no defined conversion: held to the range.
    if (std::isnan(value)) {
        return 0;
    }
    // Compared as double because the largest long, 2147483647, has no exact float and would round
    // up to 2147483648. So -2.7f gives -2 and 3.0e9f gives 2147483647.
    const double truncated = std::trunc(static_cast<double>(value));
    if (truncated <= std::numeric_limits<std::int32_t>::min()) {
        return std::numeric_limits<std::int32_t>::min();
    }
    if (truncated >= std::numeric_limits<std::int32_t>::max()) {
        return std::numeric_limits<std::int32_t>::max();
    }
    return static_cast<std::int32_t>(truncated);
}

} // namespace

template <class T>
std::unique_ptr<CVariant::Owned> CVariant::own(T value)
{
    auto owned = std::make_unique<Owned>();
    owned->value = std::move(value);
    return owned;
}

MMU::CUntypedMemPool& CVariant::pool()
{
    // Never destroyed: variants held by static objects are released while the process exits.
    alignas(MMU::CUntypedMemPool) static unsigned char storage[sizeof(MMU::CUntypedMemPool)];
    static MMU::CUntypedMemPool* variants = new (storage) MMU::CUntypedMemPool(kPoolSize, sizeof(CVariant), "CVariant");
    return *variants;
}

void* CVariant::operator new(std::size_t size)
{
    // The pool's blocks have exactly this size, so a larger derived class would not fit.
    TCSI_ASSERT(size == sizeof(CVariant));
    return pool().allocate();
}

void CVariant::operator delete(void* block)
{
    pool().deallocate(block);
}

// The pointer is raw and takes no count: the handle is good only while some holder keeps the
// variant alive.
CVariant* CVariant::fromHandle(std::uint16_t handle)
{
    return static_cast<CVariant*>(pool().blockAddress(handle));
}

// Pool indexes run from 0 to 39999, so none of them collides with kNoHandle.
std::uint16_t CVariant::toHandle(const CVariant* variant)
{
    return variant == nullptr ? kNoHandle : pool().indexOf(variant);
}

CVariant::CVariant() : m_long(0) {}

// m_long is set first so that all bytes of the union are defined, since the copy constructor
// copies the union through m_long.
CVariant::CVariant(bool value) : m_type(eBool), m_long(0)
{
    m_bool = value;
}

CVariant::CVariant(std::int32_t value) : m_type(eLong), m_long(value) {}

CVariant::CVariant(float value) : m_type(eFloat), m_float(value) {}

// A null pointer gives an empty string of type eString, not an empty variant.
CVariant::CVariant(const char* value) : CVariant(std::string(value != nullptr ? value : "")) {}

CVariant::CVariant(const std::string& value) : m_type(eString), m_long(0), m_owned(own(value)) {}

CVariant::CVariant(const std::vector<std::int32_t>& value) : m_type(eLongVector), m_long(0), m_owned(own(value)) {}

CVariant::CVariant(const std::vector<double>& value) : m_type(eDoubleVector), m_long(0), m_owned(own(value)) {}

CVariant::CVariant(const std::vector<std::string>& value) : m_type(eStringVector), m_long(0), m_owned(own(value)) {}

CVariant::CVariant(std::unique_ptr<BTI::CByteArray> value) : m_type(eByteArray), m_long(0)
{
    TCSI_ASSERT(value != nullptr);
    m_owned = own(std::move(*value));
}

// Also prepares the storage that CStreamer::read fills: declareValue dereferences m_owned
// unchecked, so types 4 to 8 must leave here with a matching object. Empty and long need nothing
// beyond the zeroed m_long.
CVariant::CVariant(EType type) : m_type(type), m_long(0)
{
    switch (type) {
    case eEmpty:
    case eLong:
        break;
    case eBool:
        m_bool = false;
        break;
    case eFloat:
        m_float = 0.0f;
        break;
    case eString:
        m_owned = own(std::string());
        break;
    case eLongVector:
        m_owned = own(std::vector<std::int32_t>());
        break;
    case eDoubleVector:
        m_owned = own(std::vector<double>());
        break;
    case eStringVector:
        m_owned = own(std::vector<std::string>());
        break;
    case eByteArray:
        m_owned = own(BTI::CByteArray());
        break;
    default:
        TCSI_ASSERT(false && "unknown variant type");
    }
}

CVariant::CVariant(float value, EType type) : m_type(type), m_long(0)
{
    switch (type) {
    case eBool:
        // NaN compares unequal to everything, 0.0 included, and yet gives false.
        m_bool = !std::isnan(value) && value != 0.0f;
        break;
    case eLong:
        m_long = truncateToLong(value);
        break;
    case eFloat:
        m_float = value;
        break;
    default:
        TCSI_ASSERT(false && "a float makes only a boolean, long or float variant");
    }
}

// m_long stands for the whole union, so one copy carries a boolean, long or float. Owned is
// duplicated, so assigning to one variant leaves the other alone.
CVariant::CVariant(const CVariant& other) : MMU::CRefCounted(other), m_type(other.m_type), m_long(other.m_long)
{
    if (other.m_owned != nullptr) {
        m_owned = std::make_unique<Owned>(*other.m_owned);
    }
}

// Defined here because deleting m_owned needs the complete Owned, which the header only declares.
CVariant::~CVariant() = default;

VariantPtr CVariant::clone() const
{
    return VariantPtr(new CVariant(*this));
}

// The one place where the type changes after construction. It releases the old payload, so callers
// must first copy whatever they still need from it. It also zeroes m_long, so a scalar has to be
// stored after the call.
void CVariant::assign(std::uint16_t type, std::unique_ptr<Owned> owned)
{
    m_owned = std::move(owned);
    m_type = type;
    m_long = 0;
}

// NaN counts as false, as in the constructor from a float. Any other nonzero float is true, even
// 0.5f, which getLong turns into 0.
bool CVariant::getBool() const
{
    switch (m_type) {
    case eBool:
        return m_bool;
    case eLong:
        return m_long != 0;
    case eFloat:
        return !std::isnan(m_float) && m_float != 0.0f;
    default:
        TCSI_ASSERT(false && "variant without a boolean value");
        return false;
    }
}

std::int32_t CVariant::getLong() const
{
    switch (m_type) {
    case eBool:
        return m_bool ? 1 : 0;
    case eLong:
        return m_long;
    case eFloat:
        return truncateToLong(m_float);
    default:
        TCSI_ASSERT(false && "variant without a long value");
        return 0;
    }
}

// A float has 24 significant bits, so large longs can lose their last digits: 16777217 gives
// 16777216.
float CVariant::getFloat() const
{
    switch (m_type) {
    case eBool:
        return m_bool ? 1.0f : 0.0f;
    case eLong:
        return static_cast<float>(m_long);
    case eFloat:
        return m_float;
    default:
        TCSI_ASSERT(false && "variant without a float value");
        return 0.0f;
    }
}

// Floats are cut; booleans and longs pass through numericValue unchanged. 0.3f is held as about
// 0.300000012, becomes 30000.0012, is cut to 30000 and gives 0.3. 0.7f is held as about
// 0.699999988 and gives 0.69999.
double CVariant::getDouble() const
{
    if (m_type != eFloat) {
        return numericValue();
    }
    // Cut in double arithmetic rather than through a 32-bit integer, so that floats of 21474.8
    // and more keep their value (see NOTE 1).
    return std::trunc(static_cast<double>(m_float) * 100000.0) / 100000.0;
}

double CVariant::numericValue() const
{
    switch (m_type) {
    case eBool:
        return m_bool ? 1.0 : 0.0;
    case eLong:
        return static_cast<double>(m_long);
    case eFloat:
        return static_cast<double>(m_float);
    default:
        TCSI_ASSERT(false && "variant without a numeric value");
        return 0.0;
    }
}

// The reference points into m_owned and ends with the next assignment to this variant or with the
// variant itself. The same holds for the other getters of owned objects.
const std::string& CVariant::getString() const
{
    TCSI_ASSERT(m_type == eString && m_owned != nullptr);
    return std::get<std::string>(m_owned->value);
}

const std::vector<std::int32_t>& CVariant::getLongVector() const
{
    TCSI_ASSERT(m_type == eLongVector && m_owned != nullptr);
    return std::get<std::vector<std::int32_t>>(m_owned->value);
}

const std::vector<double>& CVariant::getDoubleVector() const
{
    TCSI_ASSERT(m_type == eDoubleVector && m_owned != nullptr);
    return std::get<std::vector<double>>(m_owned->value);
}

const std::vector<std::string>& CVariant::getStringVector() const
{
    TCSI_ASSERT(m_type == eStringVector && m_owned != nullptr);
    return std::get<std::vector<std::string>>(m_owned->value);
}

const BTI::CByteArray& CVariant::getByteArray() const
{
    TCSI_ASSERT(m_type == eByteArray && m_owned != nullptr);
    return std::get<BTI::CByteArray>(m_owned->value);
}

// assign comes first because it zeroes the union; a value stored earlier would be lost.
CVariant& CVariant::operator=(bool value)
{
    assign(eBool, nullptr);
    m_bool = value;
    return *this;
}

CVariant& CVariant::operator=(std::int32_t value)
{
    assign(eLong, nullptr);
    m_long = value;
    return *this;
}

CVariant& CVariant::operator=(float value)
{
    assign(eFloat, nullptr);
    m_float = value;
    return *this;
}

// Ends in the float overload, so the type becomes eFloat: 0.1 is held as 0.1f, which getDouble
// reads back as 0.1.
CVariant& CVariant::operator=(double value)
{
    return *this = static_cast<float>(value);
}

// The text goes into a temporary before anything is released, so value may point into this
// variant's own string.
CVariant& CVariant::operator=(const char* value)
{
    return *this = std::string(value != nullptr ? value : "");
}

CVariant& CVariant::operator=(const std::string& value)
{
    // The new value is copied before the old one goes: value may live in this variant.
    auto owned = own(value);
    assign(eString, std::move(owned));
    return *this;
}

CVariant& CVariant::operator=(const std::vector<std::int32_t>& value)
{
    // Copied before assign releases the old payload: value may be the very vector that
    // getLongVector returned from this variant. The overloads below keep this order.
    auto owned = own(value);
    assign(eLongVector, std::move(owned));
    return *this;
}

CVariant& CVariant::operator=(const std::vector<double>& value)
{
    auto owned = own(value);
    assign(eDoubleVector, std::move(owned));
    return *this;
}

CVariant& CVariant::operator=(const std::vector<std::string>& value)
{
    auto owned = own(value);
    assign(eStringVector, std::move(owned));
    return *this;
}

CVariant& CVariant::operator=(const BTI::CByteArray& value)
{
    auto owned = own(BTI::CByteArray(value));
    assign(eByteArray, std::move(owned));
    return *this;
}

CVariant& CVariant::operator=(const CVariant& other)
{
    // Needed for correctness: assign zeroes m_long before it is copied back, so a long 5 assigned
    // to itself would become 0.
    if (this == &other) {
        return *this;
    }
    std::unique_ptr<Owned> owned;
    if (other.m_owned != nullptr) {
        owned = std::make_unique<Owned>(*other.m_owned);
    }
    assign(other.m_type, std::move(owned));
    m_long = other.m_long;
    return *this;
}

// Identity outranks the values: a variant holding NaN equals itself but not a second one holding
// NaN. Nothing is converted, so long 1 and float 1.0 differ.
bool CVariant::isEqual(const CVariant* a, const CVariant* b)
{
    if (a == b) {
        return true;
    }
    if (a == nullptr || b == nullptr || a->m_type != b->m_type) {
        return false;
    }
    switch (a->m_type) {
    case eEmpty:
        return true;
    case eBool:
        return a->m_bool == b->m_bool;
    case eLong:
        return a->m_long == b->m_long;
    case eFloat:
        return a->m_float == b->m_float;
    case eString:
        return a->getString() == b->getString();
    default:
        // Vectors and byte arrays: only the same object (handled above).
        return false;
    }
}

// The types must match even though kind asks for a conversion, so long 1 does not equal float 1.0.
// Floats 2.1 and 2.9 are equal as longs (both 2), and longs 3 and 7 are equal as booleans.
bool CVariant::isEqual(const CVariant* a, const CVariant* b, std::uint16_t kind)
{
    if (a == b) {
        return true;
    }
    if (a == nullptr || b == nullptr || a->m_type != b->m_type) {
        return false;
    }
    if (a->m_type == eEmpty) {
        return true;
    }
    // Tested before the getters run, because they assert on types they cannot convert.
    const bool scalars = a->isScalar() && b->isScalar();
    switch (kind) {
    case eBool:
        return scalars && a->getBool() == b->getBool();
    case eLong:
        return scalars && a->getLong() == b->getLong();
    case eFloat:
        return scalars && a->getFloat() == b->getFloat();
    case eString:
        return a->isString() && b->isString() && a->getString() == b->getString();
    default:
        return false;
    }
}

// Unlike isEqual, this accepts two different scalar types: compared as longs, boolean true is less
// than long 5, since 1 < 5.
bool CVariant::isLess(const CVariant* a, const CVariant* b, std::uint16_t kind)
{
    if (a == nullptr || b == nullptr) {
        return false;
    }
    const bool scalars = a->isScalar() && b->isScalar();
    switch (kind) {
    case eBool:
    case eLong:
        return scalars && a->getLong() < b->getLong();
    case eFloat:
        // A NaN compares false.
        return scalars && a->getFloat() < b->getFloat();
    case eString:
        // std::string compares its characters as unsigned bytes.
        return a->isString() && b->isString() && a->getString() < b->getString();
    default:
        return false;
    }
}

// Not the negation of isLess: for equal values, an absent variant or an unsuitable type both give
// false.
bool CVariant::isGreater(const CVariant* a, const CVariant* b, std::uint16_t kind)
{
    return isLess(b, a, kind);
}

// This variant's type decides how other is read: long 2 plus float 1.9 gives long 3, as 1.9 is
// truncated to 1, while float 1.5 plus long 2 gives float 3.5. Neither operand changes.
VariantPtr CVariant::add(const CVariant* other) const
{
    if (other == nullptr) {
        return VariantPtr();
    }
    switch (m_type) {
    case eLong: {
        // Wrap around explicitly: a signed overflow would be undefined.
        const std::uint32_t sum = static_cast<std::uint32_t>(m_long) + static_cast<std::uint32_t>(other->getLong());
        return VariantPtr(new CVariant(static_cast<std::int32_t>(sum)));
    }
    case eFloat:
        return VariantPtr(new CVariant(m_float + other->getFloat()));
    case eString:
        return VariantPtr(new CVariant(getString() + other->getString()));
    default:
        TCSI_ASSERT(false && "only longs, floats and strings add up");
        return VariantPtr();
    }
}

// Writes neither the type code nor a vector's element count, so a reader must know the type
// beforehand. An empty vector adds no element, just like an empty variant.
void CVariant::toString(std::string& text) const
{
    SERI::CStringBufferWriter writer(text);
    switch (m_type) {
    case eBool:
        writer.writeShort(m_bool ? 1 : 0);
        break;
    case eLong:
        writer.writeLong(m_long);
        break;
    case eFloat:
        writer.writeFloat(m_float);
        break;
    case eString:
        writer.writeString(getString());
        break;
    case eLongVector:
        for (std::int32_t value : getLongVector()) {
            writer.writeLong(value);
        }
        break;
    case eDoubleVector:
        for (double value : getDoubleVector()) {
            writer.writeDouble(value);
        }
        break;
    case eStringVector:
        for (const std::string& value : getStringVector()) {
            writer.writeString(value);
        }
        break;
    case eByteArray:
        writer.writeByteArray(getByteArray());
        break;
    default:
        break;
    }
    writer.flush();
}

// ---- CVariant::CStreamer ---------------------------------------------------------------------

CVariant::CStreamer::CStreamer(VariantPtr* variant) : m_variant(variant)
{
    TCSI_ASSERT(variant != nullptr);
}

// m_input marks the direction: serialize reads while it is set and writes otherwise, and read uses
// it to see and report stream errors. It is cleared again so that a later serialize writes.
SERI::IInputStreamer& CVariant::CStreamer::readFrom(SERI::IInputStreamer& streamer)
{
    m_input = &streamer;
    SERI::ISerContext& context = streamer.getContext();
    read(context);
    m_input = nullptr;
    streamer.endObject();
    return streamer;
}

void CVariant::CStreamer::serialize(SERI::ISerContext& context)
{
    if (m_input != nullptr) {
        read(context);
        return;
    }
    // isNull asks the pointer here, not the value. An absent variant and an empty one both write
    // type 0, so either is read back as a null pointer.
    std::uint16_t type = m_variant->isNull() ? std::uint16_t{eEmpty} : (*m_variant)->getType();
    SERI::addSimple(context, "VARIANT_TYPE", type);
    if (type != eEmpty) {
        declareValue(context, "VARIANT_VALUE", **m_variant);
    }
}

void CVariant::CStreamer::read(SERI::ISerContext& context)
{
    // A variant read goes into a pointer of its own; one read over a held variant would
    // change a value that others share.
    TCSI_ASSERT(m_variant->isNull());
    std::uint16_t type = eEmpty;
    SERI::addSimple(context, "VARIANT_TYPE", type);
    if (type == eEmpty || (m_input != nullptr && m_input->getStatus() != SERI::kStreamGood)) {
        return;
    }
    // Refused before the cast to EType, because the constructor asserts on an unknown code such as
    // 9. The pointer stays null.
    if (type > kLastType) {
        g_trace.line(TCSI::kTraceError, "VARIANT: unknown VARIANT_TYPE ", std::to_string(type).c_str());
        if (m_input != nullptr) {
            m_input->fail(SERI::kStreamFormatError, "VARIANT_TYPE");
        }
        return;
    }
    // The storage must exist before declareValue binds the stream to it. The pointer is set before
    // the value is read, so an error inside the value shows in the stream's status, not as a null
    // pointer.
    VariantPtr variant(new CVariant(static_cast<EType>(type)));
    *m_variant = variant;
    declareValue(context, "VARIANT_VALUE", *variant);
}

// Serves both directions: the context gets the variant's own fields, so output takes the value
// from them and input stores it there. That is why variant is not const.
void CVariant::CStreamer::declareValue(SERI::ISerContext& context, const char* name, CVariant& variant)
{
    switch (variant.m_type) {
    case eBool:
        SERI::addSimple(context, name, variant.m_bool);
        break;
    case eLong:
        SERI::addSimple(context, name, variant.m_long);
        break;
    case eFloat:
        SERI::addSimple(context, name, variant.m_float);
        break;
    case eString:
        SERI::addSimple(context, name, std::get<std::string>(variant.m_owned->value));
        break;
    case eLongVector: {
        SERI::CSimpleCollection<std::vector<std::int32_t>> values(
            name, &std::get<std::vector<std::int32_t>>(variant.m_owned->value));
        context.addCollection(values);
        break;
    }
    case eDoubleVector: {
        SERI::CSimpleCollection<std::vector<double>> values(name,
                                                            &std::get<std::vector<double>>(variant.m_owned->value));
        context.addCollection(values);
        break;
    }
    case eStringVector: {
        SERI::CSimpleCollection<std::vector<std::string>> values(
            name, &std::get<std::vector<std::string>>(variant.m_owned->value));
        context.addCollection(values);
        break;
    }
    case eByteArray:
        SERI::addSimple(context, name, std::get<BTI::CByteArray>(variant.m_owned->value));
        break;
    default:
        break;
    }
}

} // namespace PARI

// NOTE 1: The machine cut the float through a 32-bit integer (value x 100000, truncated), which
// has no defined result from 21474.83648 on. Truncating in double arithmetic gives the same
// digits wherever that integer fits and the float's value cut to five decimals beyond it.
