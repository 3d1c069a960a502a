// The page the media benchmarks show in their main window: 640 x 480 of one colour, written
// into `dir` and displayed from there.
#pragma once

#include <cstdio>
#include <filesystem>

class TCMainWnd;

// Displays the page in the window; *pageFile is the open page file (close it after the
// window). False when it cannot be written or shown.
bool ShowBenchPage(TCMainWnd& wnd, const std::filesystem::path& dir, std::FILE** pageFile);
