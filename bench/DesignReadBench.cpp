// Embroidery designs read into a combined design: an EXP stream and a DST file of 100 000 stitches
// each (a zigzag in four colours with a jump between the blocks), through the design readers into
// pooled coordinates and stop layers, with the long moves split and the automatic trims marked as
// a load does. Each against a plain loop that decodes the same bytes into a vector of
// (x, y, function) records. Both sides measure the reading only: the design is cleared, and the
// vector emptied, outside the timed part. A read takes the coordinate pool's pages (255
// coordinates each) and a few heap blocks per design and colour block, none per stitch.
#include "bench/BenchSupport.h"
#include "machine/UEPExp/CCombinedDesign.h"
#include "machine/UEPExp/CDSTDesign.h"
#include "machine/UEPExp/CDesign.h"
#include "machine/UEPExp/CStopLayer.h"
#include "machine/UEPExp/IExpByteSource.h"
#include "serialisation/SERI/CBinaryBufferReader.h"
#include "serialisation/SERI/CByteStream2Obj.h"

#include <cstdint>
#include <vector>

#include <benchmark/benchmark.h>

namespace {

using kvdbench::Goal;
using kvdbench::Metric;

constexpr int kDesignColours = 4;

int stitchCount()
{
    return kvdbench::smoke() ? 1000 : 100000;
}

// The zigzag's step: 3 mm along, 4 mm across, alternating.
int zigzagY(int index)
{
    return index % 2 == 0 ? 40 : -40;
}

// The zigzag runs in rows of 100 stitches (300 mm), back and forth, so that the design lies in
// the largest hoop (a design that no hoop holds is read as empty).
int zigzagX(int index)
{
    return (index / 100) % 2 == 0 ? 30 : -30;
}

std::vector<std::uint8_t> expStream()
{
    std::vector<std::uint8_t> bytes;
    const int stitches = stitchCount();
    for (int i = 0; i < stitches; ++i) {
        if (i > 0 && i % (stitches / kDesignColours) == 0) {
            bytes.insert(bytes.end(), {0x80, 0x01, 0x10, 0x10}); // colour change with a move
            bytes.insert(bytes.end(), {0x80, 0x02, 0x64, 0x00}); // jump
        }
        bytes.push_back(static_cast<std::uint8_t>(zigzagX(i)));
        bytes.push_back(static_cast<std::uint8_t>(zigzagY(i)));
    }
    bytes.insert(bytes.end(), {0x80, 0x81});
    return bytes;
}

// One DST record of a move within 121 units on both axes.
void putDst(std::vector<std::uint8_t>& out, int dx, int dy, std::uint8_t kind)
{
    std::uint8_t b[3] = {0, 0, static_cast<std::uint8_t>(kind | 0x03)};
    // Balanced ternary digits of each axis, from 1 up to 81.
    const struct {
        int weight;
        int byte;
        std::uint8_t xPlus, xMinus, yPlus, yMinus;
    } digits[] = {{1, 0, 0x01, 0x02, 0x80, 0x40},
                  {3, 1, 0x01, 0x02, 0x80, 0x40},
                  {9, 0, 0x04, 0x08, 0x20, 0x10},
                  {27, 1, 0x04, 0x08, 0x20, 0x10},
                  {81, 2, 0x04, 0x08, 0x20, 0x10}};
    auto encode = [&](int value, bool isX) {
        for (const auto& digit : digits) {
            int rest = ((value % 3) + 3) % 3;
            if (rest == 1) {
                b[digit.byte] |= isX ? digit.xPlus : digit.yPlus;
                value -= 1;
            } else if (rest == 2) {
                b[digit.byte] |= isX ? digit.xMinus : digit.yMinus;
                value += 1;
            }
            value /= 3;
        }
    };
    encode(dx, true);
    encode(dy, false);
    out.insert(out.end(), b, b + 3);
}

std::vector<std::uint8_t> dstFile()
{
    std::vector<std::uint8_t> bytes(512, ' ');
    const int stitches = stitchCount();
    for (int i = 0; i < stitches; ++i) {
        if (i > 0 && i % (stitches / kDesignColours) == 0) {
            putDst(bytes, 16, 16, 0xC0); // colour change
            putDst(bytes, 100, 0, 0x80); // jump
        }
        putDst(bytes, zigzagX(i), zigzagY(i), 0x00);
    }
    bytes.insert(bytes.end(), {0x00, 0x00, 0xF3});
    return bytes;
}

std::size_t countLayers(const UEPExp::CCombinedDesign& combined)
{
    std::size_t layers = 0;
    for (auto* design = combined.getFirstDesign(); design != nullptr; design = design->next) {
        for (auto* layer = design->firstLayer; layer != nullptr; layer = layer->next) {
            ++layers;
        }
    }
    return layers;
}

struct DecodedStep {
    std::int32_t x;
    std::int32_t y;
    std::uint8_t function;
};

void BM_ExpRead_kvd(benchmark::State& state)
{
    kvdbench::useOsServices();
    const std::vector<std::uint8_t> bytes = expStream();
    kvdbench::BlocksTaken blocks;
    std::size_t layers = 0;
    UEPExp::CCombinedDesign combined;
    for (auto _ : state) {
        SERI::CBinaryBufferReader reader(bytes.data(), static_cast<std::int32_t>(bytes.size()));
        SERI::CByteStream2Obj streamer(&reader, nullptr);
        combined.loadAndAddDesign(&streamer, nullptr, 0);
        benchmark::DoNotOptimize(combined.getFirstDesign());
        state.PauseTiming();
        layers = countLayers(combined);
        combined.clear();
        state.ResumeTiming();
    }
    blocks.report(state);
    if (layers != kDesignColours) {
        state.SkipWithError("the design did not read its four colours");
    }
}

void BM_ExpRead_plainLoop(benchmark::State& state)
{
    const std::vector<std::uint8_t> bytes = expStream();
    std::vector<DecodedStep> steps;
    for (auto _ : state) {
        steps.clear();
        steps.reserve(bytes.size() / 2);
        std::int32_t x = 0;
        std::int32_t y = 0;
        std::uint8_t pending = 0;
        for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
            const auto dx = static_cast<std::int8_t>(bytes[i]);
            const auto dy = static_cast<std::int8_t>(bytes[i + 1]);
            if (bytes[i] == 0x80) {
                if (bytes[i + 1] == 0x81) {
                    break;
                }
                pending = 1;
                continue;
            }
            x += dx;
            y += dy;
            steps.push_back({x, y, pending});
            pending = 0;
        }
        benchmark::DoNotOptimize(steps.data());
    }
}

