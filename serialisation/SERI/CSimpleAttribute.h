#pragma once
// A simple attribute over one member of a plain type (bool, the fixed-width integers, float,
// double, std::string, BTI::CByteArray), plain or mandatory. Built on the stack by a serialize
// declaration (or through SERI::addSimple); reads and writes the member with the streamer's
// operation for its type. Lives for one serialize call; never owns the member.
#include "messaging/TCSI/assertionFailed.h"
#include "serialisation/SERI/ISimpleAttribute.h"
#include "serialisation/SERI/StreamValue.h"

#include <cstdint>
#include <memory>
#include <string>

namespace SERI {

template <class T>
class CSimpleAttribute : public ISimpleAttribute {
public:
    // A null member is a programming error (assertion).
    CSimpleAttribute(const char* name, T* member, bool mandatory)
        : ISimpleAttribute(name), m_member(member), m_mandatory(mandatory)
    {
        TCSI_ASSERT(member != nullptr);
    }

    IInputStreamer& readFrom(IInputStreamer& streamer) override
    {
        readValue(streamer, *m_member);
        return streamer;
    }
    IOutputStreamer& writeTo(IOutputStreamer& streamer) override
    {
        writeValue(streamer, *m_member);
        return streamer;
    }
    std::unique_ptr<ISimpleAttribute> clone() const override { return std::make_unique<CSimpleAttribute>(*this); }
    bool isMandatory() const override { return m_mandatory; }

private:
    T* m_member;
    bool m_mandatory;
};

// Instantiated once, in CSimpleAttribute.cpp.
extern template class CSimpleAttribute<bool>;
extern template class CSimpleAttribute<std::int16_t>;
extern template class CSimpleAttribute<std::uint16_t>;
extern template class CSimpleAttribute<std::int32_t>;
extern template class CSimpleAttribute<std::uint32_t>;
extern template class CSimpleAttribute<float>;
extern template class CSimpleAttribute<double>;
extern template class CSimpleAttribute<std::string>;
extern template class CSimpleAttribute<BTI::CByteArray>;

} // namespace SERI
