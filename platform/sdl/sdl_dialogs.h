#pragma once
// The message box and the disc prompt on SDL's message boxes.

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/ui/dialogs.h"

struct SDL_Window;

namespace plat {

// SDL's boxes put a text on one line however long it is: breaks it between words into lines
// of at most `columns` characters (a longer word keeps a line of its own), so that the box
// fits a 640-pixel screen. Line breaks already in the text stay.
inline constexpr size_t kBoxColumns = 60;
std::string WrapForBox(std::string_view text, size_t columns = kBoxColumns);

class SdlMessageBoxes final : public MessageBoxPresenter {
public:
    explicit SdlMessageBoxes(SDL_Window* parent) : parent_(parent) {}
    int Show(WindowHandle owner, const std::string& text, const std::string& caption,
             uint32_t style) override;

private:
    SDL_Window* parent_;
};

// One button per drive (choosing it is OK with that drive) and an "Exit" button.
class SdlDiscPrompt final : public DiscPrompt {
public:
    explicit SdlDiscPrompt(SDL_Window* parent) : parent_(parent) {}
    std::optional<std::string> Ask(const std::vector<std::string>& drives) override;

private:
    SDL_Window* parent_;
};

}  // namespace plat
