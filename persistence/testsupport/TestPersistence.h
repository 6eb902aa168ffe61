#pragma once
// Persistence managers for tests that install one in place of the machine's: a stub that holds
// nothing, for a test to override what it needs, and a reader of the XMLENV text that an archive
// holds for an object.
#include "framework/SYMI/testsupport/CTestSubSystemMGR.h"
#include "persistence/PLAI/IPersistenceMGR.h"
#include "serialisation/SERI/CStringBufferReader.h"
#include "serialisation/SERI/CTextFileInput.h"
#include "serialisation/SERI/TextFileFormat.h"

#include <cstdint>
#include <string>

namespace platest {

// Knows no class and loads nothing; deletes, selections and stores are dropped without an answer.
class PersistenceStub : public SYMI::CTestSubSystemMGR<PLAI::IPersistenceMGR> {
public:
    PersistenceStub() : CTestSubSystemMGR("PLA") {}
    void deleteObject(const std::string&, std::uint16_t, PLAI::IReceiveDataCB*) override {}
    PLAI::IStorageHandler* getStorageHandler() override { return nullptr; }
    bool hasClass(const char*) override { return false; }
    bool loadObject(SERI::IComplexType& object, const char*) override { return loadObject(object); }
    bool loadObject(SERI::IComplexType&) override { return false; }
    void selectObject(const std::string&, std::uint16_t, SERI::IComplexType&, PLAI::IReceiveDataCB*) override {}
    void storeObject(SERI::IComplexType&, PLAI::IReceiveDataCB*) override {}
};

// Reads the object from an XMLENV text, as the persistence does from its archive; whether the
// text was read without error.
inline bool readXmlenv(SERI::IComplexType& object, const std::string& text)
{
    SERI::CTextFileInput::ReaderPtr reader(
        new SERI::CStringBufferReader(text.data(), static_cast<std::int32_t>(text.size())));
    SERI::CTextFileInput input(reader, SERI::kFormatXmlenv);
    input.streamComplexType(object);
    return input.getStatus() == SERI::kStreamGood;
}

} // namespace platest