void BM_DstRead_kvd(benchmark::State& state)
{
    kvdbench::useOsServices();
    const std::vector<std::uint8_t> bytes = dstFile();
    kvdbench::BlocksTaken blocks;
    std::size_t layers = 0;
    UEPExp::CCombinedDesign combined;
    for (auto _ : state) {
        auto* design = new UEPExp::CDSTDesign(nullptr, &combined);
        UEPExp::CExpByteBuffer source(bytes);
        design->readExp(source);
        combined.insertDesign(design, 0);
        combined.splitAndMarkTrims();
        benchmark::DoNotOptimize(design);
        state.PauseTiming();
        layers = countLayers(combined);
        combined.clear();
        state.ResumeTiming();
    }
    blocks.report(state);
    if (layers != kDesignColours) {
        state.SkipWithError("the design did not read its four colours");
    }
}

// The DST record's bits as weights of the x and y moves.
constexpr std::int8_t kDstX[3][8] = {
    {1, -1, 9, -9, 0, 0, 0, 0}, {3, -3, 27, -27, 0, 0, 0, 0}, {0, 0, 81, -81, 0, 0, 0, 0}};
constexpr std::int8_t kDstY[3][8] = {
    {0, 0, 0, 0, -9, 9, -1, 1}, {0, 0, 0, 0, -27, 27, -3, 3}, {0, 0, 0, 0, -81, 81, 0, 0}};

void BM_DstRead_plainLoop(benchmark::State& state)
{
    const std::vector<std::uint8_t> bytes = dstFile();
    std::vector<DecodedStep> steps;
    for (auto _ : state) {
        steps.clear();
        steps.reserve((bytes.size() - 512) / 3);
        std::int32_t x = 0;
        std::int32_t y = 0;
        for (std::size_t i = 512; i + 2 < bytes.size(); i += 3) {
            const std::uint8_t* r = &bytes[i];
            if (r[0] == 0 && r[1] == 0 && (r[2] & 0xF0) == 0xF0) {
                break;
            }
            for (int b = 0; b < 3; ++b) {
                for (int bit = 0; bit < 8; ++bit) {
                    if ((r[b] >> bit) & 1) {
                        x += kDstX[b][bit];
                        y += kDstY[b][bit];
                    }
                }
            }
            steps.push_back({x, y, static_cast<std::uint8_t>(r[2] >> 6)});
        }
        benchmark::DoNotOptimize(steps.data());
    }
}

} // namespace

BENCHMARK(BM_ExpRead_kvd)->Name("BM_DesignRead/exp/kvd")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExpRead_plainLoop)->Name("BM_DesignRead/exp/plainLoop")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DstRead_kvd)->Name("BM_DesignRead/dst/kvd")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DstRead_plainLoop)->Name("BM_DesignRead/dst/plainLoop")->Unit(benchmark::kMillisecond);

KVD_BENCH_FIGURE({"EXP 100 000 stitches into a combined design / plain decode loop, ms", "BM_DesignRead/exp/kvd",
                  "BM_DesignRead/exp/plainLoop", Metric::RealTime, nullptr, Goal::RatioAtMost, 4});
KVD_BENCH_FIGURE({"DST 100 000 stitches into a combined design / plain decode loop, ms", "BM_DesignRead/dst/kvd",
                  "BM_DesignRead/dst/plainLoop", Metric::RealTime, nullptr, Goal::RatioAtMost, 4});
KVD_BENCH_FIGURE({"EXP 100 000 stitches into a combined design: heap blocks a read (pool pages too)",
                  "BM_DesignRead/exp/kvd", nullptr, Metric::Counter, "allocs", Goal::ValueAtMost, 1000});
KVD_BENCH_FIGURE({"DST 100 000 stitches into a combined design: heap blocks a read (pool pages too)",
                  "BM_DesignRead/dst/kvd", nullptr, Metric::Counter, "allocs", Goal::ValueAtMost, 1000});
