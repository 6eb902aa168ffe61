/*
 * Supplies the objects that reader targets fill and use. documentFactory turns a class name from a
 * document into an object, and the serialize methods declare each member to the context that reads
 * or writes it. exercise then works on what was read, while isWritable tells whether it may be
 * written. Both walk nested objects through a list of borrowed pointers, so the object passed in
 * must stay alive and unchanged meanwhile. makeSampleDocument builds its calibration tables by
 * running a reader over generated text, so it depends on the same factory.
 */
#include "fuzz/common/FuzzModel.h"

#include "commands/CMDI/flow/CCmdComposite.h"
#include "commands/CMDI/flow/CCmdWait.h"
#include "commands/CMDI/core/ICmd.h"
#include "commands/CMDI/core/ICmdFactory.h"
#include "messaging/MSGI/CMsgValue.h"
#include "messaging/MSGI/IMsgFactory.h"
#include "parameters/PARI/CMsgPARChangeParameter.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "serialisation/PDU/CAdjustmentTable.h"
#include "serialisation/PDU/CStepTable.h"
#include "serialisation/SERI/AddSimple.h"
#include "serialisation/SERI/CComplexAttribute.h"
#include "serialisation/SERI/CComplexCollection.h"
#include "serialisation/SERI/CComplexMap.h"
#include "serialisation/SERI/CGlobalFactory.h"
#include "serialisation/SERI/CSimpleCollection.h"
#include "serialisation/SERI/CSimpleMap.h"
#include "serialisation/SERI/CStringBufferReader.h"
#include "serialisation/SERI/CXMLENV2ObjStreamer.h"
#include "serialisation/SERI/ISerContext.h"

#include <cstring>
#include <limits>
#include <utility>

namespace kvdfuzz {

void CFuzzLeaf::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "Value", value);
    SERI::addSimple(context, "Label", label);
}

CFuzzReference::CFuzzReference(std::string alias) : SERI::IReference("CFuzzReference", std::move(alias))
{
    setTarget(new CFuzzLeaf);
}

// The leaf set by the constructor, or a later one set in its place, ends with its reference.
CFuzzReference::~CFuzzReference()
{
    deleteTarget();
}

// The old leaf is gone before the new one is returned, so no pointer to the former target may be
// kept across this call.
SERI::IComplexType* CFuzzReference::createTarget()
{
    // A reference met twice reads into a new leaf; the one read before goes.
    deleteTarget();
    return new CFuzzLeaf;
}

// Only the raw pointers need deleting here; dynamic and byName hold unique_ptrs and free
// themselves. An object must sit in one place only: a leaf put into both leaves and byId would be
// deleted twice. Null entries do no harm.
CFuzzEveryKind::~CFuzzEveryKind()
{
    delete leaf;
    for (CFuzzLeaf* element : leaves) {
        delete element;
    }
    for (SERI::IComplexType* element : items) {
        delete element;
    }
    for (auto& entry : byId) {
        delete entry.second;
    }
}

