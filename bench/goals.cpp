/*
 * Turns measured values into printed rows and an exit status. Values arrive through report and
 * note directly, or from Google Benchmark, whose results a reporter gathers by name before
 * runWithGoals pairs them with goals. A missed goal sets one flag for the whole process that
 * nothing clears, so exitCode is to be called after the last report.
 */
#include "bench/goals.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace bench {
namespace {

bool missed = false;

void appendRow(const std::string& figure, const std::string& goal, const std::string& measured, const char* met) {
    const char* table = std::getenv("PARLOMAT_BENCH_TABLE");
    if (table) std::ofstream(table, std::ios::app) << figure << '\t' << goal << '\t' << measured << '\t' << met << '\n';
}

std::string formatted(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// Collects each benchmark's time in milliseconds while the console shows the usual output.
struct GoalReporter : benchmark::ConsoleReporter {
    std::map<std::string, double> ms;
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // With repetitions, the first single run is stored and the median then overwrites it;
            // the other aggregates are skipped. run_name carries no aggregate suffix, so both land
            // on the same entry.
            bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type == Run::RT_Aggregate && !median) continue;
            std::string name = run.run_name.str();
            // The time comes in the benchmark's own unit and the multiplier is units per second:
            // 50 us gives 50 * 1000 / 1000000 = 0.05 ms.
            double value = run.GetAdjustedRealTime() * 1000 / benchmark::GetTimeUnitMultiplier(run.time_unit);
            if (median || !ms.contains(name)) ms[name] = value;
        }
    }
};

// A goal named by the benchmark's function holds for each of its arguments ("BM_X" for "BM_X/1").
double goalOf(const std::map<std::string, double>& goals, const std::string& name) {
    // The slash keeps a goal for "BM_X" from also taking in "BM_XY".
    for (const auto& [function, goal] : goals)
        if (name == function || name.starts_with(function + "/")) return goal;
    // Negative stands for no goal, so a goal of 0 still counts.
    return -1;
}

}  // namespace

void report(const std::string& figure, const std::string& goal, const std::string& measured, bool met) {
    std::printf("%-70s %-28s %12s  %s\n", figure.c_str(), goal.c_str(), measured.c_str(), met ? "met" : "MISSED");
    std::fflush(stdout);
    appendRow(figure, goal, measured, met ? "met" : "MISSED");
    missed = missed || !met;
}

void note(const std::string& figure, const std::string& measured) {
    std::printf("%-70s %-28s %12s\n", figure.c_str(), "-", measured.c_str());
    std::fflush(stdout);
    appendRow(figure, "-", measured, "-");
}

int exitCode() {
    return missed ? 1 : 0;
}

std::string ms(double value) {
    return formatted("%.2f ms", value);
}

std::string times(double value) {
    return formatted("%.2f x", value);
}

std::string percent(double value) {
    return formatted("%.2f %%", value);
}

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    // An even count takes the upper middle value: 1, 2, 3, 4 gives index 2, so 3.
    return values[values.size() / 2];
}

int runWithGoals(int argc, char** argv, const std::map<std::string, double>& goalsMs) {
    benchmark::Initialize(&argc, argv);
    GoalReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    for (const auto& [name, value] : reporter.ms) {
        auto goal = goalOf(goalsMs, name);
        if (goal < 0) note(name, ms(value));
        else report(name, "<= " + ms(goal), ms(value), value <= goal);
    }
    // A goal whose benchmark did not run (filtered out) is no miss.
    return exitCode();
}

}  // namespace bench
