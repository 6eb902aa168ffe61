#pragma once
// A value that may be absent: a value of T and a null flag. Constructed null. Streamed as the
// complex type "NullableValue": "IsNull" always, "Value" only when a value is present. A plain
// value type, copied freely; used on whichever thread holds it. Instances for int32_t,
// uint32_t, float, double and bool.
#include "messaging/TCSI/assertionFailed.h"
#include "serialisation/SERI/AddSimple.h"
#include "serialisation/SERI/IComplexType.h"
#include "serialisation/SERI/IInputStreamer.h"
#include "serialisation/SERI/IOutputStreamer.h"

#include <cstdint>

namespace PARI {

template <class T>
class CNullableValue : public SERI::IComplexType {
public:
    CNullableValue() = default;
    explicit CNullableValue(const T& value) : m_value(value), m_null(false) {}
    CNullableValue(const CNullableValue& other)
        : SERI::IComplexType(other), m_value(other.m_value), m_null(other.m_null)
    {
    }
    // Copies value and null flag; the object id stays.
    CNullableValue& operator=(const CNullableValue& other)
    {
        m_value = other.m_value;
        m_null = other.m_null;
        return *this;
    }

    bool isNull() const { return m_null; }
    // Asking a null value for its value is a programming error (assertion).
    const T& getValue() const
    {
        TCSI_ASSERT(!m_null);
        return m_value;
    }
    // The stored value stays but no longer counts.
    void setNull() { m_null = true; }

    const char* getName() const override { return "NullableValue"; }
    // Declares nothing: whether "Value" is present depends on "IsNull", so readFrom and writeTo
    // stream the attributes themselves.
    void serialize(SERI::ISerContext&) override {}
    std::uint16_t getObjectId() const override { return m_objectId; }
    void setObjectId(std::uint16_t objectId) override { m_objectId = objectId; }

    SERI::IInputStreamer& readFrom(SERI::IInputStreamer& streamer) override
    {
        SERI::ISerContext& context = streamer.getContext();
        bool null = true;
        SERI::addSimple(context, "IsNull", null);
        if (!null && streamer.getStatus() == SERI::kStreamGood) {
            SERI::addSimple(context, "Value", m_value);
        }
        m_null = null || streamer.getStatus() != SERI::kStreamGood;
        streamer.endObject();
        return streamer;
    }

    SERI::IOutputStreamer& writeTo(SERI::IOutputStreamer& streamer) override
    {
        SERI::ISerContext& context = streamer.getContext();
        bool null = m_null;
        SERI::addSimple(context, "IsNull", null);
        if (!m_null) {
            SERI::addSimple(context, "Value", m_value);
        }
        streamer.endObject();
        return streamer;
    }

private:
    T m_value = T();
    bool m_null = true;
    std::uint16_t m_objectId = 0;
};

} // namespace PARI
