#pragma once
// Writes the Info records of a channel: one for every message sent on it, with the sender and
// every attribute value of the message, and one for every handling by a receiver, with the time
// from the send to the end of the handling. Made on the stack for one record, on the sending or
// the receiving thread; writes nothing without an observable or below level Info.
#include "messaging/MSGI/IMessage.h"
#include "messaging/TCSI/TraceLevels.h"
#include "serialisation/SERI/CSContext.h"
#include "serialisation/SERI/IOutputStreamer.h"

#include <cstdint>
#include <string>

namespace BTI {
class ITypedWriter;
}

namespace TCSI {
class CTraceObservable;
}

namespace MSGI {

class IMsgReceiver;

class CMsgTracer {
public:
    // The observable may be null: nothing is written then. Borrowed.
    explicit CMsgTracer(TCSI::CTraceObservable* observable);
    virtual ~CMsgTracer();

    CMsgTracer(const CMsgTracer&) = delete;
    CMsgTracer& operator=(const CMsgTracer&) = delete;

    // "<serial>     <receiving class>: processed after <n> microseconds", category In; called
    // after the receiver's handler has returned.
    virtual void traceReceived(IMessage* message, IMsgReceiver* receiver);
    // "<serial> >>> <sending class>: <type> <attributes>", category Out.
    virtual void traceSent(IMessage* message);

    // The record of a sent message with a text of the caller's: the serial number (as a signed
    // 32-bit number), " >>> ", the sending class (empty for a message never sent), ": " and the
    // text, at level Info in the category; nothing when the observable is below Info. traceSent
    // writes its rendering of the attributes with it; message classes whose sent record shows a
    // text of their own write that with it.
    static void writeSentRecord(TCSI::CTraceObservable& observable, const IMessage& message,
                                TCSI::TraceCategory category, const std::string& text);

    // Renders an object as one line: the type name, then each simple attribute as two spaces per
    // nesting level, the name, "=" and the value in the text value form ("5 ", "\"text\"").
    // Complex attributes show their name and their own attributes at the same level; collections
    // and maps are left out. Writes into a typed writer it does not own; a null writer stops the
    // program at the first write. Thread: the tracing one.
    class CMsg2TraceStreamer : public SERI::IOutputStreamer {
    public:
        explicit CMsg2TraceStreamer(BTI::ITypedWriter* writer);

        void endObject() override {}
        SERI::ISerContext& getContext() override { return m_context; }
        std::int32_t getCurrentPos() const override;
        // Status good and the writer in order.
        bool isGood() const override;
        void setCurrentPos(std::int32_t position) override;
        ReferenceList* getReferences() override { return nullptr; }

        void flush() override;
        void writeChar(char value) override;
        void writeByteArray(const BTI::CByteArray& value) override;
        void writeBool(bool value) override;
        void writeUChar(unsigned char value) override;
        void writeString(const std::string& value) override;
        void writeDouble(double value) override;
        void writeFloat(float value) override;
        void writeLong(std::int32_t value) override;
        void writeULong(std::uint32_t value) override;
        void writeShort(std::int16_t value) override;
        void writeUShort(std::uint16_t value) override;
        void writeRaw(const std::uint8_t* data, std::uint32_t length) override;
        void writeSimpleAttribute(SERI::ISimpleAttribute& attribute) override;
        void writeComplexAttribute(SERI::CComplexAttribute& attribute) override;
        void writeCollection(SERI::ICollectionAttribute& attribute) override;
        void writeComplexType(SERI::IComplexType& object) override;

    private:
        BTI::ITypedWriter& writer() const;
        // Names, "=" and indentation: as they are, without quotes or separators.
        void writeText(const char* text);
        void writeIndentation();

        std::int32_t m_depth = 0;
        SERI::CSContext m_context;
        BTI::ITypedWriter* m_writer;
    };

private:
    TCSI::CTraceObservable* m_observable;
};

} // namespace MSGI
