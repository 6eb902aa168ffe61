// The XMLENV reader: parsing a document into its element tree, measured against pugixml's DOM
// load and tinyxml2's parse of the same bytes, and reading a stored collection of records into
// objects through the object streamer, as the machine reads its stored objects.
//
// The documents are written by the machine's own XMLENV writer: a stitch program holding a
// collection of stitch records, each with a type attribute, simple members, an embedded point
// and a short list of values (about 260 bytes a record).
#include "bench/BenchSupport.h"
#include "serialisation/SERI/AddSimple.h"
#include "serialisation/SERI/CComplexAttribute.h"
#include "serialisation/SERI/CComplexCollection.h"
#include "serialisation/SERI/CObj2XMLENVStreamer.h"
#include "serialisation/SERI/CSimpleCollection.h"
#include "serialisation/SERI/CStringBufferReader.h"
#include "serialisation/SERI/CStringBufferWriter.h"
#include "serialisation/SERI/CXMLENV2ObjStreamer.h"
#include "serialisation/SERI/CXMLENVParser.h"
#include "serialisation/SERI/IComplexType.h"
#include "serialisation/SERI/IComplexTypeFactory.h"
#include "serialisation/SERI/ISerContext.h"

#include <cstdint>
#include <chrono>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <malloc.h>

#include <benchmark/benchmark.h>
#include <pugixml.hpp>
#include <tinyxml2.h>

namespace {

class CBenchPoint : public SERI::IComplexType {
public:
    const char* getName() const override { return "CBenchPoint"; }
    void serialize(SERI::ISerContext& context) override
    {
        SERI::addSimple(context, "X", x);
        SERI::addSimple(context, "Y", y);
    }
    std::uint16_t getObjectId() const override { return 0; }
    void setObjectId(std::uint16_t) override {}

    std::int32_t x = 0;
    std::int32_t y = 0;
};

// One stitch of a stored stitch program.
class CBenchStitch : public SERI::IComplexType {
public:
    const char* getName() const override { return "CBenchStitch"; }
    void serialize(SERI::ISerContext& context) override
    {
        SERI::addSimple(context, "Name", name);
        SERI::addSimple(context, "Speed", speed);
        SERI::addSimple(context, "Tension", tension);
        SERI::addSimple(context, "Cut", cut);
        SERI::CComplexAttribute positionAttribute("Position", &position);
        context.addComplex(positionAttribute);
        SERI::CSimpleCollection<std::vector<std::int32_t>> offsetsAttribute("Offsets", &offsets);
        context.addCollection(offsetsAttribute);
    }
    std::uint16_t getObjectId() const override { return 0; }
    void setObjectId(std::uint16_t) override {}

    std::string name;
    std::uint16_t speed = 0;
    double tension = 0.0;
    bool cut = false;
    CBenchPoint position;
    std::vector<std::int32_t> offsets;
};

class CBenchFactory : public SERI::IComplexTypeFactory {
public:
    std::unique_ptr<SERI::IComplexType> create(const char* typeName) override
    {
        if (std::strcmp(typeName, "CBenchStitch") == 0) {
            return std::make_unique<CBenchStitch>();
        }
        return nullptr;
    }
};

CBenchFactory& benchFactory()
{
    static CBenchFactory factory;
    return factory;
}

class CBenchProgram : public SERI::IComplexType {
public:
    CBenchProgram() = default;
    CBenchProgram(const CBenchProgram&) = delete;
    CBenchProgram& operator=(const CBenchProgram&) = delete;
    ~CBenchProgram() override { clear(); }

    const char* getName() const override { return "CBenchProgram"; }
    void serialize(SERI::ISerContext& context) override
    {
        SERI::addSimple(context, "Title", title);
        SERI::CComplexCollection<std::vector<CBenchStitch*>> stitchesAttribute("Stitches", &stitches, &benchFactory());
        context.addCollection(stitchesAttribute);
    }
    std::uint16_t getObjectId() const override { return id; }
    void setObjectId(std::uint16_t objectId) override { id = objectId; }

    void clear()
    {
        for (CBenchStitch* stitch : stitches) {
            delete stitch;
        }
        stitches.clear();
    }

