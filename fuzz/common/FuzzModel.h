#pragma once
// The objects that the fuzz targets of the object readers read into: a class with a member of
// every kind a serialize declaration can name (plain values of each type, optional values, an
// embedded object, dynamic objects of any class, collections, maps, a reference), whose dynamic
// members the document factory fills with its own classes or with any class the machine registers
// by name (messages, script commands, calibration tables). So one input reaches every attribute
// form of a reader and the serialize code of the machine's classes.
// Thread: the fuzzer's.
#include "framework/BTI/CByteArray.h"
#include "serialisation/PDU/CSmartMap.h"
#include "serialisation/SERI/IComplexType.h"
#include "serialisation/SERI/IComplexTypeFactory.h"
#include "serialisation/SERI/IReference.h"

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kvdfuzz {

// A small object: a number and a text.
class CFuzzLeaf : public SERI::IComplexType {
public:
    const char* getName() const override { return "CFuzzLeaf"; }
    void serialize(SERI::ISerContext& context) override;
    std::uint16_t getObjectId() const override { return m_objectId; }
    void setObjectId(std::uint16_t objectId) override { m_objectId = objectId; }

    std::int32_t value = 0;
    std::string label;

private:
    std::uint16_t m_objectId = 0;
};

// A reference to a leaf of its own: a new reference holds a new leaf, so that every document
// written names its references' objects, and a reader replaces the leaf by the one it reads.
class CFuzzReference : public SERI::IReference {
public:
    explicit CFuzzReference(std::string alias = "Target");
    ~CFuzzReference() override;
    CFuzzReference(const CFuzzReference&) = delete;
    CFuzzReference& operator=(const CFuzzReference&) = delete;

    SERI::IComplexType* createTarget() override;
};

// Every kind of member. Owns every object it holds.
class CFuzzEveryKind : public SERI::IComplexType {
public:
    CFuzzEveryKind() = default;
    ~CFuzzEveryKind() override;
    CFuzzEveryKind(const CFuzzEveryKind&) = delete;
    CFuzzEveryKind& operator=(const CFuzzEveryKind&) = delete;

    const char* getName() const override { return "CFuzzEveryKind"; }
    void serialize(SERI::ISerContext& context) override;
    std::uint16_t getObjectId() const override { return m_objectId; }
    void setObjectId(std::uint16_t objectId) override { m_objectId = objectId; }
    std::int32_t getVersion() const override { return m_version; }
    void setVersion(std::int32_t version) override { m_version = version; }

    bool flag = false;
    std::int16_t s16 = 0;
    std::uint16_t u16 = 0;
    std::int32_t s32 = 0;
    std::uint32_t u32 = 0;
    float f = 0.0f;
    double d = 0.0;
    std::string text;
    BTI::CByteArray bytes;
    std::int32_t optLong = 7;
    std::string optText = "none";
    double optDouble = 0.5;
    bool optFlag = true;
    CFuzzLeaf embedded;
    // Any class the document factory knows.
    std::unique_ptr<SERI::IComplexType> dynamic;
    // Only leaves are kept.
    CFuzzLeaf* leaf = nullptr;
    std::vector<std::string> names;
    std::vector<double> doubles;
    std::vector<std::uint32_t> ulongs;
    std::deque<std::int16_t> shorts;
    PDU::CSmartMap<float, float> table;
    std::map<std::int32_t, double> ordinary;
    std::vector<CFuzzLeaf*> leaves;
    std::vector<SERI::IComplexType*> items;
    std::map<std::string, std::unique_ptr<CFuzzLeaf>> byName;
    std::map<std::uint16_t, CFuzzLeaf*> byId;
    CFuzzReference reference;

private:
    std::uint16_t m_objectId = 0;
    std::int32_t m_version = 0;
};

// Makes the model's classes, then any class of the command, message and global factories (the
// machine's classes must be registered first: registerMachineClasses).
SERI::IComplexTypeFactory& documentFactory();

// Uses what was read as the machine would: the calibration tables are prepared and looked up
// with extreme values, and every nested object of the model is visited (without recursion, so
// that deep input costs no stack).
void exercise(SERI::IComplexType& object);

// The request of the message gateway's sending half as CMessageSender reads it ("Message", a
// message of any class built by its name), with the message at hand.
class CGatewaySendRequest : public SERI::IComplexType {
public:
    const char* getName() const override { return "CMessageSender"; }
    void serialize(SERI::ISerContext& context) override;
    std::uint16_t getObjectId() const override { return 1; }
    void setObjectId(std::uint16_t) override {}

    std::unique_ptr<SERI::IComplexType> message;
};

// Whether the machine would write the object and all it holds. It never writes a message of a
// parameter that holds no parameter: the XML dialect's reader builds one from an empty element,
// but such a message is not delivered, and its writer takes the missing parameter for a
// programming error.
bool isWritable(SERI::IComplexType& object);

// A document filled with a bit of everything, for the seed corpora: several nested objects of
// the model and of the machine's classes.
std::unique_ptr<CFuzzEveryKind> makeSampleDocument();

} // namespace kvdfuzz
