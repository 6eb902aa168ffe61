#pragma once
// The binary streamers of one object record of a persistent class: the record is the object's
// type name, object id and version followed by its attributes in the binary object stream (for a
// class kept in the "Eeprom" archive the attributes alone). Referenced objects are stored and
// loaded through the class classes their references name. The stored form in an object archive
// is this record deflated; the streamers see the bytes through the typed writer and reader they
// are given. Each lives for one record and its references. Thread: the storage handler's.
#include "serialisation/SERI/CByteStream2Obj.h"
#include "serialisation/SERI/CObj2ByteStream.h"

namespace PLA {

class IClassClass;

class CClassClassOutputStreamer : public SERI::CObj2ByteStream {
public:
    // Both are required (assertion) and must outlive the streamer.
    CClassClassOutputStreamer(BTI::ITypedWriter* writer, IClassClass* classClass);

    // Writes one object record: the header unless the class is an "Eeprom" class, then the
    // attributes; a writer that failed sets the write-error status.
    void writeComplexType(SERI::IComplexType& object) override;
    // Only while the class is in exchange mode: stores each referenced object through its own
    // class class (in exchange mode too) and writes the stored object's id into the reference;
    // the first failed store ends the walk. Otherwise referenced objects are not written.
    void finishReferences() override;

private:
    IClassClass* m_classClass;
    bool m_eeprom;
    ReferenceList m_references;
};

class CClassClassInputStreamer : public SERI::CByteStream2Obj {
public:
    // Both are required (assertion) and must outlive the streamer.
    CClassClassInputStreamer(BTI::ITypedReader* reader, IClassClass* classClass);

    // Reads one object record into the object. A type name that is not the object's sets the
    // format-error status once the rest of the record has been read into it; a reader that
    // fails sets the read-error status.
    void readComplexType(SERI::IComplexType& object) override;
    // Loads each referenced object through the class class its reference names and hands it to
    // the reference; the first failure ends the walk. A reference to a class that the catalog
    // does not hold is a format error of the record.
    void finishReferences() override;

private:
    BTI::ITypedReader* m_reader;
    IClassClass* m_classClass;
    bool m_eeprom;
    ReferenceList m_references;
};

} // namespace PLA
