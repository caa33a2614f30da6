#pragma once
// A benchmark's figures beside their goals. Each figure is printed with its goal and whether it
// was met; a benchmark exits with exitCode(), 1 when a goal was missed. With PARLOMAT_BENCH_TABLE
// set, every row is also appended to that file (figure, goal, measured, met; tab-separated), from
// which run_benchmarks prints one table of all benchmarks.

#include <map>
#include <string>
#include <vector>

namespace bench {

void report(const std::string& figure, const std::string& goal, const std::string& measured, bool met);
// A figure printed beside the goals, with no goal of its own.
void note(const std::string& figure, const std::string& measured);
int exitCode();

// "7.61 ms", "0.58 x", "0.93 %".
std::string ms(double value);
std::string times(double value);
std::string percent(double value);

// The median; 0 for no values.
double median(std::vector<double> values);

// Runs the Google Benchmark benchmarks of this program; each benchmark whose function is named in
// `goalsMs` must take at most that many milliseconds for each of its arguments (the median over
// repetitions, else its single run). Benchmarks without a goal are reported as notes.
int runWithGoals(int argc, char** argv, const std::map<std::string, double>& goalsMs);

}  // namespace bench
