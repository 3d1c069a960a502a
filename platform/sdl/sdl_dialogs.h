#pragma once
// The message box and the disc prompt on SDL's message boxes.

#include "platform/ui/dialogs.h"

struct SDL_Window;

namespace plat {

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