void CFuzzEveryKind::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "Flag", flag);
    SERI::addSimple(context, "Short", s16);
    SERI::addSimple(context, "UShort", u16);
    SERI::addSimple(context, "Long", s32);
    SERI::addSimple(context, "ULong", u32);
    SERI::addSimple(context, "Float", f);
    SERI::addSimple(context, "Double", d);
    SERI::addSimple(context, "Text", text);
    SERI::addSimple(context, "Bytes", bytes);
    // The defaults given here repeat the member initialisers of the class (7, "none", 0.5, true).
    // Keep the two in step: a writer leaves out an optional value at its default, so a difference
    // would change the value between writing and reading.
    SERI::addOptional(context, "OptLong", optLong, 7);
    SERI::addOptional(context, "OptText", optText, "none");
    SERI::addOptional(context, "OptDouble", optDouble, 0.5);
    SERI::addOptional(context, "OptFlag", optFlag, true);

    // The embedded object already exists and is read in place, so it needs no factory. Dynamic and
    // Leaf start out empty, and the factory makes their objects from the class name in the
    // document.
    SERI::CComplexAttribute embeddedAttribute("Embedded", &embedded);
    context.addComplex(embeddedAttribute);
    SERI::CComplexAttribute dynamicAttribute("Dynamic", &dynamic, &documentFactory());
    context.addComplex(dynamicAttribute);
    SERI::CComplexAttribute leafAttribute("Leaf", &leaf, &documentFactory());
    context.addComplex(leafAttribute);

    SERI::CSimpleCollection<std::vector<std::string>> namesAttribute("Names", &names);
    context.addCollection(namesAttribute);
    SERI::CSimpleCollection<std::vector<double>> doublesAttribute("Doubles", &doubles);
    context.addCollection(doublesAttribute);
    SERI::CSimpleCollection<std::vector<std::uint32_t>> ulongsAttribute("ULongs", &ulongs);
    context.addCollection(ulongsAttribute);
    SERI::CSimpleCollection<std::deque<std::int16_t>> shortsAttribute("Shorts", &shorts);
    context.addCollection(shortsAttribute);

    SERI::CSimpleMap<PDU::CSmartMap<float, float>> tableAttribute("Table", &table);
    context.addCollection(tableAttribute);
    SERI::CSimpleMap<std::map<std::int32_t, double>> ordinaryAttribute("Ordinary", &ordinary);
    context.addCollection(ordinaryAttribute);

    // These four differ in how they hold their objects: raw pointers to one class, raw pointers to
    // any class, unique_ptrs under a text key and raw pointers under a 16-bit key. What a reader
    // puts into the raw ones is deleted by the destructor.
    SERI::CComplexCollection<std::vector<CFuzzLeaf*>> leavesAttribute("Leaves", &leaves, &documentFactory());
    context.addCollection(leavesAttribute);
    SERI::CComplexCollection<std::vector<SERI::IComplexType*>> itemsAttribute("Items", &items, &documentFactory());
    context.addCollection(itemsAttribute);
    SERI::CComplexMap<std::map<std::string, std::unique_ptr<CFuzzLeaf>>> byNameAttribute("ByName", &byName,
                                                                                         &documentFactory());
    context.addCollection(byNameAttribute);
    SERI::CComplexMap<std::map<std::uint16_t, CFuzzLeaf*>> byIdAttribute("ById", &byId, &documentFactory());
    context.addCollection(byIdAttribute);

    // Passed like the embedded object, without a factory, because the reference makes its own
    // target in createTarget.
    SERI::CComplexAttribute referenceAttribute("Reference", &reference);
    context.addComplex(referenceAttribute);
}

