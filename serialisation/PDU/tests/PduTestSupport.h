#pragma once
// Support for the table tests: the token forms of the tables (see the token streamers in
// SeriTestSupport.h) and the one registration of the table classes per test process.
#include "serialisation/PDU/CAdjustmentTable.h"
#include "serialisation/PDU/CAdjustmentTableEntry.h"
#include "serialisation/PDU/CStepTable.h"
#include "serialisation/PDU/CStepTableRow.h"
#include "serialisation/SERI/tests/SeriTestSupport.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace pdutest {

using seritest::Tokens;

// The start-up registers the table classes once; so do the tests, whichever runs first.
inline void registerTableClasses()
{
    static const bool registered = [] {
        PDU::CStepTableRow::registerClass();
        PDU::CStepTable::registerClass();
        PDU::CAdjustmentTableEntry::registerClass();
        PDU::CAdjustmentTable::registerClass();
        return true;
    }();
    static_cast<void>(registered);
}

inline Tokens simple(const std::string& name, const std::string& value)
{
    return {"simple " + name, value, "end " + name};
}

inline void append(Tokens& all, const Tokens& part)
{
    all.insert(all.end(), part.begin(), part.end());
}

// A whole object: its frame around the collection of elements, after the leading attributes.
inline Tokens object(const std::string& type, const Tokens& leading, const std::string& collection,
                     const std::vector<Tokens>& elements, std::uint16_t objectId = 1)
{
    Tokens all = {"object " + type + " " + std::to_string(objectId) + " 0"};
    append(all, leading);
    all.push_back("collection " + collection + " " + std::to_string(elements.size()));
    append(all, [&] {
        Tokens body;
        for (const Tokens& element : elements) {
            append(body, element);
        }
        return body;
    }());
    all.push_back("end " + collection);
    all.push_back("end " + type);
    return all;
}

inline Tokens element(const std::string& type, const Tokens& attributes)
{
    Tokens all = {"complex Element " + type};
    append(all, attributes);
    all.push_back("end Element");
    return all;
}

// The value as the token writer writes a double.
inline std::string number(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "double %.17g", value);
    return text;
}

inline Tokens stepRow(std::int32_t step, double positionMm)
{
    Tokens attributes = simple("Step", "long " + std::to_string(step));
    append(attributes, simple("PositionMm", number(positionMm)));
    return element("CStepTableRow", attributes);
}

inline Tokens stepTable(const std::vector<Tokens>& rows)
{
    return object("CStepTable", {}, "Table", rows);
}

inline Tokens adjustmentEntry(std::int32_t index, std::int32_t inValue, std::int32_t outValue)
{
    Tokens attributes = simple("Index", "long " + std::to_string(index));
    append(attributes, simple("InValue", "long " + std::to_string(inValue)));
    append(attributes, simple("OutValue", "long " + std::to_string(outValue)));
    return element("CAdjustmentTableEntry", attributes);
}

inline Tokens adjustmentTable(std::int32_t resolution, std::int32_t min, std::int32_t max,
                              const std::vector<Tokens>& entries)
{
    Tokens leading = simple("Resolution", "long " + std::to_string(resolution));
    append(leading, simple("Min", "long " + std::to_string(min)));
    append(leading, simple("Max", "long " + std::to_string(max)));
    return object("CAdjustmentTable", leading, "Table", entries);
}

inline Tokens keyValuePair(double wanted, double toSet)
{
    Tokens attributes = simple("SOLL_WERT", number(wanted));
    append(attributes, simple("EINSTELL_WERT", number(toSet)));
    return element("KeyValuePair", attributes);
}

inline Tokens correctionTable(const std::string& name, std::uint16_t objectId, const std::vector<Tokens>& pairs)
{
    return object(name, {}, "VALUE_TABLE", pairs, objectId);
}

// Reads a whole object as the persistence does; true when the read stayed good.
inline bool readObject(SERI::IComplexType& object, const Tokens& tokens)
{
    seritest::TokenReader reader(tokens);
    reader.streamComplexType(object);
    return reader.getStatus() == SERI::kStreamGood;
}

inline Tokens writeObject(SERI::IComplexType& object)
{
    seritest::TokenWriter writer;
    writer.streamComplexType(object);
    EXPECT_EQ(writer.getStatus(), SERI::kStreamGood);
    return writer.tokens;
}

} // namespace pdutest
