#pragma once
// The PC's "StoreFile": one frame holds the message and, after its body, the file's bytes up to
// the frame's end. The command either stores the file on a storage device (it walks the device's
// catalog along "Path", creates the entry with the thumbnail, the colour information and
// read-only false as properties, and writes the bytes into it), or, with the action "stitchout",
// hands the design to the embroidery side through a CAdxEmmReader and ends when that reader has
// been read (Status Result "true") or dropped unread (code 25).
// The file's bytes are taken from the frame in execute, on the host service's thread, so that no
// other thread reads the link's frame and a command that outlives its time-out reads nothing of
// the next one.
// Thread: made and executed on the host service's thread; the device's answers and the walk run
// on the storage-device manager's thread, the stitch-out's end on the reader's. Owned by the host
// service; lives until the device has answered every request it sent (CCmdBase::release).
#include "framework/BTI/CByteBlock.h"
#include "host_link/ADX/CAdxEmmReader.h"
#include "host_link/ADX/CDeviceCatalogCommand.h"
#include "host_link/ADX/IAdxEmmReaderDoneCallback.h"
#include "serialisation/SERI/ISerializable.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace BTI {
class ITypedReader;
}
namespace PLAI {
class IPersistenceMGR;
}

namespace ADX {

class CADXMsgBusClient;

class CCmdStoreFile : public CDeviceCatalogCommand, public IAdxEmmReaderDoneCallback {
public:
    static constexpr const char* kName = "StoreFile";
    // The action that hands the design to stitch-out (compared exactly).
    static constexpr const char* kStitchOut = "stitchout";

    // The file's bytes as a serialisable object: read as the raw content of its input, written
    // as one raw block.
    class CDesignData : public SERI::ISerializable {
    public:
        CDesignData() = default;
        // The file's bytes as they came, taken over (traced as readFrom traces them).
        explicit CDesignData(BTI::CByteBlock bytes);

        // Takes every raw byte of the input (IInputStreamer::takeRaw).
        SERI::IInputStreamer& readFrom(SERI::IInputStreamer& streamer) override;
        const char* getName() const override { return "CDesignData"; }
        // The bytes as one raw block, then a flush.
        SERI::IOutputStreamer& writeTo(SERI::IOutputStreamer& streamer) override;

        std::string_view getData() const { return {m_data.data(), m_data.size()}; }

    private:
        void traceTaken() const;

        BTI::CByteBlock m_data;
    };

    // Reads the body: "Path", "DesignInfo", "Bitmap", "Action"; any other tag is skipped with a
    // Warning. A thumbnail or colour information longer than a catalog byte array holds (65535
    // bytes) is refused (Error trace) and the command fails in execute with code 4. Keeps the
    // reader for the file's bytes. The persistence manager is not used; the bus client (borrowed)
    // carries the stitch-out.
    CCmdStoreFile(BTI::ITypedReader& reader, std::uint32_t bodyLength, PLAI::IPersistenceMGR* persistence,
                  CADXMsgBusClient* busClient);
    // No reader reaches the command any more.
    ~CCmdStoreFile() override;

    // Takes the file's bytes from the frame, then hands them to stitch-out or asks for the device.
    // False without a "Path" tag (code 0), for a refused value or a path that names no file (4),
    // a frame cut short (8) and an empty device name when storing (21).
    bool execute() override;
    const char* getName() const override { return kName; }
    // The reply is the Status reply; Result "false" and the error code while the file was not
    // stored. The device's error ends the command with code 17.

    // ---- The walk (storage-device manager's thread) ----
    void visitEntry(const PCC::CatalogEntryPtr& entry) override;
    void visitFolder(const PCC::CatalogFolderPtr& folder) override;

    // Told to the device's observers: traced.
    void logicDeviceCatalogChanged(const PCC::CatalogFolderPtr& folder) override;

    // ---- IAdxEmmReaderDoneCallback (the stitch-out reader's thread) ----
    // Code 25.
    void onCancel() override;
    void onReadDone() override;
    // The design was cut short where the machine held no more of it: code 10, the design data was
    // not created whole (what was read stays with the embroidery side).
    void onReadRefused() override;

protected:
    // Traces the device by the name asked for.
    void onDeviceFound(SDDI::ILogicDevice& device) override;
    // Writes the file's bytes into the new entry.
    void onWriterReceived(const SDDI::DeviceCatalogWriterPtr& writer) override;
    // Ends with the device error code; an entry this command made goes again (dropCreatedEntry).
    void onDeviceError() override;

private:
    // Reads the rest of the frame into m_fileBytes; false when the frame ends before its length.
    bool takeFileBytes();
    void stitchOut();
    // Asks the device to create the entry in the folder, with its properties.
    void createEntry(const PCC::CatalogFolderPtr& folder);
    // After a failed write: asks the device to delete the entry this command created, so that a
    // refused store leaves the folder as it was (a host-folder device then drops the design's
    // side files too). Nothing when the command created none.
    void dropCreatedEntry();

    std::string m_action;
    std::string m_bitmap;
    std::string m_designInfo;
    // Set when this command has asked the device to create the entry.
    bool m_created = false;
    // Set when the device has answered with the entry this command asked for; the folder it was
    // created in.
    bool m_entryMade = false;
    PCC::CatalogFolderPtr m_targetFolder;
    std::string m_fileName;
    CADXMsgBusClient* m_busClient;
    // A "Bitmap" or "DesignInfo" value too long for a catalog byte array.
    bool m_valueRefused = false;
    // The frame's bytes after the body, taken over from the joined message by execute: the file is
    // held once, from the link to the device's writer.
    BTI::CByteBlock m_fileBytes;
    CAdxEmmReader::LinkPtr m_readerLink;
};

} // namespace ADX