namespace {

// Tries the model's classes, then commands, then messages, then the global factory; a name known
// to several goes to the first. It holds no state, so one instance serves all attributes.
class CDocumentFactory : public SERI::IComplexTypeFactory {
public:
    std::unique_ptr<SERI::IComplexType> create(const char* typeName) override
    {
        if (std::strcmp(typeName, "CFuzzEveryKind") == 0) {
            return std::make_unique<CFuzzEveryKind>();
        }
        if (std::strcmp(typeName, "CFuzzLeaf") == 0) {
            return std::make_unique<CFuzzLeaf>();
        }
        // Asking for the creator first lets a name that is no command pass on to the next factory.
        if (CMDI::ICmdFactory::getInstance()->getCreator(typeName) != nullptr) {
            return CMDI::ICmdFactory::getInstance()->create(typeName);
        }
        if (MSGI::IMsgFactory::getInstance()->getCreator(typeName) != nullptr) {
            return MSGI::IMsgFactory::IMsgFactoryNotPooled::getInstance()->create(typeName);
        }
        // Traces the unknown name, as the machine's readers do.
        return SERI::CGlobalFactory::instance().create(typeName);
    }
};

// A message of a parameter without its parameter.
bool isParameterlessMessage(const SERI::IComplexType& object)
{
    // The casts also match classes derived from these two. Any other object answers false,
    // whatever it holds.
    if (const auto* change = dynamic_cast<const PARI::CMsgPARChangeParameter*>(&object)) {
        return change->getParameter().isNull();
    }
    if (const auto* changed = dynamic_cast<const PARI::CMsgPARParameterChanged*>(&object)) {
        return changed->getParameter().isNull();
    }
    return false;
}

// The ends of the range bring out index arithmetic that overflows; the small values fall on or
// between table entries. In the sample adjustment table, 7 lies between the InValue entries 0 and
// 10.
constexpr std::int32_t kProbes[] = {std::numeric_limits<std::int32_t>::min(), -1000000, -1, 0, 1, 7, 1000000,
                                    std::numeric_limits<std::int32_t>::max()};
// NaN makes every ordered comparison false, so a search gets no direction from it. 0.5 is exactly
// the first position of the sample step table.
constexpr double kPositions[] = {
    -std::numeric_limits<double>::infinity(), -1e300, -1.0, 0.0, 0.5, 1e300, std::numeric_limits<double>::infinity(),
    std::numeric_limits<double>::quiet_NaN()};

void useStepTable(PDU::CStepTable& table)
{
    // Must come before the lookups. Each lookup below gets fresh variables, so nothing one call
    // leaves in them reaches the next, and the answers are not checked: the calls only have to get
    // through.
    table.prepare();
    for (double probe : kPositions) {
        double position = probe;
        std::int32_t step = 0;
        table.findByPosition(position, step);
    }
    for (std::int32_t probe : kProbes) {
        std::int32_t step = probe;
        double position = 0.0;
        table.findByStep(step, position);
    }
}

void useAdjustmentTable(PDU::CAdjustmentTable& table)
{
    // Sorting comes before the lookups, since the entries stand in whatever order the document
    // gave them.
    table.sortEntries();
    for (std::int32_t probe : kProbes) {
        std::int32_t index = 0;
        std::int32_t out = 0;
        table.computeIndex(probe, index);
        table.lookup(probe, out);
    }
}

// A calibration table of the sample, read from its XMLENV form: the rows have no setters.
std::unique_ptr<SERI::IComplexType> sampleTable(const char* typeName, const std::string& head, const std::string& rows)
{
    // Frames the rows as a document with one object: head carries the fields ahead of the Table
    // element, and is empty for a step table. The text is declared before the reader and so
    // outlives it, as the reader is built from a bare pointer and length.
    const std::string text = std::string("<root>\r\n<") + typeName + " ID=\"1\">\r\n" + head + "<Table>\r\n" + rows +
                             "</Table>\r\n</" + typeName + ">\r\n</root>\r\n";
    // The object is made by name and then filled in place. It is dereferenced without a check, so
    // its class must be registered before a sample is built.
    std::unique_ptr<SERI::IComplexType> table = documentFactory().create(typeName);
    SERI::CStringBufferReader reader(text.data(), static_cast<std::int32_t>(text.size()));
    SERI::CXMLENV2ObjStreamer streamer(&reader, nullptr);
    streamer.streamComplexType(*table);
    return table;
}

} // namespace

SERI::IComplexTypeFactory& documentFactory()
{
    // Made at the first call and kept to the end of the process, so attributes may hold its
    // address.
    static CDocumentFactory factory;
    return factory;
}

// Takes the last pointer added first: for the sample document the adjustment table comes before
// the step table, and the nested document last. Since every object has one owner, none is met
// twice and the loop ends. The other members hold only leaves, which have nothing to look up.
void exercise(SERI::IComplexType& object)
{
    std::vector<SERI::IComplexType*> pending{&object};
    while (!pending.empty()) {
        SERI::IComplexType* next = pending.back();
        pending.pop_back();
        // An empty dynamic member is put on the list as null and dropped here.
        if (next == nullptr) {
            continue;
        }
        if (auto* document = dynamic_cast<CFuzzEveryKind*>(next)) {
            pending.push_back(document->dynamic.get());
            pending.insert(pending.end(), document->items.begin(), document->items.end());
            for (double probe : kPositions) {
                document->table.findNearest(static_cast<float>(probe));
            }
        } else if (auto* steps = dynamic_cast<PDU::CStepTable*>(next)) {
            useStepTable(*steps);
        } else if (auto* adjustment = dynamic_cast<PDU::CAdjustmentTable*>(next)) {
            useAdjustmentTable(*adjustment);
        }
    }
}

void CGatewaySendRequest::serialize(SERI::ISerContext& context)
{
    // Uses the message factory instead of documentFactory, so the model's classes cannot appear as
    // the message.
    SERI::CComplexAttribute attribute("Message", &message, MSGI::IMsgFactory::IMsgFactoryNotPooled::getInstance());
    context.addComplex(attribute);
}

