/*
 * Lines are kept in order of arrival until the bound, then merely tallied; taking them empties
 * both.
 */
#include "tools/make_game/report_lines.h"

namespace gamepub {

void ReportLines::Add(std::string line)
{
    if (Full()) {
        Count();
        return;
    }
    lines_.push_back(std::move(line));
}

void ReportLines::AddAll(std::vector<std::string> lines)
{
    for (std::string& line : lines) Add(std::move(line));
}

std::vector<std::string> ReportLines::Take()
{
    std::vector<std::string> lines = std::move(lines_);
    // The closing line comes on top of the bound: 205 adds at 200 give 201 lines.
    if (more_ > 0)
        lines.push_back("... and " + std::to_string(more_) + " more" +
                        (what_.empty() ? "" : " " + what_));
    // A moved-from vector's content is unspecified; Full() needs it empty.
    lines_.clear();
    more_ = 0;
    return lines;
}

void ReportLines::AppendTo(std::vector<std::string>& out)
{
    for (std::string& line : Take()) out.push_back(std::move(line));
}

}  // namespace gamepub
