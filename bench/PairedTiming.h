#pragma once

// A report's model timed against its engine floor in pairs: each iteration runs the floor (the
// report's statements alone) and then the model, timing each. This machine's speed drifts by a fifth
// and more from one second to the next, so two benchmarks run one after the other compare badly;
// the two halves of a pair share the machine's state, and the median of the pairs' ratios holds still
// where the two times do not.
//
// The iteration's time is the model's (manual time); the counters give the medians of the floor, of
// the model, and of the pairs' ratios ("model/engine").
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

template <typename Engine, typename Model>
void TimeModelOverEngine(benchmark::State& state, Engine&& engine, Model&& model) {
    using Clock = std::chrono::steady_clock;
    auto seconds = [](Clock::duration d) { return std::chrono::duration<double>(d).count(); };
    auto median = [](std::vector<double> values) {
        if (values.empty()) {
            return 0.0;
        }
        const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
        std::nth_element(values.begin(), middle, values.end());
        return *middle;
    };
    std::vector<double> engineTimes, modelTimes, ratios;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        engine();
        const Clock::time_point between = Clock::now();
        model();
        const Clock::time_point end = Clock::now();
        const double e = seconds(between - start);
        const double m = seconds(end - between);
        state.SetIterationTime(m);
        engineTimes.push_back(e);
        modelTimes.push_back(m);
        ratios.push_back(e > 0 ? m / e : 0.0);
    }
    state.counters["engine ms"] = median(engineTimes) * 1000.0;
    state.counters["model ms"] = median(modelTimes) * 1000.0;
    state.counters["model/engine"] = median(ratios);
}
