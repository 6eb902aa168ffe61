#pragma once
// The base of every data-exchange command the PC sends: the reply it builds, the done callback
// that hands its end to the host service (once), the error code of the Status reply, the first
// catalog folder a storage device gave it, and the path rules the commands share. It also holds
// the shared reading of a command body (tag/value items) so that every command refuses an item
// whose lengths go beyond its body or frame in the same way.
// Thread: made and executed on the host service's thread; an asynchronous command ends on the
// thread that answers it (a storage device's), where it calls done. Owned by the host service.
#include "framework/BTI/ITypedWriter.h"
#include "framework/MMU/CGenericRcPtr.h"
#include "persistence/PCC/PccFwd.h"

#include <cstdint>
#include <mutex>
#include <string>

namespace BTI {
class ITypedReader;
}

namespace ADX {

class CService;
class IAdxDoneCallback;

class CCmdBase {
public:
    CCmdBase();
    virtual ~CCmdBase();
    CCmdBase(const CCmdBase&) = delete;
    CCmdBase& operator=(const CCmdBase&) = delete;

    // Starts or runs the command; false when it failed at once.
    virtual bool execute() = 0;
    // The command's name as the PC sends it.
    virtual const char* getName() const = 0;
    // The reply message to send.
    virtual std::string& getReply() = 0;
    // The reply header of a command whose reply carries an object; "error" for the others.
    virtual std::string& getObjectReplyHeader();
    // True when the command ends later through done, false when it has ended when execute
    // returns.
    virtual bool isAsynchronous() const = 0;
    // True for a command whose reply carries an object.
    virtual bool hasObject() const { return false; }
    virtual void setDoneCallback(IAdxDoneCallback* callback) { m_doneCallback = callback; }
    // Writes the object into the writer; the base writes nothing. The host service calls it once
    // with a counter and once with the port's writer: both calls must make the same writes.
    virtual void writeObject(MMU::CGenericRcPtr<BTI::ITypedWriter> writer);
    // Ends the command once: 0 reports success, any other code is kept as the error code and
    // reports failure. Later calls do nothing, and neither does a call on a released command.
    virtual void done(std::uint32_t errorCode);

    // ---- Requests answered on other threads (a storage device's) ----
    // A command stays alive until every such request it sent has been answered, also when the
    // host service has let go of it (a time-out, the next command): before sending a request the
    // command calls beginRequest, and each answer's callback opens a CAnswer first, which ends
    // the request when it closes. A released command's answers find it detached and do nothing.
    void beginRequest();
    class CAnswer {
    public:
        explicit CAnswer(CCmdBase& command);
        // Ends the request; deletes a released command whose last request this was. Nothing of
        // the command may be used after the scope.
        ~CAnswer();
        CAnswer(const CAnswer&) = delete;
        CAnswer& operator=(const CAnswer&) = delete;
        // The host service has let go of the command: the answer is to do nothing.
        bool isDetached() const;

    private:
        CCmdBase& m_command;
    };
    // The host service wants no report of the command any more (it failed at once): clears the
    // done callback; answers whether done had run already (its report is on its way).
    bool stopReports();
    // The host service lets go of the command (null: nothing): deleted at once when no request is
    // open, else by the answer that ends the last one; done reports nothing from now on.
    static void release(CCmdBase* command);

    void setMessageSize(std::uint32_t length) { m_messageSize = length; }
    std::uint32_t getMessageSize() const { return m_messageSize; }
    void setService(CService* service) { m_service = service; }
    CService* getService() const { return m_service; }
    std::uint32_t getErrorCode() const { return m_errorCode; }
    void setErrorCode(std::uint32_t code) { m_errorCode = code; }
    bool isDone() const;
    // Keeps the folder when none is kept yet.
    void keepFolder(const PCC::CatalogFolderPtr& folder);
    PCC::CatalogFolderPtr getFolder() const;

    // Reads length bytes of the frame into text, in blocks, so that the memory taken grows only
    // with the bytes that really came (a frame's lengths are the PC's word, see NOTE 1 in the
    // .cpp); false when the frame ends first.
    static bool readText(BTI::ITypedReader& reader, std::uint32_t length, std::string& text);

    // Moves a kept reader to the end of the command's frame.
    void skipRemainder();
    // The body broke the format: the factory drops the command.
    bool isBodyBroken() const { return m_bodyBroken; }

    // The Status reply: Result "true" or "false" and the error code as Message.
    void writeStatusReply(std::string& out, bool result) const;

    // Path rules. normalizePath turns backslashes into slashes, folds repeated slashes and drops
    // a trailing one. adjustPath upper-cases the device part (except the case-sensitive names
    // "MyDesign", "EbyAlphabets", "Motifs") and always the part after the first slash.
    static void adjustPath(std::string& path);
    static void normalizePath(std::string& path);
    // Whether the user designs folder holds a file of the name (given upper-cased); false for
    // every device other than "EmbroideryUserDesigns". The folder is not used.
    static bool entryExists(const std::string& device, const std::string& folder, const std::string& name);
    // "alphabet", "design", "stiches" or "unknown" from the entry's name and properties.
    static void getEntryType(const PCC::CCatalogEntry& entry, std::string& out);

protected:
    // Keeps the reader for a command that reads its frame while it executes (borrowed: the
    // data-exchange stream outlives every command).
    void keepReader(BTI::ITypedReader* reader) { m_reader = reader; }
    BTI::ITypedReader* getReader() const { return m_reader; }
    void setBodyBroken() { m_bodyBroken = true; }

    // Reading a command body. Each item is: tag length, tag, value length, value (lengths 32-bit
    // little-endian). readItemHeader reads the tag and the value length and takes 8 + T + V from
    // remaining; false when no item is left (remaining 0 or the reader at its end) or when the
    // item breaks the format (lengths beyond remaining, a cut frame): then it has traced an Error
    // naming the command, marked the body broken, and the caller stops reading.
    bool readItemHeader(BTI::ITypedReader& reader, std::uint32_t& remaining, std::string& tag,
                        std::uint32_t& valueLength);
    // The value as text, or as a 32-bit little-endian number (a length other than 4 is refused and
    // the value skipped: false, nothing traced). False and the body broken when the frame is cut.
    bool readValueText(BTI::ITypedReader& reader, std::uint32_t valueLength, std::string& value);
    bool readValueLong(BTI::ITypedReader& reader, std::uint32_t valueLength, std::uint32_t& value);
    // Skips the value.
    void skipValue(BTI::ITypedReader& reader, std::uint32_t valueLength);
    // The command's Warning for an unknown tag, then the value is skipped.
    void skipUnknownTag(BTI::ITypedReader& reader, const char* warning, const std::string& tag,
                        std::uint32_t valueLength);

private:
    std::uint32_t m_messageSize = 0;
    BTI::ITypedReader* m_reader = nullptr;
    std::string m_reply;
    IAdxDoneCallback* m_doneCallback = nullptr;
    std::uint32_t m_errorCode = 0;
    PCC::CatalogFolderPtr m_folder;
    bool m_done = false;
    bool m_bodyBroken = false;
    CService* m_service = nullptr;
    // Guards the done flag, the callback's use, the open requests and the released flag: done and
    // the answers run on other threads than the host service, which releases the command.
    mutable std::mutex m_mutex;
    std::int32_t m_openRequests = 0;
    bool m_released = false;

protected:
    // The reply most commands build and return from getReply.
    std::string& reply() { return m_reply; }
};

} // namespace ADX
