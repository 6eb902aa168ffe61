#include "persistence/PLA/CClassClassStreamers.h"

#include "framework/BTI/ITypedReader.h"
#include "messaging/TCSI/assertionFailed.h"
#include "persistence/PLA/IClassClass.h"
#include "persistence/PLA/PLATrace.h"
#include "serialisation/SERI/IReference.h"

namespace PLA {

namespace {

constexpr const char* kEepromArchive = "Eeprom";

bool isEepromClass(const IClassClass* classClass)
{
    return classClass->getArchiveName() == kEepromArchive;
}

} // namespace

CClassClassOutputStreamer::CClassClassOutputStreamer(BTI::ITypedWriter* writer, IClassClass* classClass)
    : CObj2ByteStream(writer, &m_references), m_classClass(classClass)
{
    TCSI_ASSERT(classClass != nullptr);
    m_eeprom = isEepromClass(classClass);
}

void CClassClassOutputStreamer::writeComplexType(SERI::IComplexType& object)
{
    if (!m_eeprom) {
        writeString(object.getName());
        writeUShort(object.getObjectId());
        writeULong(static_cast<std::uint32_t>(object.getVersion()));
    }
    object.writeTo(*this);
    if (!isGood() && getStatus() == SERI::kStreamGood) {
        fail(SERI::kStreamReadWriteError, object.getName());
    }
}

void CClassClassOutputStreamer::finishReferences()
{
    // By index: storing a referenced object does not add to this list, but stays safe if it did.
    for (std::size_t i = getFinishedReferenceCount(); i < m_references.size(); ++i) {
        SERI::IReference* reference = m_references[i];
        setFinishedReferenceCount(i + 1);
        IClassClass* referenced = IClassClass::findClass(reference->getAlias());
        TCSI_ASSERT(referenced != nullptr);
        if (!m_classClass->isExchangeMode()) {
            continue;
        }
        SERI::IComplexType* target = reference->getTarget();
        if (target == nullptr) {
            continue;
        }
        const bool previous = referenced->isExchangeMode();
        referenced->setExchangeMode(m_classClass->isExchangeMode());
        const bool stored = referenced->storeObject(*target);
        referenced->setExchangeMode(previous);
        if (!stored) {
            return;
        }
        reference->setTargetId(target->getObjectId());
    }
}

CClassClassInputStreamer::CClassClassInputStreamer(BTI::ITypedReader* reader, IClassClass* classClass)
    : CByteStream2Obj(reader, &m_references), m_reader(reader), m_classClass(classClass)
{
    TCSI_ASSERT(classClass != nullptr);
    m_eeprom = isEepromClass(classClass);
}

void CClassClassInputStreamer::readComplexType(SERI::IComplexType& object)
{
    if (!m_reader->isOk()) {
        fail(SERI::kStreamReadWriteError, object.getName());
        return;
    }
    bool mismatch = false;
    if (!m_eeprom) {
        std::string typeName;
        readString(typeName);
        mismatch = typeName != object.getName();
        std::uint16_t objectId = 0;
        readUShort(objectId);
        object.setObjectId(objectId);
        std::uint32_t version = 0;
        readULong(version);
        object.setVersion(static_cast<std::int32_t>(version));
    }
    object.readFrom(*this);
    if (!m_reader->isOk()) {
        fail(SERI::kStreamReadWriteError, object.getName());
    } else if (mismatch) {
        fail(SERI::kStreamFormatError, object.getName());
    }
}

void CClassClassInputStreamer::finishReferences()
{
    for (std::size_t i = getFinishedReferenceCount(); i < m_references.size() && getStatus() == SERI::kStreamGood;
         ++i) {
        SERI::IReference* reference = m_references[i];
        setFinishedReferenceCount(i + 1);
        IClassClass* referenced = IClassClass::findClass(reference->getAlias());
        if (referenced == nullptr) {
            if (g_trace.isEnabled(TCSI::kTraceError)) {
                g_trace.line(TCSI::kTraceError, "A stored reference names the unknown class ", reference->getAlias());
            }
            fail(SERI::kStreamFormatError, reference->getAlias().c_str());
            return;
        }
        SERI::IComplexType* target = reference->createTarget();
        const bool loaded = target != nullptr && referenced->loadReferencedObject(reference->getTargetId(), *target);
        reference->setTarget(target);
        if (!loaded) {
            return;
        }
    }
}

} // namespace PLA
