// The buttons held on the window's game controllers, from SDL's controller
// events: each controller's own buttons and left stick, kept by its
// instance id, and all of them together as the mapping's abstract buttons
// (frontend/pad_mapping.h). Needs only SDL's headers, so tests can feed it
// events without a display or a device.
#pragma once
#include <SDL2/SDL_events.h>
#include <SDL2/SDL_gamecontroller.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "frontend/pad_mapping.h"

namespace sdlpad {

// SDL names the buttons by their place: A is the south button, whatever
// its label on the controller. Buttons the game has no use for give 0.
constexpr uint16_t buttonBit(uint8_t button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: return pad::a;
        case SDL_CONTROLLER_BUTTON_B: return pad::b;
        case SDL_CONTROLLER_BUTTON_X: return pad::x;
        case SDL_CONTROLLER_BUTTON_Y: return pad::y;
        case SDL_CONTROLLER_BUTTON_BACK: return pad::back;
        case SDL_CONTROLLER_BUTTON_START: return pad::start;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return pad::up;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return pad::down;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return pad::left;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return pad::right;
        default: return 0;
    }
}

class ControllerSet {
public:
    void added(SDL_JoystickID id) {
        if (find(id) == nullptr) pads.push_back({id});
    }
    // A controller unplugged holds nothing any more.
    void removed(SDL_JoystickID id) {
        pads.erase(std::remove_if(pads.begin(), pads.end(), [id](const Pad& p) { return p.id == id; }), pads.end());
    }
    void clear() {
        pads.clear();
        pressedSince = 0;
    }

    // A button or axis event; those of a controller not added are dropped.
    void event(const SDL_Event& e) {
        switch (e.type) {
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP:
                if (Pad* p = find(e.cbutton.which)) {
                    const uint16_t bit = buttonBit(e.cbutton.button);
                    if (e.type == SDL_CONTROLLERBUTTONDOWN) {
                        p->buttons |= bit;
                        pressedSince |= bit;
                    } else {
                        p->buttons &= static_cast<uint16_t>(~bit);
                    }
                }
                break;
            case SDL_CONTROLLERAXISMOTION:
                if (Pad* p = find(e.caxis.which)) {
                    const uint16_t before = stick(*p);
                    if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) p->stickX = e.caxis.value;
                    if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) p->stickY = e.caxis.value;
                    pressedSince |= stick(*p) & ~before;
                }
                break;
            default: break;
        }
    }

    // Every controller together: any of them plays.
    uint16_t held() const {
        uint16_t bits = 0;
        for (const Pad& p : pads) bits |= p.buttons | stick(p);
        return bits;
    }
    // The buttons pressed since the last call, even those let go since.
    uint16_t takePressed() {
        const uint16_t bits = pressedSince;
        pressedSince = 0;
        return bits;
    }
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

    Pad* find(SDL_JoystickID id) {
        for (Pad& p : pads)
            if (p.id == id) return &p;
        return nullptr;
    }
    static uint16_t stick(const Pad& p) {
        constexpr float travel = 32767.0f;
        return pad::stickButtons(static_cast<float>(p.stickX) / travel, static_cast<float>(p.stickY) / travel);
    }
};

}  // namespace sdlpad
