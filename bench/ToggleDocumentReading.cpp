// Reading switch documents that a hostile service might answer with: how long a 1 MiB document
// with 100,000 ignored members takes, and how much memory reading a deeply nested or a very large
// document needs beyond the text itself. Runs as its own process, so that the peak resident size
// is its own. Prints `NAME VALUE UNIT` lines.
//
//   zol_bench_toggle_document
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "ProcessFigures.hpp"
#include "zolsolutions/model/featuretoggle/ZolFeatureToggleResponse.hpp"

namespace {

using zolsolutions::ZolFeatureToggleResponse;

constexpr double kMebibyte = 1024.0 * 1024.0;

/// `members` small ignored members, padded with one more to `bytes`, then the answer.
std::string manyMembers(std::size_t members, std::size_t bytes) {
    std::string text = "{";
    for (std::size_t i = 0; i < members; ++i) {
        text += R"("m)" + std::to_string(i) + R"(":0,)";
    }
    const std::string answer = R"("pad":"","fields":{"enabled":{"booleanValue":true}}})";
    if (text.size() + answer.size() < bytes) {
        text += R"("pad":")" + std::string(bytes - text.size() - answer.size(), 'x') + "\",";
    } else {
        text += R"("pad":"",)";
    }
    text += answer.substr(answer.find("\"fields\""));
    return text;
}

std::string deeplyNested(std::size_t levels) {
    return R"({"junk":)" + std::string(levels, '[') + std::string(levels, ']') +
           R"(,"fields":{"enabled":{"booleanValue":true}}})";
}

std::string hugeString(std::size_t bytes) {
    return R"({"junk":")" + std::string(bytes, 'x') +
           R"(","fields":{"enabled":{"booleanValue":true}}})";
}

/// Median wall time of reading `text`, in milliseconds.
double medianReadMilliseconds(const std::string& text, int runs) {
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        const auto start = std::chrono::steady_clock::now();
        const bool on = ZolFeatureToggleResponse::fromJson(text).fields().enabled().booleanValue();
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - start;
        if (!on) {
            std::fprintf(stderr, "unexpected answer\n");
        }
        times.push_back(took.count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

/// Peak resident memory while reading `text`, above what the process held before, in MiB.
double readingPeakMebibytes(const std::string& text) {
    zolbench::resetPeakResident();
    const double before = static_cast<double>(zolbench::residentBytes());
    (void)ZolFeatureToggleResponse::fromJson(text);
    return (static_cast<double>(zolbench::peakResidentBytes()) - before) / kMebibyte;
}

void figure(const char* name, double value, const char* unit) {
    std::printf("%s %.3f %s\n", name, value, unit);
}

}  // namespace

int main() {
    // Peaks first, while no earlier reading has left freed memory resident.
    const std::string deep = deeplyNested(10'000'000);
    figure("toggle_document_10M_levels_peak_above_text", readingPeakMebibytes(deep), "MiB");
    figure("toggle_document_10M_levels_read", medianReadMilliseconds(deep, 5), "ms");

    const std::string huge = hugeString(256u << 20);
    figure("toggle_document_256MiB_string_peak_above_text", readingPeakMebibytes(huge), "MiB");
    figure("toggle_document_256MiB_string_read", medianReadMilliseconds(huge, 3), "ms");

    const std::string members = manyMembers(100'000, 1u << 20);
    std::printf("# 100,000 members in %zu bytes\n", members.size());
    figure("toggle_document_1MiB_100k_members_read", medianReadMilliseconds(members, 21), "ms");
    return 0;
}
