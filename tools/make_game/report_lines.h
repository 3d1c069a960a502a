// The lines a check reports, kept to a bound: past it a line is only counted, and the report
// ends with one line saying how many more there were. A broken publication can otherwise have a
// check say the same thing millions of times.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace gamepub {

inline constexpr size_t kMostReportedLines = 200;

class ReportLines {
public:
    explicit ReportLines(size_t most = kMostReportedLines) : most_(most) {}

    // Keeps the line while there is room, else counts it.
    void Add(std::string line);
    // Whether a further line is only counted: a check may then count without building it.
    bool Full() const { return lines_.size() >= most_; }
    void Count() { ++more_; }
    // Every line of `lines`, as Add does.
    void AddAll(std::vector<std::string> lines);
    // The lines kept, then "... and N more" when some were only counted.
    std::vector<std::string> Take();

private:
    size_t most_;
    size_t more_ = 0;
    std::vector<std::string> lines_;
};

}  // namespace gamepub