    std::string title;
    std::vector<CBenchStitch*> stitches;
    std::uint16_t id = 0;
};

// The document of a program of that many stitches, as the text file output writes it.
std::string writeProgram(std::int32_t records)
{
    CBenchProgram program;
    program.id = 1;
    program.title = "bench program";
    for (std::int32_t i = 0; i < records; ++i) {
        auto* stitch = new CBenchStitch;
        stitch->name = "stitch " + std::to_string(i);
        stitch->speed = static_cast<std::uint16_t>(200 + i % 800);
        stitch->tension = 1.5 + (i % 40) * 0.125;
        stitch->cut = i % 17 == 0;
        stitch->position.x = i % 2000 - 1000;
        stitch->position.y = (i * 7) % 3000 - 1500;
        stitch->offsets = {i % 5, -(i % 3), 12};
        program.stitches.push_back(stitch);
    }
    std::string text;
    SERI::CStringBufferWriter writer(text);
    writer.writeBytes(reinterpret_cast<const std::uint8_t*>("<root>\r\n"), 8);
    SERI::CObj2XMLENVStreamer streamer(&writer, nullptr);
    streamer.streamComplexType(program);
    streamer.finishReferences();
    writer.writeBytes(reinterpret_cast<const std::uint8_t*>("</root>\r\n"), 9);
    return text;
}

// Documents are written once per record count and kept for the whole run.
const std::string& programDocument(std::int32_t records)
{
    static std::map<std::int32_t, std::string> documents;
    auto found = documents.find(records);
    if (found == documents.end()) {
        found = documents.emplace(records, writeProgram(records)).first;
    }
    return found->second;
}

// Freed memory stays with the process for the rest of the run (see NOTE 1).
void keepFreedMemory()
{
    static const bool kept = [] {
        mallopt(M_MMAP_THRESHOLD, 32 << 20);
        mallopt(M_TRIM_THRESHOLD, 1 << 30);
        return true;
    }();
    static_cast<void>(kept);
}

// Records in the document that the parse benchmarks read: about 10 MB (smoke: about 100 KB).
std::int32_t parseRecords()
{
    return kvdbench::smoke() ? 350 : 35000;
}

// The record counts of the reading benchmarks are a hundredth in the smoke run.
std::int32_t scaled(std::int32_t records)
{
    return kvdbench::smoke() ? records / 100 : records;
}

enum class Parser { kvd, pugixml, tinyxml2 };

bool parseOnce(Parser parser, const std::string& document)
{
    switch (parser) {
    case Parser::kvd: {
        SERI::CXMLENVParser xmlenv;
        return xmlenv.parse(document.data(), document.size()) != nullptr;
    }
    case Parser::pugixml: {
        pugi::xml_document dom;
        return static_cast<bool>(dom.load_buffer(document.data(), document.size()));
    }
    case Parser::tinyxml2: {
        tinyxml2::XMLDocument dom;
        return dom.Parse(document.data(), document.size()) == tinyxml2::XML_SUCCESS;
    }
    }
    return false;
}

void BM_XmlenvParse(benchmark::State& state, Parser parser)
{
    keepFreedMemory();
    const std::string& document = programDocument(parseRecords());
    // Untimed, as the warm-up of the memory the parser uses.
    if (!parseOnce(parser, document)) {
        state.SkipWithError("the document does not parse");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(parseOnce(parser, document));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(document.size()));
}

// Parses the document through the streamer and reads the program from it, as a text file input
// of the machine does: true when the whole program came back.
bool readOnce(const std::string& document, CBenchProgram& program, std::int32_t count)
{
    SERI::CStringBufferReader reader(document.data(), static_cast<std::int32_t>(document.size()));
    SERI::CXMLENV2ObjStreamer streamer(&reader, nullptr);
    streamer.streamComplexType(program);
    streamer.finishReferences();
    return streamer.isGood() && program.stitches.size() == static_cast<std::size_t>(count);
}

// The objects read are deleted outside the measured time.
void BM_XmlenvRead(benchmark::State& state, std::int32_t records)
{
    keepFreedMemory();
    const std::int32_t count = records < 0 ? parseRecords() : scaled(records);
    const std::string& document = programDocument(count);
    CBenchProgram program;
    // Untimed, as the warm-up of the memory the reading uses.
    const bool complete = readOnce(document, program, count);
    program.clear();
    if (!complete) {
        state.SkipWithError("the program did not read back");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(readOnce(document, program, count));
        state.PauseTiming();
        program.clear();
        state.ResumeTiming();
    }
    // An iteration-invariant rate of count × 1e-9, inverted: nanoseconds per record.
    state.counters["ns_per_record"] = benchmark::Counter(
        static_cast<double>(count) * 1e-9, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(document.size()));
}

// The parse alone of the document that BM_XmlenvReadInTurn reads, measured in the same iterations.
kvdbench::HandedCounters g_parseInTurn;

using InTurnClock = std::chrono::steady_clock;

double millisecondsBetween(InTurnClock::time_point start, InTurnClock::time_point end)
{
    return std::chrono::duration<double, std::milli>(end - start).count();
}

// The reading of the parse benchmarks' document and its parse alone, in turn in every iteration,
// so that both meet the same heap and the same load of the machine (see NOTE 2). The counter "ms"
// is the reading's mean time; the parse's goes to BM_XmlenvParseInTurn. A fixed number of
// iterations makes one call a repetition, so that each hands on one set of counters.
void BM_XmlenvReadInTurn(benchmark::State& state)
{
    keepFreedMemory();
    const std::int32_t count = parseRecords();
    const std::string& document = programDocument(count);
    CBenchProgram program;
    // Untimed, as the warm-up of the memory both use.
    const bool complete = readOnce(document, program, count) && parseOnce(Parser::kvd, document);
    program.clear();
    if (!complete) {
        state.SkipWithError("the program did not read back");
        return;
    }
    double readMs = 0.0;
    double parseMs = 0.0;
    for (auto _ : state) {
        const auto readStart = InTurnClock::now();
        benchmark::DoNotOptimize(readOnce(document, program, count));
        const auto readEnd = InTurnClock::now();
        program.clear();
        const auto parseStart = InTurnClock::now();
        benchmark::DoNotOptimize(parseOnce(Parser::kvd, document));
        const auto parseEnd = InTurnClock::now();
        readMs += millisecondsBetween(readStart, readEnd);
        parseMs += millisecondsBetween(parseStart, parseEnd);
        state.SetIterationTime(millisecondsBetween(readStart, readEnd) / 1000.0);
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["ms"] = readMs / iterations;
    g_parseInTurn.put({{"ms", parseMs / iterations}});
}

void BM_XmlenvParseInTurn(benchmark::State& state)
{
    const double parseMs = g_parseInTurn.take(state, {"ms"})["ms"];
    for (auto _ : state) {
        state.SetIterationTime(parseMs / 1000.0);
    }
}

// In this order (see NOTE 2): the reading and parse in turn, each parser, then the reading at
// several sizes.
BENCHMARK(BM_XmlenvReadInTurn)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XmlenvParseInTurn)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_XmlenvParse, kvd, Parser::kvd)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_XmlenvParse, pugixml, Parser::pugixml)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_XmlenvParse, tinyxml2, Parser::tinyxml2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_XmlenvRead, records_1000, 1000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_XmlenvRead, records_10000, 10000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_XmlenvRead, records_100000, 100000)->Unit(benchmark::kMillisecond)->UseRealTime();
// The document of the parse benchmarks.
BENCHMARK_CAPTURE(BM_XmlenvRead, parse_document, -1)->Unit(benchmark::kMillisecond)->UseRealTime();

