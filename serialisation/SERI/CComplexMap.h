#pragma once
// A map attribute over a map from a plain key K to owning pointers to serialisable objects of one
// class E (std::map<K, E*> or std::map<K, std::unique_ptr<E>>). The map owns its values: reading
// deletes those it held. Each entry is an
// object of the simple attribute "Key" and the complex attribute "Value"; for a context of kind 2
// (the XMLENV writer) each entry is framed with "<e>" and "</e>\r\n". Lives for one serialize
// call.
#include "serialisation/SERI/CComplexMapBase.h"
#include "serialisation/SERI/CSimpleAttribute.h"
#include "serialisation/SERI/IComplexType.h"

#include <cstdint>
#include <memory>
#include <type_traits>

namespace SERI {

// How the map holds its values: raw owning pointers or std::unique_ptr.
template <class P>
struct ComplexMapValue {
    using Element = typename P::element_type;
    static constexpr bool kRaw = false;
    static Element* get(const P& value) { return value.get(); }
};

template <class E>
struct ComplexMapValue<E*> {
    using Element = E;
    static constexpr bool kRaw = true;
    static E* get(E* value) { return value; }
};

template <class M>
class CComplexMap : public CComplexMapBase {
public:
    using Key = typename M::key_type;
    using Value = ComplexMapValue<typename M::mapped_type>;
    using Element = typename Value::Element;

    CComplexMap(const char* name, M* map, IComplexTypeFactory* factory)
        : CComplexMapBase(name, static_cast<std::int32_t>(map->size()), factory), m_map(map)
    {
    }

    // Deletes the values held, then reads the entries announced while the streamer stays good.
    // Of two entries with the same key the first is kept (the second's value is deleted). An
    // entry without a value of class E is a format error and ends the read.
    IInputStreamer& readFrom(IInputStreamer& streamer) override
    {
        if constexpr (Value::kRaw) {
            for (auto& entry : *m_map) {
                delete entry.second;
            }
        }
        m_map->clear();
        std::int32_t read = 0;
        while (read < getCount() && streamer.isGood()) {
            streamer.getContext();
            std::size_t mark = streamer.getReferenceMark();
            Key key{};
            CSimpleAttribute<Key> keyAttribute("Key", &key, true);
            streamer.readSimpleAttribute(keyAttribute);
            std::unique_ptr<IComplexType> object;
            if (streamer.getStatus() == kStreamGood) {
                object = readValue(streamer);
            }
            if (streamer.getStatus() != kStreamGood) {
                streamer.dropReferencesFrom(mark);
                streamer.endObject();
                break;
            }
            Element* value = dynamic_cast<Element*>(object.get());
            if (value == nullptr) {
                rejectEntry(streamer, object.get());
                streamer.dropReferencesFrom(mark);
                streamer.endObject();
                break;
            }
            if (store(key, value)) {
                static_cast<void>(object.release());
            } else {
                streamer.dropReferencesFrom(mark);
            }
            ++read;
            streamer.endObject();
        }
        endRead(read, "ComplexMap");
        return streamer;
    }
    IOutputStreamer& writeTo(IOutputStreamer& streamer) override
    {
        for (const auto& entry : *m_map) {
            Key key = entry.first;
            CSimpleAttribute<Key> keyAttribute("Key", &key, true);
            writeEntry(streamer, keyAttribute, Value::get(entry.second));
        }
        return streamer;
    }

private:
    // Takes value over unless the key is there already.
    bool store(const Key& key, Element* value)
    {
        if constexpr (Value::kRaw) {
            return m_map->try_emplace(key, value).second;
        } else {
            auto [place, inserted] = m_map->try_emplace(key);
            if (inserted) {
                place->second.reset(value);
            }
            return inserted;
        }
    }

    M* m_map;
};

} // namespace SERI
