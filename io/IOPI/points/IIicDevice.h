#pragma once
// A device on the IIC bus: a memory of getSize bytes read and written asynchronously, and a
// command exchange for devices that answer commands. Each request ends with a call of the
// client's IStreamerClientCB.
#include "io/IOPI/points/IIOPoint.h"

namespace IOPI {

class IStreamerClientCB;

class IIicDevice : public IIOPoint {
public:
    // The point as an IIC device; null when it is of another kind.
    static IIicDevice* fromIOPoint(IIOPoint* point) { return dynamic_cast<IIicDevice*>(point); }

    // The device's size in bytes.
    virtual int getSize() = 0;
    // For the reports of a damaged content: what holds the device's bytes (the host file of an
    // emulated memory); null when there is nothing to name.
    virtual const char* getMediumName() const { return nullptr; }
    // How many of the device's bytes the medium holds from offset 0: getSize for a memory, the
    // length of an image file, which writes grow and a cut from outside shortens; -1 when it
    // cannot tell.
    virtual int getHeldSize() { return getSize(); }
    // The first byte of the buffer is a command; the device writes its reply over the buffer and
    // then calls the client's onReadComplete.
    virtual void exchange(char* /*buffer*/, int /*length*/, IStreamerClientCB* /*client*/) {}
    // Reads length bytes from the offset into the buffer, then calls the client's onReadComplete
    // (the client may be null).
    virtual void readAsync(int offset, void* buffer, int length, IStreamerClientCB* client) = 0;
    // No device gives it a meaning.
    virtual void reservedRead(int, void*, int) {}
    // Writes length bytes of the data at the offset, then calls the client's onWriteComplete
    // (the client may be null).
    virtual void writeAsync(int offset, const void* data, int length, IStreamerClientCB* client) = 0;
    // No device gives it a meaning.
    virtual void reservedWrite(int, const void*, int, IStreamerClientCB*, int) {}
};

} // namespace IOPI
