#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace bench {

// The least of a list of times: a benchmark's fastest repetition, as a
// statistic Google Benchmark adds to each benchmark's aggregates under this name.
inline constexpr const char* kFastestStatistic = "min";
double fastestOf(const std::vector<double>& times);

// Passes every report on to the display reporter Google Benchmark's own flags
// choose (--benchmark_format, --benchmark_color, ...), keeps each benchmark's
// fastest repetition, and at the end prints the ratios the performance goals
// are stated in. Invariant: fastest_[name] is the least CPU time per iteration,
// in seconds, of any one repetition of `name` reported so far.
//
// Why the fastest and not the median: the machine runs at one of two speeds,
// and a slow spell only ever adds time. The fastest repetition of each
// benchmark is its cost at the fast speed as soon as one repetition of it fell
// in a fast spell (random interleaving spreads the spells over all of them);
// a median moves by 1.6 x whenever half the repetitions change side.
class RatioReport : public benchmark::BenchmarkReporter {
public:
    RatioReport();

    bool ReportContext(const Context& context) override;
    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

    // After the console table, on standard output; after any other format, on
    // standard error, so that standard output stays machine-readable.
    std::ostream& stream() const;
    void print(std::ostream& out) const;

private:
    void keep(const Run& run);
    std::optional<double> fastest(const std::string& name) const;
    void printTable(std::ostream& out) const;
    void printGoals(std::ostream& out) const;
    void printGrowth(std::ostream& out) const;

    std::unique_ptr<benchmark::BenchmarkReporter> display_;
    std::map<std::string, double> fastest_;
    std::int64_t repetitions_ = 0;
};

}  // namespace bench
