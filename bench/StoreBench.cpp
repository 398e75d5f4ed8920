// One save of a player record's size: 45 keys (21 plain integers, one float, 11 texts and 12 obscured values) set
// in the preference store and committed with one Flush, i.e. one SQLite transaction in WAL mode with
// synchronous=FULL, on this machine's disk (a folder under the system's temporary directory). Each repetition is one
// save, so the reported median is the median save.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/store/ObscuredStore.h"
#include "platform/store/PreferenceStore.h"

namespace quibb {
namespace {

constexpr int kInts = 21, kTexts = 11, kObscuredInts = 6, kObscuredULongs = 6;

std::vector<std::string> Names(const char* prefix, int count) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) {
        names.emplace_back(prefix);
        names.back() += std::to_string(i);
    }
    return names;
}

struct SaveFixture {
    std::filesystem::path folder;
    PreferenceStore* prefs = nullptr;
    ObscuredStore* obscured = nullptr;

    SaveFixture() {
        std::string pattern = (std::filesystem::temp_directory_path() / "quibb-storebench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        folder = pattern;
        prefs = new PreferenceStore(folder);
        obscured = new ObscuredStore(*prefs);
    }
    ~SaveFixture() {
        delete obscured;
        delete prefs;
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
};

void BM_SavePlayerRecord(benchmark::State& state) {
    static SaveFixture fixture;
    static std::int32_t round = 0;
    PreferenceStore& prefs = *fixture.prefs;
    ObscuredStore& obscured = *fixture.obscured;
    const std::string vip =
        "0|0|0|0|0|0|0|0%0|0|0|0|0|0|0|0%0|0|0|0|0|0|0|0%0|0|0|0|0|0|0|0%"
        "0|0|0|0|0|0|0|0%0|0|0|0|0|0|0|0%0|0|0|0|0|0|0|0%0|0|0|0|0|0|0|0";
    static const auto ints = Names("int_", kInts), texts = Names("text_", kTexts);
    static const auto obscuredInts = Names("obscured_int_", kObscuredInts);
    static const auto obscuredULongs = Names("obscured_ulong_", kObscuredULongs);
    for (auto _ : state) {
        ++round;  // new values every save, so every row really changes
        for (const auto& key : ints) prefs.SetInt(key, round);
        prefs.SetFloat("float_0", 1.0f + static_cast<float>(round % 100) / 100.0f);
        // Texts of 0 to 99 characters; the longest texts of the record (the VIP card states) have 127.
        for (const auto& key : texts) prefs.SetString(key, vip.substr(0, static_cast<std::size_t>(round % 100)));
        for (const auto& key : obscuredInts) obscured.SetInt(key, round);
        for (const auto& key : obscuredULongs) obscured.SetULong(key, 23000ULL + static_cast<std::uint64_t>(round));
        StoreResult r = prefs.Flush();
        if (!r.Ok()) state.SkipWithError(r.message.c_str());
    }
    state.counters["keys"] = kInts + 1 + kTexts + kObscuredInts + kObscuredULongs;
}
BENCHMARK(BM_SavePlayerRecord)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(200)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace quibb