using kvdbench::Goal;
using kvdbench::Metric;
KVD_BENCH_FIGURE({"XMLENV parse 10 MB vs pugixml DOM load, B/s", "BM_XmlenvParse/kvd/real_time",
                  "BM_XmlenvParse/pugixml/real_time", Metric::Counter, "bytes_per_second", Goal::RatioAtLeast, 0.5});
KVD_BENCH_FIGURE({"XMLENV parse 10 MB vs tinyxml2 parse, B/s", "BM_XmlenvParse/kvd/real_time",
                  "BM_XmlenvParse/tinyxml2/real_time", Metric::Counter, "bytes_per_second", Goal::RatioAtLeast, 1.0});
KVD_BENCH_FIGURE({"XMLENV read 10 MB into objects vs parse alone, in turn, ms",
                  "BM_XmlenvReadInTurn/iterations:20/manual_time", "BM_XmlenvParseInTurn/iterations:1/manual_time",
                  Metric::Counter, "ms", Goal::RatioAtMost, 2.0});
KVD_BENCH_FIGURE({"XMLENV read, ns/record at 100 000 vs 1 000 records", "BM_XmlenvRead/records_100000/real_time",
                  "BM_XmlenvRead/records_1000/real_time", Metric::Counter, "ns_per_record", Goal::RatioAtMost, 1.3});

} // namespace

// NOTE 1: The parsers build trees of several times the document's size, and glibc hands large
// freed blocks back to the system at once. In a virtual machine, taking that memory back page by
// page in the next iteration costs more than the parse itself, so the figures would measure
// page faults and depend on which benchmark ran before. With freed memory kept in the process
// from the first XMLENV benchmark on (they run after every other benchmark of this process's own
// code, their file sorting last in bench/; only the program's, which measure other processes,
// come later), every parser and the reader reuse warm memory from their second run on, and the
// untimed first run of each benchmark takes the page faults.
//
// NOTE 2: the time of the reading depends on the heap it meets. The foreign parsers free trees of
// many small blocks, and the reading of a 100 000-record document leaves as many behind; a reading
// after them gets its objects scattered over that memory and took up to twice its time on a fresh
// heap (the parse alone, which takes its elements in large blocks, does not move). Timed as two
// benchmarks, the ratio therefore followed the order of the benchmarks and the load of the
// machine between them (1.2 to 3.9 in whole runs of the same code). Measured in turn, in the same
// iterations, and before the benchmarks that scatter the heap, both sides meet the same state.
