#pragma once
// The serialisable part of the thread-tension tables and strategies: a fixed type name (which
// names the stored table), version 1, no attributes unless the class adds them, object id 1 until
// set. Thread: its owner's.
#include "serialisation/SERI/IComplexType.h"

#include <cstdint>

namespace SWC {

class ASwcStoredType : public SERI::IComplexType {
public:
    const char* getName() const override { return myTypeName; }
    void serialize(SERI::ISerContext&) override {}
    std::uint16_t getObjectId() const override { return myObjectId; }
    void setObjectId(std::uint16_t aObjectId) override { myObjectId = aObjectId; }
    std::int32_t getVersion() const override { return 1; }

protected:
    // The name is not copied: a literal.
    explicit ASwcStoredType(const char* aTypeName) : myTypeName(aTypeName) {}

private:
    const char* myTypeName;
    std::uint16_t myObjectId = 1;
};

} // namespace SWC
