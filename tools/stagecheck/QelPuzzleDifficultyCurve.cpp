// Spike, trend and level-start rules over the stages' search steps.
#include "tools/stagecheck/QelPuzzleDifficultyCurve.h"

#include <algorithm>
#include <cstdio>

namespace {

// Formats a step count or median without decimals for the messages. The rules compare the
// unrounded values, so two different medians can read the same in a message.
std::string figure(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.0f", value);
    return text;
}

}  // namespace

// Takes its values by copy because it sorts them, while the callers need their steps to stay in
// play order. For 4, 1, 3, 2 the result is 2.5.
double QelPuzzleDifficultyCurve::median(std::vector<long long> values) {
    if (values.empty()) {
        return 0.0;
    }
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    if (values.size() % 2 == 1) {
        return static_cast<double>(values[middle]);
    }
    // Each value is converted before the addition, so two very large counts cannot overflow a long
    // long.
    return (static_cast<double>(values[middle - 1]) + static_cast<double>(values[middle])) / 2.0;
}

double QelPuzzleDifficultyCurve::neighbourMedian(const std::vector<long long>& steps, int index) {
    const int count = static_cast<int>(steps.size());
    // The window spans eleven indices, the stage itself included. With 30 stages, index 2 gets 0
    // to 10 and index 28 gets 19 to 29. The inner max keeps the upper bound from going below 0 in
    // a short level, which std::clamp does not allow.
    const int first = std::clamp(index - neighbours / 2, 0, std::max(0, count - neighbours - 1));
    const int last = std::min(count - 1, first + neighbours);
    std::vector<long long> around;
    for (int i = first; i <= last; ++i) {
        // Left out so that a spike does not raise the limit it is measured against.
        if (i != index) {
            around.push_back(steps[static_cast<std::size_t>(i)]);
        }
    }
    return median(around);
}

std::vector<double> QelPuzzleDifficultyCurve::runMedians(const std::vector<long long>& steps) {
    std::vector<double> medians;
    for (std::size_t start = 0; start < steps.size(); start += runLength) {
        const auto from = steps.begin() + static_cast<std::ptrdiff_t>(start);
        // The end is capped at the last stage, so 25 stages give runs of 10, 10 and 5. A run is
        // never empty, because the loop stops once start reaches the size.
        const auto to = steps.begin() + static_cast<std::ptrdiff_t>(std::min(steps.size(), start + runLength));
        medians.push_back(median({from, to}));
    }
    return medians;
}

std::vector<QelPuzzleCurveFault> QelPuzzleDifficultyCurve::checkLevel(int level, const std::vector<long long>& steps) {
    std::vector<QelPuzzleCurveFault> faults;
    for (int i = 0; i < static_cast<int>(steps.size()); ++i) {
        const double around = neighbourMedian(steps, i);
        const auto own = static_cast<double>(steps[static_cast<std::size_t>(i)]);
        // A lone stage has no neighbours and a median of 0, so any positive count would look like
        // a spike. The comparison is strict: around a median of 100, 400 steps pass and 401 do
        // not.
        if (steps.size() > 1 && own > spikeFactor * around) {
            faults.push_back({level, i + 1,
                              "a spike: " + figure(own) + " steps, more than " + figure(spikeFactor) +
                                  " times the median " + figure(around) + " of the ten stages around it"});
        }
    }
    const std::vector<double> runs = runMedians(steps);
    for (std::size_t run = 1; run < runs.size(); ++run) {
        // Equal medians pass. The fault is placed at the first stage of the lower run, stage 11
        // for run 1, and a shorter last run is judged like the others.
        if (runs[run] < runs[run - 1]) {
            const int first = static_cast<int>(run) * runLength + 1;
            faults.push_back({level, first,
                              "the trend falls: stages from " + std::to_string(first) + " have a median of " +
                                  figure(runs[run]) + " steps, the ten before " + figure(runs[run - 1])});
        }
    }
    return faults;
}

std::vector<QelPuzzleCurveFault> QelPuzzleDifficultyCurve::checkGame(const std::vector<std::vector<long long>>& levels) {
    std::vector<QelPuzzleCurveFault> faults;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const int level = static_cast<int>(i) + 1;
        const std::vector<QelPuzzleCurveFault> own = checkLevel(level, levels[i]);
        faults.insert(faults.end(), own.begin(), own.end());
        // An empty level has no runs, so front() and back() below would be invalid. The level
        // after an empty one is not compared with any earlier level.
        if (i == 0 || levels[i].empty() || levels[i - 1].empty()) {
            continue;
        }
        const double start = runMedians(levels[i]).front();
        const double before = runMedians(levels[i - 1]).back();
        // Both ends of the range are allowed: after a last run with a median of 800, a start from
        // 200 to 800 passes.
        if (start > before || start * levelDropFactor < before) {
            faults.push_back({level, 1,
                              "the level starts at a median of " + figure(start) + " steps, the last stages of level " +
                                  std::to_string(level - 1) + " at " + figure(before) + "; it should start between " +
                                  figure(before / levelDropFactor) + " and " + figure(before)});
        }
    }
    return faults;
}
