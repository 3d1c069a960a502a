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
    // `what` names the lines in the closing count ("... and N more <what>"); empty: unnamed.
    explicit ReportLines(size_t most = kMostReportedLines, std::string what = {})
        : most_(most), what_(std::move(what))
    {
    }

    // Keeps the line while there is room, else counts it.
    void Add(std::string line);
    // Add(make()), without building the line once it would only be counted.
    template <typename MakeLine>
    void AddMade(MakeLine make)
    {
        if (Full())
            Count();
        else
            Add(make());
    }
    // Whether a further line is only counted: a check may then count without building it.
    bool Full() const { return lines_.size() >= most_; }
    void Count(size_t lines = 1) { more_ += lines; }
    // Every line of `lines`, as Add does.
    void AddAll(std::vector<std::string> lines);
    // The lines kept, then "... and N more" when some were only counted.
    std::vector<std::string> Take();
    // The same, appended to `out`.
    void AppendTo(std::vector<std::string>& out);

private:
    size_t most_;
    std::string what_;
    size_t more_ = 0;
    std::vector<std::string> lines_;
};

}  // namespace gamepub
