#pragma once
// The base of every serialisable class: configuration objects, messages, script commands,
// tables. A class declares its persistent members once, in serialize, and that one declaration
// serves reading and writing in every external form; the streamer decides direction and
// encoding. Used on the thread that streams it; owned by whoever created it.
#include "serialisation/SERI/ISerializable.h"

#include <cstdint>

namespace SERI {

class ISerContext;

class IComplexType : public ISerializable {
public:
    // Both run the object sequence: the streamer's getContext, serialize with that context,
    // then the streamer's endObject.
    IInputStreamer& readFrom(IInputStreamer& streamer) override;
    // The class's type name without namespace ("CPoint"): the name under which factories create
    // the class and the element name in the XML forms.
    const char* getName() const override = 0;
    IOutputStreamer& writeTo(IOutputStreamer& streamer) override;

    // Declares the attributes, in the order in which they appear in every external form (the
    // binary form carries no names and depends on that order alone).
    virtual void serialize(ISerContext& context) = 0;
    virtual std::uint16_t getObjectId() const = 0;
    // 0 unless the class keeps a version.
    virtual std::int32_t getVersion() const;
    virtual void setObjectId(std::uint16_t objectId) = 0;
    // Ignored unless the class keeps a version.
    virtual void setVersion(std::int32_t version);
    // Whether the object takes the stored form of its class as bytes, unchanged (a backup's copy
    // of a stored object): it reads only from a binary streamer, and a storage takes an XML import
    // file of its object in through an object of the class before such a read.
    virtual bool readsStoredBytes() const { return false; }

protected:
    IComplexType() = default;
    IComplexType(const IComplexType&) = default;
    IComplexType& operator=(const IComplexType&) = default;
};

} // namespace SERI
