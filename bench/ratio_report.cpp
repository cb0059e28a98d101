/*
 * Collects benchmark timings as Google Benchmark reports them and turns them into a table of
 * ratios, a list of goals met or missed and a growth figure. Each batch of runs is filtered into a
 * map of fastest times by benchmark name, then handed unchanged to the display reporter. Printing
 * is a separate, later step that only reads that map, so it has to follow the runs. A benchmark
 * that was not timed travels as an empty optional, which becomes a dash or a skipped line.
 */
#include "bench/ratio_report.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "bench/bench_frames.h"
#include "sensor/rules.h"

namespace bench {

namespace {

// Builds the name Google Benchmark gives a benchmark with one argument, such as "BM_Frame/16". It
// has to match the reported name exactly, since it is the lookup key.
std::string at(const std::string& family, std::int64_t lenslets) {
    return family + "/" + std::to_string(lenslets);
}

// Empty if either time is missing or the divisor is not positive, so no caller divides by zero.
std::optional<double> ratio(std::optional<double> a, std::optional<double> b) {
    if (!a || !b || *b <= 0) {
        return std::nullopt;
    }
    return *a / *b;
}

// One right-aligned column of the table: the value, or "-" where that
// benchmark did not run (filtered out, or never timed at that N).
std::string cell(std::optional<double> value, int width, int decimals) {
    char text[32];
    if (value) {
        std::snprintf(text, sizeof text, "%*.*f", width, decimals, *value);
    } else {
        std::snprintf(text, sizeof text, "%*s", width, "-");
    }
    return text;
}

// Google Benchmark's suffix for a benchmark timed one iteration per repetition.
const std::string kOnce = "/iterations:1";

// A goal: numerator <= limit x denominator, both fastest CPU times.
struct Goal {
    // Full run names, argument and suffix included; a name that matches no kept run makes the goal
    // disappear from the output instead of failing.
    std::string numerator;
    double limit;
    std::string denominator;
};

// For example, the third entry asks that a frame at the highest lenslet count take at most 8 times
// as long as BM_Clear. The array's size has to follow the number of entries.
std::array<Goal, 12> goals() {
    const std::int64_t low = sensor::kLensletRange.low;
    const std::int64_t high = sensor::kLensletRange.high;
    return {{
        {at("BM_Frame", high), 0.06, at("BM_QPainterFrame", high)},
        {at("BM_Frame", low), 0.10, at("BM_QPainterFrame", low)},
        {at("BM_Frame", high), 8.0, "BM_Clear"},
        {at("BM_TurbulenceFrame", low), 1.3, at("BM_Frame", low)},
        {at("BM_TurbulenceFrame", high), 1.3, at("BM_Frame", high)},
        {at("BM_LoopFrame", low), 1.3, at("BM_TurbulenceFrame", low)},
        {at("BM_LoopFrame", high), 1.3, at("BM_TurbulenceFrame", high)},
        {at("BM_PhotonFrame", low), 1.5, at("BM_TurbulenceFrame", low)},
        {at("BM_PhotonFrame", high), 1.5, at("BM_TurbulenceFrame", high)},
        {at("BM_PaletteFrame", low), 1.05, at("BM_Frame", low)},
        {at("BM_PaletteFrame", high), 1.05, at("BM_Frame", high)},
        {at("BM_FarLoopFrame", high) + kOnce, 1.5, at("BM_FarFrame", high) + kOnce},
    }};
}

}  // namespace

// Needs at least one time, because the iterator found is dereferenced unchecked.
double fastestOf(const std::vector<double>& times) {
    return *std::min_element(times.begin(), times.end());
}

// The display reporter is picked from the flags as they stand now, so benchmark::Initialize must
// have parsed the command line before this object is made.
RatioReport::RatioReport() : display_(benchmark::CreateDefaultDisplayReporter()) {}

bool RatioReport::ReportContext(const Context& context) {
    return display_->ReportContext(context);
}

void RatioReport::ReportRuns(const std::vector<Run>& runs) {
    for (const Run& run : runs) {
        keep(run);
    }
    display_->ReportRuns(runs);
}

void RatioReport::Finalize() {
    display_->Finalize();
}

std::ostream& RatioReport::stream() const {
    if (dynamic_cast<benchmark::ConsoleReporter*>(display_.get()) != nullptr) {
        return display_->GetOutputStream();
    }
    return display_->GetErrorStream();
}

// Each repetition comes here on its own, then the aggregates over them (mean,
// median, ...), which are not repetitions and must not count. Only with
// --benchmark_display_aggregates_only (or _report_) do the repetitions stay away:
// then the kFastestStatistic aggregate, the same fastest repetition, stands in.
void RatioReport::keep(const Run& run) {
    const bool repetition = run.run_type == Run::RT_Iteration;
    const bool least = run.run_type == Run::RT_Aggregate && run.aggregate_name == kFastestStatistic;
    if (run.error_occurred || !(repetition || least)) {
        return;
    }
    // The adjusted time is per iteration in the run's own unit; dividing by the unit's multiplier
    // makes runs in different units comparable. For example, 25 us / 1e6 = 2.5e-5 s.
    const double seconds =
        run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
    // The first time for a name is inserted; later ones can only lower it, so 20 us, then 18 us,
    // then 23 us leaves 18 us.
    const auto [kept, added] = fastest_.try_emplace(run.run_name.str(), seconds);
    if (!added) {
        kept->second = std::min(kept->second, seconds);
    }
    repetitions_ = std::max(repetitions_, run.repetitions);
}

std::optional<double> RatioReport::fastest(const std::string& name) const {
    const auto found = fastest_.find(name);
    if (found == fastest_.end()) {
        return std::nullopt;
    }
    return found->second * 1e6;  // microseconds, as the table shows them
}

void RatioReport::print(std::ostream& out) const {
    if (fastest_.empty()) {
        return;
    }
    printTable(out);
    printGoals(out);
    printGrowth(out);
}

void RatioReport::printTable(std::ostream& out) const {
    const std::optional<double> clear = fastest("BM_Clear");
    char line[160];
    out << "\nFastest of " << repetitions_ << " runs: CPU time per frame (us) and ratios\n";
    std::snprintf(line, sizeof line, "%4s %9s %9s %11s %12s %15s %17s\n", "N", "frame", "QPainter",
                  "turbulence", "frame/clear", "frame/QPainter", "turbulence/frame");
    out << line;
    for (const std::int64_t n : kLensletCounts) {
        const std::optional<double> frame = fastest(at("BM_Frame", n));
        const std::optional<double> peer = fastest(at("BM_QPainterFrame", n));
        const std::optional<double> turbulence = fastest(at("BM_TurbulenceFrame", n));
        // A row is dropped only if all three times are missing; with at least one present, the
        // gaps show as dashes.
        if (!frame && !peer && !turbulence) {
            continue;  // filtered out
        }
        out << cell(static_cast<double>(n), 4, 0) << ' ' << cell(frame, 9, 2) << ' '
            << cell(peer, 9, 2) << ' ' << cell(turbulence, 11, 2) << ' '
            << cell(ratio(frame, clear), 12, 2) << ' ' << cell(ratio(frame, peer), 15, 4) << ' '
            << cell(ratio(turbulence, frame), 17, 3) << '\n';
    }
    // Width 0 means no padding, as these values sit inside a sentence and not in a column.
    out << "clear " << cell(clear, 0, 2) << " us, geometry/" << sensor::kLensletRange.high << ' '
        << cell(fastest(at("BM_Geometry", sensor::kLensletRange.high)), 0, 2) << " us\n";
}

void RatioReport::printGoals(std::ostream& out) const {
    for (const Goal& goal : goals()) {
        const std::optional<double> value =
            ratio(fastest(goal.numerator), fastest(goal.denominator));
        if (!value) {
            continue;
        }
        char line[160];
        // The verdict uses the unrounded ratio: against a limit of 1.30, a value of 1.30004 prints
        // as 1.3000 and still reads MISSED.
        std::snprintf(line, sizeof line, "%s <= %.2f x %s: %.4f  %s\n", goal.numerator.c_str(),
                      goal.limit, goal.denominator.c_str(), *value,
                      *value <= goal.limit ? "met" : "MISSED");
        out << line;
    }
}

// Linear in N: what a frame adds to the clear grows at most in proportion to N.
void RatioReport::printGrowth(std::ostream& out) const {
    // The second count, not the first, is the base of the comparison.
    const std::int64_t few = kLensletCounts[1];
    const std::int64_t many = kLensletCounts.back();
    const std::optional<double> clear = fastest("BM_Clear");
    const std::optional<double> small = fastest(at("BM_Frame", few));
    const std::optional<double> large = fastest(at("BM_Frame", many));
    if (!clear || !small || !large) {
        return;
    }
    // The clear is subtracted because its fixed cost would hide the growth: with 10 us for the
    // clear, 14 for few and 42 for many, the result is 32 / 4 = 8.00, where the plain ratio would
    // be 3.00. The figure is printed beside many/few for comparison, with no verdict.
    char line[160];
    std::snprintf(line, sizeof line,
                  "(Frame/%lld - Clear) / (Frame/%lld - Clear) = %.2f (%lld/%lld = %.2f)\n",
                  static_cast<long long>(many), static_cast<long long>(few),
                  (*large - *clear) / (*small - *clear), static_cast<long long>(many),
                  static_cast<long long>(few),
                  static_cast<double>(many) / static_cast<double>(few));
    out << line;
}

}  // namespace bench
