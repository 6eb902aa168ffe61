#pragma once
// An optional simple attribute with a default value: reading stores the default before it reads,
// so an input that lacks the value leaves the default, and a member equal to the default (exact
// equality, floating types included) counts as default, which writers may leave out. Never
// mandatory. Lives for one serialize call; never owns the member.
#include "messaging/TCSI/assertionFailed.h"
#include "serialisation/SERI/ISimpleAttribute.h"
#include "serialisation/SERI/StreamValue.h"

#include <cstdint>
#include <memory>
#include <string>

namespace SERI {

template <class T>
class CSimpleOptionalAttribute : public ISimpleAttribute {
public:
    // A null member is a programming error (assertion).
    CSimpleOptionalAttribute(const char* name, T* member, const T& defaultValue)
        : ISimpleAttribute(name), m_member(member), m_default(defaultValue)
    {
        TCSI_ASSERT(member != nullptr);
    }

    IInputStreamer& readFrom(IInputStreamer& streamer) override
    {
        *m_member = m_default;
        readValue(streamer, *m_member);
        return streamer;
    }
    IOutputStreamer& writeTo(IOutputStreamer& streamer) override
    {
        writeValue(streamer, *m_member);
        return streamer;
    }
    std::unique_ptr<ISimpleAttribute> clone() const override
    {
        return std::make_unique<CSimpleOptionalAttribute>(*this);
    }
    bool isDefaultValue() const override { return *m_member == m_default; }
    bool isMandatory() const override { return false; }

private:
    T* m_member;
    T m_default;
};

// Instantiated once, in CSimpleOptionalAttribute.cpp.
extern template class CSimpleOptionalAttribute<bool>;
extern template class CSimpleOptionalAttribute<std::int16_t>;
extern template class CSimpleOptionalAttribute<std::uint16_t>;
extern template class CSimpleOptionalAttribute<std::int32_t>;
extern template class CSimpleOptionalAttribute<std::uint32_t>;
extern template class CSimpleOptionalAttribute<float>;
extern template class CSimpleOptionalAttribute<double>;
extern template class CSimpleOptionalAttribute<std::string>;

} // namespace SERI
