/*
 * Loads objects by forwarding each operation to one of three inner streamers, which makeInner
 * picks by format once the reader is open. The read operations go through active(), which gives
 * null without an inner streamer or after a bad status, so a failed stream turns later reads into
 * no-ops that leave the caller's variables as they were. endObject, the context and the position
 * calls bypass that gate and need only an inner streamer. The inner streamer borrows the reader
 * and the reference list from this object, so both must outlive it.
 */
#include "serialisation/SERI/CTextFileInput.h"

#include "framework/BTI/CByteBlock.h"
#include "framework/BTI/ITypedReader.h"
#include "messaging/TCSI/assertionFailed.h"
#include "serialisation/SERI/CBufferedFileReader.h"
#include "serialisation/SERI/CByteStream2Obj.h"
#include "serialisation/SERI/CString2ObjStreamer.h"
#include "serialisation/SERI/CXMLENV2ObjStreamer.h"
#include "serialisation/SERI/ISerializable.h"
#include "serialisation/SERI/TextFileFormat.h"

namespace SERI {

CTextFileInput::CTextFileInput(const std::string& fileName, std::int32_t format)
    : CTextFileInput(fileName, std::string(), format, false)
{
}

// A by-name format is settled in the initialiser, because the file reader is given the final code
// and makeInner switches on it.
CTextFileInput::CTextFileInput(const std::string& fileName, const std::string& folder, std::int32_t format, bool copy)
    : m_format(format == kFormatByName ? chooseTextFileFormat(fileName) : format)
{
    // Set before makeInner, which may return early: getContext then hands out this context, and it
    // must already lead back here.
    m_idleContext.setStreamer(this);
    m_reader = ReaderPtr(new CBufferedFileReader(fileName, folder, m_format, copy));
    makeInner();
}

CTextFileInput::CTextFileInput(const ReaderPtr& reader, std::int32_t format)
    : m_reader(reader), m_format(format == kFormatByName ? kFormatBinary : format)
{
    m_idleContext.setStreamer(this);
    // The line of the check is the one under which the machine reports it.
    TCSI_ASSERT_AT(m_reader.get() != nullptr, 62);
    makeInner();
}

CTextFileInput::~CTextFileInput()
{
    // Members are destroyed in reverse order of declaration, so m_references would go before
    // m_inner, which holds a pointer to it. The explicit reset ends the streamer while the list
    // and the reader still exist.
    m_inner.reset();
    m_references.clear();
}

void CTextFileInput::makeInner()
{
    // Without an inner streamer getStatus answers kStreamReadWriteError, so a file that did not
    // open needs no flag of its own.
    if (!m_reader->isOk()) {
        return;
    }
    // A borrowed pointer: m_reader keeps the ownership and lives as long as this input.
    BTI::ITypedReader* reader = m_reader.get();
    switch (m_format) {
    case kFormatNameValue:
        m_inner = std::make_unique<CString2ObjStreamer>(reader, &m_references);
        break;
    case kFormatXmlenv:
        m_inner = std::make_unique<CXMLENV2ObjStreamer>(reader, &m_references);
        break;
    // Takes kFormatBinary and also a code that matches neither case above, so an unknown format is
    // read as binary.
    default:
        m_inner = std::make_unique<CByteStream2Obj>(reader, &m_references);
        break;
    }
}

IInputStreamer* CTextFileInput::active() const
{
    // No separate null test is needed: getStatus is not good when m_inner is null.
    return getStatus() == kStreamGood ? m_inner.get() : nullptr;
}

void CTextFileInput::endObject()
{
    // Not gated by the status, so an object can still be ended in the inner streamer after a read
    // in it has failed.
    if (m_inner != nullptr) {
        m_inner->endObject();
    }
}

ISerContext& CTextFileInput::getContext()
{
    return m_inner != nullptr ? m_inner->getContext() : m_idleContext;
}

std::int32_t CTextFileInput::getCurrentPos() const
{
    return m_inner != nullptr ? m_inner->getCurrentPos() : 0;
}

std::int32_t CTextFileInput::getBytesTaken() const
{
    // Asks the reader and not the inner streamer, so it also answers when there is no inner
    // streamer; getCurrentPos gives 0 in that case.
    return m_reader->getCurrentPos();
}

bool CTextFileInput::isGood() const
{
    return getStatus() == kStreamGood && m_inner != nullptr && m_inner->isGood();
}

std::int32_t CTextFileInput::getStatus() const
{
    // Leaves out a status recorded on this input itself. After such a failure active() keeps
    // forwarding, and hasOwnFailure is the call that tells of it.
    return m_inner != nullptr ? m_inner->getStatus() : kStreamReadWriteError;
}

void CTextFileInput::setCurrentPos(std::int32_t position)
{
    if (m_inner != nullptr) {
        m_inner->setCurrentPos(position);
    }
}

void CTextFileInput::readObject(ISerializable& object)
{
    if (active() != nullptr) {
        // The object gets this input and not the inner streamer, so its nested reads come back
        // through active() and stop as soon as the status turns bad.
        object.readFrom(*this);
    }
}

// As in the reads that follow, value is left untouched when nothing is forwarded; a caller must
// look at the status before using it.
void CTextFileInput::readChar(char& value)
{
    if (IInputStreamer* inner = active()) {
        inner->readChar(value);
    }
}

void CTextFileInput::readByteArray(BTI::CByteArray& value)
{
    if (IInputStreamer* inner = active()) {
        inner->readByteArray(value);
    }
}

void CTextFileInput::readFloat(float& value)
{
    if (IInputStreamer* inner = active()) {
        inner->readFloat(value);
    }
}

void CTextFileInput::readUShort(std::uint16_t& value)
{
    if (IInputStreamer* inner = active()) {
        inner->readUShort(value);
    }
}

void CTextFileInput::readULong(std::uint32_t& value)
{
    if (IInputStreamer* inner = active()) {
        inner->readULong(value);
    }
}

void CTextFileInput::readString(std::string& value)
{
    if (IInputStreamer* inner = active()) {
        inner->readString(value);
    }
}

void CTextFileInput::readShort(std::int16_t& value)
{
    if (IInputStreamer* inner = active()) {
        inner->readShort(value);
    }
}

void CTextFileInput::readLong(std::int32_t& value)
{
    if (IInputStreamer* inner = active()) {
        inner->readLong(value);
    }
}

void CTextFileInput::readDouble(double& value)
{
    if (IInputStreamer* inner = active()) {
        inner->readDouble(value);
    }
}

void CTextFileInput::readUChar(unsigned char& value)
{
    if (IInputStreamer* inner = active()) {
        inner->readUChar(value);
    }
}

void CTextFileInput::readBool(bool& value)
{
    if (IInputStreamer* inner = active()) {
        inner->readBool(value);
    }
}

void CTextFileInput::readComplexAttribute(CComplexAttribute& attribute)
{
    if (IInputStreamer* inner = active()) {
        inner->readComplexAttribute(attribute);
    }
}

void CTextFileInput::readCollection(ICollectionAttribute& attribute)
{
    if (IInputStreamer* inner = active()) {
        inner->readCollection(attribute);
    }
}

void CTextFileInput::readSimpleAttribute(ISimpleAttribute& attribute)
{
    if (IInputStreamer* inner = active()) {
        inner->readSimpleAttribute(attribute);
    }
}

void CTextFileInput::finishReferences()
{
    if (IInputStreamer* inner = active()) {
        inner->finishReferences();
    }
}

void CTextFileInput::readComplexType(IComplexType& object)
{
    if (IInputStreamer* inner = active()) {
        inner->readComplexType(object);
    }
}

void CTextFileInput::readRaw(std::uint8_t* data, std::uint32_t length)
{
    if (IInputStreamer* inner = active()) {
        inner->readRaw(data, length);
    }
}

bool CTextFileInput::takeRaw(BTI::CByteBlock& bytes, const char* name)
{
    if (IInputStreamer* inner = active()) {
        return inner->takeRaw(bytes, name);
    }
    // The block is emptied so that bytes from an earlier call are not taken for new data. The
    // result is true all the same: the failure shows in getStatus, not here.
    bytes.clear();
    return true;
}

} // namespace SERI

// NOTE 1: An object may finish its references inside its own element (the packer of a stored
// combination writes its patterns there), and the caller then finishes the stream's references
// at the document's level. Both go through the inner streamer, whose count tells which are done;
// a count of this input's own would start from 0 again and read the targets a second time at the
// document's level, where the file has no such elements, and fail the whole read.
