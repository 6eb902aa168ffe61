#pragma once
// The root of everything a streamer can carry: whole objects (IComplexType), the attribute
// objects that a serialize declaration hands to a streamer, and the few classes that stream raw
// content in their own readFrom and writeTo. Used on the thread that streams it.

namespace SERI {

class IInputStreamer;
class IOutputStreamer;

class ISerializable {
public:
    virtual ~ISerializable() = default;

    // Fills the object from the streamer; returns the streamer.
    virtual IInputStreamer& readFrom(IInputStreamer& streamer) = 0;
    // The type name of an object, the attribute name of an attribute. Never null.
    virtual const char* getName() const = 0;
    // Writes the object to the streamer; returns the streamer.
    virtual IOutputStreamer& writeTo(IOutputStreamer& streamer) = 0;

protected:
    ISerializable() = default;
    ISerializable(const ISerializable&) = default;
    ISerializable& operator=(const ISerializable&) = default;
};

} // namespace SERI
