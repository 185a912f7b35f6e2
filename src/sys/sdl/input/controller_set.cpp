/*
 * Folds SDL's button and left-stick events into 16-bit masks shared by all connected controllers.
 * A controller has to be added before its events count; from then on its buttons and raw stick
 * position are updated in place. The held mask is worked out afresh from that state on each
 * request, while presses collect separately in pressedSince until takePressed empties it, so a tap
 * shorter than one polling interval still shows up.
 */
#include "sys/sdl/input/controller_set.h"

#include <algorithm>

#include "frontend/pad_mapping.h"

namespace sdlpad {

namespace {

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

}  // namespace

void ControllerSet::added(SDL_JoystickID id) {
    // A second add for the same id leaves the existing entry, and the buttons held on it,
    // untouched.
    if (find(id) == nullptr) pads.push_back({id});
}

void ControllerSet::removed(SDL_JoystickID id) {
    // Presses already gathered in pressedSince outlive the controller; only clear() or
    // takePressed() drops them.
    pads.erase(std::remove_if(pads.begin(), pads.end(), [id](const Pad& p) { return p.id == id; }), pads.end());
}

void ControllerSet::clear() {
    pads.clear();
    pressedSince = 0;
}

void ControllerSet::event(const SDL_Event& e) {
    switch (e.type) {
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (Pad* p = find(e.cbutton.which)) {
                const uint16_t bit = buttonBit(e.cbutton.button);
                if (e.type == SDL_CONTROLLERBUTTONDOWN) {
                    // A button without a mapping has bit 0, which leaves both masks as they were.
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
                // Only directions this move switched on count as presses: with 0b01 before and
                // 0b11 after, just 0b10 is added, so a stick kept over does not press again with
                // every small motion.
                pressedSince |= stick(*p) & ~before;
            }
            break;
        default: break;
    }
}

uint16_t ControllerSet::held() const {
    uint16_t bits = 0;
    for (const Pad& p : pads) bits |= p.buttons | stick(p);
    return bits;
}

uint16_t ControllerSet::takePressed() {
    const uint16_t bits = pressedSince;
    pressedSince = 0;
    return bits;
}

ControllerSet::Pad* ControllerSet::find(SDL_JoystickID id) {
    // The pointer goes into the vector, so it is good only until a controller is added or removed.
    for (Pad& p : pads)
        if (p.id == id) return &p;
    return nullptr;
}

uint16_t ControllerSet::stick(const Pad& p) {
    // Full travel right or down gives exactly 1.0; the other end, -32768, comes out slightly
    // beyond -1.0.
    constexpr float travel = 32767.0f;
    return pad::stickButtons(static_cast<float>(p.stickX) / travel, static_cast<float>(p.stickY) / travel);
}

}  // namespace sdlpad
