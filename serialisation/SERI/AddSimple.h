#pragma once
// One-line declarations of simple attributes for serialize:
//
//     void CPoint::serialize(SERI::ISerContext& context)
//     {
//         SERI::addSimple(context, "X", m_x);
//         SERI::addOptional(context, "Label", m_label, "none");
//     }
//
// Each builds the attribute (CSimpleAttribute or CSimpleOptionalAttribute) on the stack and hands
// it to the context. The bodies live in one .cpp, so a class's file compiles without the
// attribute templates.
#include <cstdint>
#include <string>

namespace BTI {
class CByteArray;
}

namespace SERI {

class ISerContext;

// A plain simple attribute; mandatory unless said otherwise.
void addSimple(ISerContext& context, const char* name, bool& member, bool mandatory = true);
void addSimple(ISerContext& context, const char* name, std::int16_t& member, bool mandatory = true);
void addSimple(ISerContext& context, const char* name, std::uint16_t& member, bool mandatory = true);
void addSimple(ISerContext& context, const char* name, std::int32_t& member, bool mandatory = true);
void addSimple(ISerContext& context, const char* name, std::uint32_t& member, bool mandatory = true);
void addSimple(ISerContext& context, const char* name, float& member, bool mandatory = true);
void addSimple(ISerContext& context, const char* name, double& member, bool mandatory = true);
void addSimple(ISerContext& context, const char* name, std::string& member, bool mandatory = true);
void addSimple(ISerContext& context, const char* name, BTI::CByteArray& member, bool mandatory = true);

// An optional simple attribute with its default value.
void addOptional(ISerContext& context, const char* name, bool& member, bool defaultValue);
void addOptional(ISerContext& context, const char* name, std::int16_t& member, std::int16_t defaultValue);
void addOptional(ISerContext& context, const char* name, std::uint16_t& member, std::uint16_t defaultValue);
void addOptional(ISerContext& context, const char* name, std::int32_t& member, std::int32_t defaultValue);
void addOptional(ISerContext& context, const char* name, std::uint32_t& member, std::uint32_t defaultValue);
void addOptional(ISerContext& context, const char* name, float& member, float defaultValue);
void addOptional(ISerContext& context, const char* name, double& member, double defaultValue);
void addOptional(ISerContext& context, const char* name, std::string& member, const std::string& defaultValue);

} // namespace SERI
