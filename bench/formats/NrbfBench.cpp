// Cost of storing and loading each local record: write to Base64 text and read it back.
#include "formats/LocalRecordSchema.h"
#include "formats/NrbfReader.h"
#include "formats/NrbfWriter.h"

#include <benchmark/benchmark.h>

namespace
{

using formats::NrbfRecord;

// Indices 0 to 6 have their own case, and any other index falls through to the rank record. A new
// record type therefore needs its own case as well as a wider range in the registrations below;
// with only the range widened, index 8 would measure the rank record a second time.
NrbfRecord Sample(int index_)
{
    using namespace formats;
    switch (index_)
    {
    case 0:
        return {CARD_GROUP_RECORD,
                {{"groupID", 1001}, {"level", 12}, {"pieceAmount", 40}, {"isOwned", true}}};
    case 1:
        return {MONEY_RECORD, {{"gold", 123456}, {"gem", 789}}};
    case 2:
        return {MISSION_RECORD, {{"clearChapter", 3}, {"clearStage", 15}, {"clearWave", 42}}};
    case 3:
        return {QUEST_RECORD, {{"id", 7001}, {"count", 3}, {"isComplete", false}}};
    case 4:
        return {MAIL_RECORD, {{"id", 501}, {"count", 2}}};
    case 5:
        return {SHOP_RECORD, {{"id", 30}, {"purchase", true}}};
    case 6:
        return {ADS_RECORD, {{"rewardCount", 5}, {"lastRewardReceiveUtcTime", "2026-12-23 05:41:07"}}};
    default:
        return {RANK_RECORD, {{"rank", 1}, {"score", 99}}};
    }
}

void BM_WriteBase64(benchmark::State& state_)
{
    // Built before the loop, so that only the writing is timed.
    const NrbfRecord record = Sample(static_cast<int>(state_.range(0)));
    state_.SetLabel(record.className);
    for (auto _ : state_)
    {
        benchmark::DoNotOptimize(formats::NrbfWriter::WriteBase64(record, formats::LocalRecordSchema()));
    }
}

void BM_ReadBase64(benchmark::State& state_)
{
    const NrbfRecord record = Sample(static_cast<int>(state_.range(0)));
    // The text is made once, up front, so the loop times reading alone.
    const std::string text = *formats::NrbfWriter::WriteBase64(record, formats::LocalRecordSchema()).value;
    state_.SetLabel(record.className);
    for (auto _ : state_)
    {
        benchmark::DoNotOptimize(formats::NrbfReader::ReadBase64(text, formats::LocalRecordSchema()));
    }
}

// DenseRange includes both ends: 0 to 7 gives eight runs, seven for the explicit cases of Sample
// and one for its default.
BENCHMARK(BM_WriteBase64)->DenseRange(0, 7);
BENCHMARK(BM_ReadBase64)->DenseRange(0, 7);

} // namespace