bool isWritable(SERI::IComplexType& object)
{
    std::vector<SERI::IComplexType*> pending{&object};
    while (!pending.empty()) {
        SERI::IComplexType* next = pending.back();
        pending.pop_back();
        if (next == nullptr) {
            continue;
        }
        // Tested before anything is opened, so the object passed in may itself be such a message.
        // The first one found settles the answer.
        if (isParameterlessMessage(*next)) {
            return false;
        }
        if (auto* document = dynamic_cast<CFuzzEveryKind*>(next)) {
            pending.push_back(document->dynamic.get());
            pending.insert(pending.end(), document->items.begin(), document->items.end());
        } else if (auto* request = dynamic_cast<CGatewaySendRequest*>(next)) {
            pending.push_back(request->message.get());
        }
    }
    return true;
}

// The machine's classes must be registered first, as the message and the tables are made by name.
std::unique_ptr<CFuzzEveryKind> makeSampleDocument()
{
    auto document = std::make_unique<CFuzzEveryKind>();
    CFuzzEveryKind& d = *document;
    d.setObjectId(42);
    d.setVersion(3);
    d.flag = true;
    // The numbers sit at or near the limits of their types. 4000000000 exceeds the greatest int32,
    // 2147483647, so treating it as signed would show, and -2/3 has no finite decimal form, so its
    // text has to be rounded.
    d.s16 = -32768;
    d.u16 = 65535;
    d.s32 = std::numeric_limits<std::int32_t>::min();
    d.u32 = 4000000000u;
    d.f = 1.5f;
    d.d = -2.0 / 3.0;
    d.text = "with spaces, \"quotes\" & \\";
    d.bytes.setSize(3);
    d.bytes.getData()[0] = 0x00;
    d.bytes.getData()[1] = 0x7F;
    d.bytes.getData()[2] = 0xFF;
    // These two differ from their defaults and are written; optDouble and optFlag keep theirs and
    // are left out, so the sample shows both cases.
    d.optLong = -1;
    d.optText = "set";
    d.embedded.value = 5;
    d.embedded.label = "embedded";
    auto nested = std::make_unique<CFuzzEveryKind>();
    nested->text = "nested";
    nested->leaf = new CFuzzLeaf;
    nested->leaf->value = 3;
    d.dynamic = std::move(nested);
    d.leaf = new CFuzzLeaf;
    d.leaf->label = "leaf";
    d.names = {"a", "", "c d"};
    d.doubles = {0.1, -1e300};
    d.ulongs = {0, 4294967295u};
    d.shorts = {-5, 32767};
    // Inserted with the greater key first, so insertion order and key order differ.
    d.table.insert(2.0f, 20.5f);
    d.table.insert(1.0f, 10.25f);
    d.ordinary = {{-1, 0.5}, {3, 1.5}};
    d.leaves = {new CFuzzLeaf, new CFuzzLeaf};
    d.leaves[1]->value = 2;

    auto* script = new CMDI::CCmdComposite;
    script->addCommand(new CMDI::CCmdWait);
    d.items.push_back(script);
    // release hands the object over to items, whose raw pointers the document's destructor
    // deletes.
    d.items.push_back(documentFactory().create("CMsgValue").release());
    std::string steps;
    for (int row = 0; row < 3; ++row) {
        // Gives the steps 0, 100 and 200 at the positions 0.5, 1.5 and 2.5. Each number is closed
        // by a space.
        steps += "<Element v=\"CStepTableRow\">\r\n<Step>" + std::to_string(row * 100) + " </Step>\r\n<PositionMm>" +
                 std::to_string(row) + ".5 </PositionMm>\r\n</Element>\r\n";
    }
    d.items.push_back(sampleTable(PDU::CStepTable::kTypeName, "", steps).release());
    std::string entries;
    for (int entry = 0; entry < 3; ++entry) {
        // InValue runs 0, 10, 20 while OutValue falls 100, 99, 98. The head below has to fit these
        // entries: from Min 0 to Max 20 at Resolution 10 makes three.
        entries += "<Element v=\"CAdjustmentTableEntry\">\r\n<Index>" + std::to_string(entry) +
                   " </Index>\r\n<InValue>" + std::to_string(entry * 10) + " </InValue>\r\n<OutValue>" +
                   std::to_string(100 - entry) + " </OutValue>\r\n</Element>\r\n";
    }
    d.items.push_back(sampleTable(PDU::CAdjustmentTable::kTypeName,
                                  "<Resolution>10 </Resolution>\r\n<Min>0 </Min>\r\n<Max>20 </Max>\r\n", entries)
                          .release());
    d.byName["x"] = std::make_unique<CFuzzLeaf>();
    d.byId[9] = new CFuzzLeaf;
    return document;
}

} // namespace kvdfuzz
