#pragma once
// The reader that carries a design the PC sent for stitching out to the embroidery side: the
// receiver of the stitch-out bus message reads the design through it, in the binary form, from
// the bytes the StoreFile command took from its frame. It tells the command once how it ended:
// onReadDone after the first read (onReadRefused when the design did not take it whole), onCancel
// when its last reference goes without a read.
// The reader holds only a weak reference to the command (CCallbackLink): the command detaches the
// link when it goes, and a reader read or released after that tells nobody.
// Thread: made on the host service's thread; read and released on the receiver's. Counted: the
// last release deletes it.
#include "framework/MMU/CGenericRcPtr.h"
#include "persistence/SDDI/CDeviceCatalogReader.h"

#include <memory>
#include <mutex>

namespace BTI {
class ITypedReader;
}
namespace SERI {
class CTextFileInput;
}

namespace ADX {

class IAdxEmmReaderDoneCallback;

class CAdxEmmReader : public SDDI::CDeviceCatalogReader {
public:
    // The weak reference from readers to their command: the command makes it, keeps it and
    // detaches it before it goes; telling the callback and detaching exclude each other.
    class CCallbackLink {
    public:
        explicit CCallbackLink(IAdxEmmReaderDoneCallback* callback) : m_callback(callback) {}
        CCallbackLink(const CCallbackLink&) = delete;
        CCallbackLink& operator=(const CCallbackLink&) = delete;
        // No reader reaches the callback any more; waits for a call under way.
        void detach();
        enum class EEnd { read, refused, cancelled };
        // Tells the callback once how the design ended; nothing when detached or told already.
        void tell(EEnd end);

    private:
        std::mutex m_mutex;
        IAdxEmmReaderDoneCallback* m_callback;
    };
    using LinkPtr = std::shared_ptr<CCallbackLink>;

    // The binary input over the reader (which must be present) is made at once.
    CAdxEmmReader(const MMU::CGenericRcPtr<BTI::ITypedReader>& reader, LinkPtr link);

    const char* getName() const override { return "CAdxEmmReader"; }
    // Lets the object read itself from the input, then tells the command that the design was
    // read (the first time), or refused when the object failed the input (it took the data only in
    // part). True when it was read whole.
    bool readObject(SERI::ISerializable& object) override;

protected:
    // Tells the command that the design was dropped unread, unless it was read.
    ~CAdxEmmReader() override;

private:
    std::unique_ptr<SERI::CTextFileInput> m_input;
    LinkPtr m_link;
};

} // namespace ADX
