// The parameter dictionary: the whole table's invariants, both look-ups and their answers for
// keys that are not in it.
#include "parameters/PARI/CParamInfo.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <map>
#include <set>
#include <string>

namespace {

using PARI::CParamInfo;

bool isNameCharacter(char c)
{
    // The ranges are spelled out so that the answer does not depend on the locale; lower case
    // letters are refused.
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

TEST(CParamInfo, WholeTableHoldsEachIdOnceInNameOrderWithItsFlagCounts)
{
    // The expectations below count on 615 entries, so a table of another size ends the test here.
    ASSERT_EQ(CParamInfo::getCount(), 615);

    std::set<std::int32_t> ids;
    std::map<std::uint32_t, int> flagCounts;
    std::map<std::int32_t, int> typeCounts;
    std::string previous;
    for (std::int16_t index = 0; index < CParamInfo::getCount(); ++index) {
        const std::string name = CParamInfo::getNameByIndex(index);
        SCOPED_TRACE(name);
        ASSERT_FALSE(name.empty());
        for (char c : name) {
            EXPECT_TRUE(isNameCharacter(c));
        }
        // Strictly ascending by unsigned bytes, a prefix first: also makes the names unique.
        if (index > 0) {
            // strcmp compares as unsigned char and ranks a prefix lower, so a result below 0 rules
            // out equal names as well as a wrong order.
            EXPECT_LT(std::strcmp(previous.c_str(), name.c_str()), 0) << "after " << previous;
        }
        previous = name;

        const std::int32_t id = CParamInfo::getId(name.c_str());
        ASSERT_GE(id, 1);
        ASSERT_LE(id, 615);
        // 615 entries, each with a different id from 1 to 615, leave no gap: every id in that
        // range is used exactly once.
        EXPECT_TRUE(ids.insert(id).second) << "id " << id << " twice";
        // getId answers in 32 bits while the look-ups by id take 16; the range check above makes
        // the narrowing lossless.
        const auto shortId = static_cast<std::int16_t>(id);
        EXPECT_EQ(CParamInfo::getName(shortId), name);

        const std::int32_t type = CParamInfo::getType(shortId);
        EXPECT_GE(type, 1);
        EXPECT_LE(type, 8);
        ++typeCounts[type];
        const std::uint32_t flags = CParamInfo::getFlags(shortId);
        // Only the low seven bits may be set.
        EXPECT_EQ(flags & ~0x7Fu, 0u);
        ++flagCounts[flags];
    }
    EXPECT_EQ(ids.size(), 615u);
    EXPECT_EQ(typeCounts.size(), 8u) << "every type from 1 to 8 occurs";

    // The counts add up to 615. A changed flag in one entry moves two counts and is noticed, but
    // two entries that swap their flags are not; the known entries below pin some of them singly.
    const std::map<std::uint32_t, int> expectedFlagCounts = {
        {0x00, 359}, {0x0B, 84}, {0x61, 71}, {0x0F, 31}, {0x09, 13}, {0x07, 13}, {0x04, 7},
        {0x05, 5},   {0x1B, 5},  {0x4F, 5},  {0x0D, 4},  {0x01, 3},  {0x41, 3},  {0x0C, 3},
        {0x03, 2},   {0x43, 2},  {0x14, 1},  {0x17, 1},  {0x4D, 1},  {0x21, 1},  {0x0E, 1},
    };
    EXPECT_EQ(flagCounts, expectedFlagCounts);
}

TEST(CParamInfo, KnownEntriesByNameAndById)
{
    struct Case {
        const char* name;
        std::int16_t id;
        std::int32_t type;
        std::uint32_t flags;
    };
    // The rows include the lowest and the highest id, 1 and 615, and the types 2 to 8.
    const Case cases[] = {
        {"KVD_AUDIO_VOLUME", 241, 2, 0x0F},
        {"KVD_CURRENT_LANGUAGE", 138, 4, 0x4D},
        {"SEW_MAX_SPEED", 1, 2, 0x0B},
        {"SEW_PATTERN_TYPE", 59, 2, 0x00},
        {"KVD_FLASH_USER_SPACE", 615, 2, 0x00},
        {"EBY_THREAD_TENSION_OFFSET", 16, 3, 0x17},
        {"KVD_NEEDLE_TYPE_SIZES", 379, 5, 0x00},
        {"TR_UMS_SPEED", 484, 6, 0x00},
        {"KVD_TTA_AVAILABLE_THREADS", 501, 7, 0x00},
        {"KVD_WIRELESS_FOOT_CONTROL_UID", 389, 8, 0x41},
        {"RUS_TEST", 180, 2, 0x00},
        {"SRC_TECHNICAL_INFO10", 467, 4, 0x61},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CParamInfo::getId(c.name), c.id);
        EXPECT_STREQ(CParamInfo::getName(c.id), c.name);
        EXPECT_EQ(CParamInfo::getType(c.id), c.type);
        EXPECT_EQ(CParamInfo::getFlags(c.id), c.flags);
    }
}

TEST(CParamInfo, NamesNotInTheDictionaryHaveIdMinusOne)
{
    // Near misses of a real name come first: other case, a space at either end, one character too
    // few or too many. UNDEF is the answer for unknown ids and must not be found as a name. AAA
    // sorts before the first name and ZZZ after the last; the byte 0xff is above every letter only
    // when compared unsigned.
    const char* const names[] = {
        "kvd_audio_volume",
        "Kvd_Audio_Volume",
        " KVD_AUDIO_VOLUME",
        "KVD_AUDIO_VOLUME ",
        "",
        "KVD_AUDIO_VOLUM",
        "KVD_AUDIO_VOLUMEX",
        "UNDEF",
        "AAA",
        "ZZZ",
        "\xff",
    };
    for (const char* name : names) {
        SCOPED_TRACE(name);
        EXPECT_EQ(CParamInfo::getId(name), -1);
    }
    EXPECT_EQ(CParamInfo::getId(nullptr), -1);
}

TEST(CParamInfo, IdsNotInTheDictionaryAnswerUndefTypeZeroFlagsFifteen)
{
    // 0 and 616 lie just outside the ids 1 to 615; the negative ones must not be taken as table
    // positions.
    const std::int16_t ids[] = {
        0, 616, -5, -1, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()};
    for (std::int16_t id : ids) {
        SCOPED_TRACE(id);
        EXPECT_STREQ(CParamInfo::getName(id), "UNDEF");
        EXPECT_EQ(CParamInfo::getType(id), 0);
        // 15 is 0x0F, which 31 real entries have too, so the flags alone do not reveal an unknown
        // id; the type 0 does, since real types start at 1.
        EXPECT_EQ(CParamInfo::getFlags(id), 15u);
    }
}

TEST(CParamInfo, NameOrderRunsFromFirstToLastNameAndIsUndefOutside)
{
    EXPECT_STREQ(CParamInfo::getNameByIndex(0), "EBY_AUDIO_DESIGN_FINISHED_BEEP_TYPE");
    EXPECT_STREQ(CParamInfo::getNameByIndex(614), "ZRL_Y_POSITION");
    // 615 is a valid id but no valid index: indexes run from 0 to 614.
    const std::int16_t outside[] = {-1, 615, std::numeric_limits<std::int16_t>::min(),
                                    std::numeric_limits<std::int16_t>::max()};
    for (std::int16_t index : outside) {
        SCOPED_TRACE(index);
        EXPECT_STREQ(CParamInfo::getNameByIndex(index), "UNDEF");
    }
}

} // namespace
