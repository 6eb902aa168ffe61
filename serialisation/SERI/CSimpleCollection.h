#pragma once
// A collection attribute over a sequence container of plain values (std::vector, std::deque).
// The values carry no framing of their own: the format's writeCollection frames the whole
// attribute. Lives for one serialize call; never owns the container.
#include "serialisation/SERI/ICollectionAttribute.h"
#include "serialisation/SERI/StreamValue.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace SERI {

template <class C>
class CSimpleCollection : public ICollectionAttribute {
public:
    CSimpleCollection(const char* name, C* container)
        : ICollectionAttribute(name, static_cast<std::int32_t>(container->size())), m_container(container)
    {
    }

    // Replaces the content by the count of values announced, read one by one while the streamer
    // stays good; a short or failed input keeps the values read before it (see endRead).
    IInputStreamer& readFrom(IInputStreamer& streamer) override
    {
        m_container->clear();
        if constexpr (requires(C & container) { container.reserve(std::size_t{}); }) {
            // The count comes from the input: room for at most kReserveLimit values at first,
            // the rest as they are read.
            m_container->reserve(static_cast<std::size_t>(std::clamp<std::int32_t>(getCount(), 0, kReserveLimit)));
        }
        std::int32_t read = 0;
        while (read < getCount() && streamer.isGood()) {
            typename C::value_type value{};
            readValue(streamer, value);
            if (streamer.getStatus() != kStreamGood) {
                break;
            }
            m_container->push_back(value);
            ++read;
        }
        endRead(read, "SimpleCollection");
        return streamer;
    }
    IOutputStreamer& writeTo(IOutputStreamer& streamer) override
    {
        for (const auto& value : *m_container) {
            writeValue(streamer, value);
        }
        return streamer;
    }

private:
    static constexpr std::int32_t kReserveLimit = 1024;

    C* m_container;
};

} // namespace SERI
