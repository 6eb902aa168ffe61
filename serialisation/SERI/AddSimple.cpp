/*
 * Turns a member of a class into an attribute object and passes it to the serialisation context.
 * Each public overload fixes one member type and forwards to one of two local templates: one
 * carries a mandatory flag, the other a default value. Both end in the context's addSimple, and no
 * state is kept between calls. Because members are taken by non-const reference, a member of a
 * type without an overload does not compile instead of being converted silently.
 */
#include "serialisation/SERI/AddSimple.h"

#include "framework/BTI/CByteArray.h"
#include "serialisation/SERI/CSimpleAttribute.h"
#include "serialisation/SERI/CSimpleOptionalAttribute.h"
#include "serialisation/SERI/ISerContext.h"

namespace SERI {

namespace {

template <class T>
void declareSimple(ISerContext& context, const char* name, T& member, bool mandatory)
{
    // The attribute holds the member's address and ends with this call, so the context must be
    // finished with it when addSimple returns.
    CSimpleAttribute<T> attribute(name, &member, mandatory);
    context.addSimple(attribute);
}

// T is deduced from the member and from the default, and both must agree. The public overloads
// ensure this by converting the default first: a literal 5 for an int16 member arrives here as
// std::int16_t.
template <class T>
void declareOptional(ISerContext& context, const char* name, T& member, const T& defaultValue)
{
    CSimpleOptionalAttribute<T> attribute(name, &member, defaultValue);
    context.addSimple(attribute);
}

} // namespace

void addSimple(ISerContext& context, const char* name, bool& member, bool mandatory)
{
    declareSimple(context, name, member, mandatory);
}

void addSimple(ISerContext& context, const char* name, std::int16_t& member, bool mandatory)
{
    declareSimple(context, name, member, mandatory);
}

void addSimple(ISerContext& context, const char* name, std::uint16_t& member, bool mandatory)
{
    declareSimple(context, name, member, mandatory);
}

void addSimple(ISerContext& context, const char* name, std::int32_t& member, bool mandatory)
{
    declareSimple(context, name, member, mandatory);
}

void addSimple(ISerContext& context, const char* name, std::uint32_t& member, bool mandatory)
{
    declareSimple(context, name, member, mandatory);
}

void addSimple(ISerContext& context, const char* name, float& member, bool mandatory)
{
    declareSimple(context, name, member, mandatory);
}

void addSimple(ISerContext& context, const char* name, double& member, bool mandatory)
{
    declareSimple(context, name, member, mandatory);
}

void addSimple(ISerContext& context, const char* name, std::string& member, bool mandatory)
{
    declareSimple(context, name, member, mandatory);
}

void addSimple(ISerContext& context, const char* name, BTI::CByteArray& member, bool mandatory)
{
    declareSimple(context, name, member, mandatory);
}

// The member alone selects the overload, since its reference binds only to the exact type; the
// default is then converted to match. Byte arrays have no optional form here.
void addOptional(ISerContext& context, const char* name, bool& member, bool defaultValue)
{
    declareOptional(context, name, member, defaultValue);
}

void addOptional(ISerContext& context, const char* name, std::int16_t& member, std::int16_t defaultValue)
{
    declareOptional(context, name, member, defaultValue);
}

void addOptional(ISerContext& context, const char* name, std::uint16_t& member, std::uint16_t defaultValue)
{
    declareOptional(context, name, member, defaultValue);
}

void addOptional(ISerContext& context, const char* name, std::int32_t& member, std::int32_t defaultValue)
{
    declareOptional(context, name, member, defaultValue);
}

void addOptional(ISerContext& context, const char* name, std::uint32_t& member, std::uint32_t defaultValue)
{
    declareOptional(context, name, member, defaultValue);
}

void addOptional(ISerContext& context, const char* name, float& member, float defaultValue)
{
    declareOptional(context, name, member, defaultValue);
}

void addOptional(ISerContext& context, const char* name, double& member, double defaultValue)
{
    declareOptional(context, name, member, defaultValue);
}

// A literal passed as default becomes a temporary string that lives until the caller's full
// expression ends, and so outlasts the attribute built from it.
void addOptional(ISerContext& context, const char* name, std::string& member, const std::string& defaultValue)
{
    declareOptional(context, name, member, defaultValue);
}

} // namespace SERI
