// The buttons held on the window's game controllers, from SDL's controller
// events: each controller's own buttons and left stick, kept by its
// instance id, and all of them together as the mapping's abstract buttons
// (frontend/pad_mapping.h). Needs only SDL's headers, so tests can feed it
// events without a display or a device.
#pragma once
#include <SDL_events.h>
#include <SDL_gamecontroller.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace sdlpad {

class ControllerSet {
public:
    void added(SDL_JoystickID id);
    // A controller unplugged holds nothing any more.
    void removed(SDL_JoystickID id);
    void clear();

    // A button or axis event; those of a controller not added are dropped.
    void event(const SDL_Event& e);

    // Every controller together: any of them plays.
    uint16_t held() const;
    // The buttons pressed since the last call, even those let go since.
    uint16_t takePressed();
    std::size_t count() const { return pads.size(); }

private:
    struct Pad {
        SDL_JoystickID id;
        uint16_t buttons = 0;
        int16_t stickX = 0;
        int16_t stickY = 0;
    };
    std::vector<Pad> pads;
    uint16_t pressedSince = 0;

    Pad* find(SDL_JoystickID id);
    static uint16_t stick(const Pad& p);
};

}  // namespace sdlpad
