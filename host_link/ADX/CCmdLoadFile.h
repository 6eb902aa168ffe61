#pragma once
// The PC's "LoadFile": sends the bytes of one file of a storage device. Its one tag "Path" names
// the device, the folder path and the file; the command walks one folder per path segment, finds
// the entry whose name, upper-cased, equals the requested one upper-cased, and asks the device for
// a reader of it. The reader fills the design-data holder with the file's bytes, unchanged; the
// reply is a "LoadResult" header (the stored name, the entry type, the read-only flag and, for a
// design with colour information, that information) followed in the same frame by the bytes.
// Thread: made and executed on the host service's thread, which also takes the header and lets the
// command write the bytes; the device's answers, the walk and the read run on the storage-device
// manager's thread, before done. Owned by the host service; lives until the device has answered
// every request it sent (CCmdBase::release).
#include "framework/BTI/CByteBlock.h"
#include "host_link/ADX/CDeviceCatalogCommand.h"
#include "serialisation/SERI/ISerializable.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace BTI {
class ITypedReader;
class ITypedWriter;
}
namespace PLAI {
class IPersistenceMGR;
}

namespace ADX {

class CCmdLoadFile : public CDeviceCatalogCommand {
public:
    static constexpr const char* kName = "LoadFile";

    // The raw content of a file: what it reads is every byte of its input (in one read where the
    // input knows its size, else in blocks of at most 2048 bytes), what it writes is its bytes as
    // one raw block, with no format of its own. Used on the thread that streams it.
    class CDesignData : public SERI::ISerializable {
    public:
        // Reads until the input has no more data. An input whose form has no raw reads (XMLENV)
        // is refused with an Error trace and a failed status: the data stays empty; room for the
        // bytes that is refused fails the input (status 2).
        SERI::IInputStreamer& readFrom(SERI::IInputStreamer& input) override;
        const char* getName() const override { return "CDesignData"; }
        SERI::IOutputStreamer& writeTo(SERI::IOutputStreamer& output) override;

        std::string_view getData() const { return {m_data.data(), m_data.size()}; }
        // Writes the bytes as one block into the writer, which may take the block over whole
        // (BTI::ITypedWriter::writeTaken): the holder is then empty.
        void handTo(BTI::ITypedWriter& writer);
        void setData(std::string_view data)
        {
            m_data.clear();
            m_data.append(data.data(), data.size());
        }

    private:
        // Exactly the file's bytes, uncleared before they are read (BTI::CByteBlock).
        BTI::CByteBlock m_data;
    };

    // Reads the body: "Path"; any other tag is skipped with a Warning. The persistence manager is
    // not used.
    CCmdLoadFile(BTI::ITypedReader& reader, std::uint32_t bodyLength, PLAI::IPersistenceMGR* persistence);
    ~CCmdLoadFile() override;

    // Splits the path and asks for the device; false (code 0) without a "Path" tag, false (code
    // 4) when the path names no file.
    bool execute() override;
    const char* getName() const override { return kName; }
    // The Status reply with Result "false" (asked for only after a failure).
    std::string& getReply() override;
    // The "LoadResult" header built when the reader arrived.
    std::string& getObjectReplyHeader() override;
    bool hasObject() const override { return true; }
    // Writes the file's bytes in the binary form, the same bytes on every call until a writer
    // takes them over whole (the port's writer, whose message then carries them to the PC without
    // a copy): after that the command has none left to write.
    void writeObject(MMU::CGenericRcPtr<BTI::ITypedWriter> writer) override;

    const CDesignData& getDesignData() const { return *m_designData; }

    // ---- The walk (storage-device manager's thread) ----
    void visitEntry(const PCC::CatalogEntryPtr& entry) override;
    void visitFolder(const PCC::CatalogFolderPtr& folder) override;

protected:
    // Reads the file into the holder, builds the header and ends with code 0. The device's error
    // ends the command with code 17.
    void onReaderReceived(const SDDI::DeviceCatalogReaderPtr& reader) override;

private:
    std::unique_ptr<CDesignData> m_designData;
    // The "LoadResult" header; apart from the Status reply, which a failure writes.
    std::string m_header;
    // The colour information for the "DesignInfo" item.
    std::string m_designInfo;
    // Set when an entry has matched (and its reader has been asked for).
    bool m_found = false;
    // Upper-cased by execute; the stored name once an entry matches.
    std::string m_fileName;
    std::string m_type;
    bool m_readOnly = true;
};

} // namespace ADX
