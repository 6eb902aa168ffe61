#pragma once
// A map attribute over a container of plain keys and values: PDU::CSmartMap or std::map. Each
// entry is an object of two mandatory simple attributes, "Key" and "Value"; for a context of
// kind 2 (the XMLENV writer) each entry is framed with "<e>" and "</e>\r\n". Lives for one
// serialize call; never owns the container.
#include "serialisation/SERI/CSimpleAttribute.h"
#include "serialisation/SERI/ICollectionAttribute.h"
#include "serialisation/SERI/ISerContext.h"

#include <cstdint>

namespace SERI {

template <class M>
class CSimpleMap : public ICollectionAttribute {
public:
    using Key = typename M::key_type;
    using Value = typename M::mapped_type;

    CSimpleMap(const char* name, M* container)
        : ICollectionAttribute(name, static_cast<std::int32_t>(container->size())), m_container(container)
    {
    }

    // Replaces the content by the entries read, while the streamer stays good; an entry whose
    // read fails is left out. A std::map keeps the first of two entries with the same key.
    IInputStreamer& readFrom(IInputStreamer& streamer) override
    {
        m_container->clear();
        std::int32_t read = 0;
        while (read < getCount() && streamer.isGood()) {
            streamer.getContext();
            Key key{};
            Value value{};
            CSimpleAttribute<Key> keyAttribute("Key", &key, true);
            CSimpleAttribute<Value> valueAttribute("Value", &value, true);
            streamer.readSimpleAttribute(keyAttribute);
            if (streamer.getStatus() == kStreamGood) {
                streamer.readSimpleAttribute(valueAttribute);
            }
            bool complete = streamer.getStatus() == kStreamGood;
            if (complete) {
                insert(key, value);
                ++read;
            }
            streamer.endObject();
            if (!complete) {
                break;
            }
        }
        endRead(read, "SimpleMap");
        return streamer;
    }
    IOutputStreamer& writeTo(IOutputStreamer& streamer) override
    {
        for (const auto& entry : *m_container) {
            ISerContext& context = streamer.getContext();
            Key key = entry.first;
            Value value = entry.second;
            CSimpleAttribute<Key> keyAttribute("Key", &key, true);
            CSimpleAttribute<Value> valueAttribute("Value", &value, true);
            openEntry(streamer, context);
            context.addSimple(keyAttribute);
            context.addSimple(valueAttribute);
            closeEntry(streamer, context);
            streamer.endObject();
        }
        return streamer;
    }

private:
    void insert(const Key& key, const Value& value)
    {
        if constexpr (requires { m_container->try_emplace(key, value); }) {
            m_container->try_emplace(key, value);
        } else {
            m_container->insert(key, value);
        }
    }

    M* m_container;
};

} // namespace SERI
