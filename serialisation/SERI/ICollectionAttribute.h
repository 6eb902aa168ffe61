#pragma once
// A named attribute over a container member (the collection and map templates). The count is
// what a writer writes as the size and what a reader sets from the input before the elements are
// read. A count from the input is never trusted: the templates read element by element while
// the streamer is good and correct the count to what they read. Lives for one serialize call.
#include "serialisation/SERI/ISerializable.h"

#include <cstdint>
#include <string>

namespace SERI {

class ISerContext;
class IStreamer;

class ICollectionAttribute : public ISerializable {
public:
    const char* getName() const override { return m_name.c_str(); }

    // Calls the streamer's streamCollection with this attribute; a null streamer is a
    // programming error (assertion).
    virtual void accept(IStreamer* streamer);

    std::int32_t getCount() const { return m_count; }
    // Takes what the input says, negative numbers included; readers treat them as 0.
    void setCount(std::int32_t count) { m_count = count; }

protected:
    // A negative count is a programming error (assertion).
    ICollectionAttribute(const char* name, std::int32_t count);

    // The map templates frame each entry with "<e>" and "</e>\r\n" for a context of kind 2.
    static void openEntry(IOutputStreamer& streamer, const ISerContext& context);
    static void closeEntry(IOutputStreamer& streamer, const ISerContext& context);

    // Ends reading readCount elements of the count announced: when fewer were read, traces
    // "Failed to read in <kind> <name>: <read> of <count> elements" at level Error. The count
    // becomes readCount.
    void endRead(std::int32_t readCount, const char* kind);

private:
    std::string m_name;
    std::int32_t m_count;
};

} // namespace SERI
