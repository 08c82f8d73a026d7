#pragma once

// Console output of a benchmark run, followed by the ratio of each of our figures to its
// reference measured in the same run (medians of the repetitions, so that a noisy machine moves
// both sides alike).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

class RatioReporter final : public benchmark::ConsoleReporter
{
public:
    // Pairs of benchmark names (as printed): ours, then its reference.
    explicit RatioReporter(std::vector<std::pair<std::string, std::string>> pairs)
        : m_pairs(std::move(pairs))
    {
    }

    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            if (run.error_occurred)
                continue;
            if (run.run_type == Run::RT_Iteration)
                m_times[run.run_name.str()].push_back(run.GetAdjustedRealTime());
            else if (run.aggregate_name == "median") // when only aggregates are reported
                m_medians[run.run_name.str()] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        for (const auto &[ours, reference] : m_pairs) {
            const double a = Median(ours), b = Median(reference);
            if (a > 0 && b > 0)
                std::printf("ratio %-40s / %-40s = %.2f\n", ours.c_str(), reference.c_str(), a / b);
        }
        std::fflush(stdout);
    }

    // The median time of a benchmark's repetitions in its own unit; 0 when it did not run.
    double Median(const std::string &name)
    {
        if (auto median = m_medians.find(name); median != m_medians.end())
            return median->second;
        auto found = m_times.find(name);
        if (found == m_times.end() || found->second.empty())
            return 0;
        std::vector<double> times = found->second;
        std::sort(times.begin(), times.end());
        return times[times.size() / 2];
    }

private:
    std::vector<std::pair<std::string, std::string>> m_pairs;
    std::map<std::string, std::vector<double>> m_times;
    std::map<std::string, double> m_medians;
};
