// The window's controllers: SDL's controller events, gathered per
// controller, through the one mapping into keystrokes, for every kind of key
// wait; the key sets, the typematic, a new kind of wait, several controllers
// and a stick.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "frontend/pad_mapping.h"
#include "sys/sdl/input/controller_set.h"

namespace {

constexpr uint64_t ms = 1'000'000;
using Keys = std::vector<std::pair<int, int>>;

SDL_Event buttonEvent(SDL_JoystickID id, SDL_GameControllerButton button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.which = id;
    e.cbutton.button = static_cast<uint8_t>(button);
    return e;
}

SDL_Event axisEvent(SDL_JoystickID id, SDL_GameControllerAxis axis, int16_t value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = id;
    e.caxis.axis = static_cast<uint8_t>(axis);
    e.caxis.value = value;
    return e;
}

// Controllers, the mapping and a clock, looked at every 10 ms as the window
// does after each batch of events.
struct Rig {
    sdlpad::ControllerSet set;
    pad::PadMapping mapping;
    KeyWaitState wait{};
    KeySet moves{75, 80, 77};
    uint64_t now = 0;
    Keys keys;

    explicit Rig(KeyWait kind) {
        set.added(1);
        setWait(kind);
    }
    void setWait(KeyWait kind) {
        wait.kind = kind;
        ++wait.changes;
    }
    void look() {
        std::vector<Keystroke> out;
        pad::updatePad(mapping, {set.held(), set.takePressed(), wait, moves, now}, out);
        for (const Keystroke& k : out) keys.emplace_back(k.scanCode, k.charCode);
    }
    void event(const SDL_Event& e) {
        set.event(e);
        look();
    }
    void pass(uint64_t ns) {
        for (uint64_t end = now + ns; now < end;) {
            now += 10 * ms;
            look();
        }
    }
    // Pressed, held for a while, let go, and a pause before the next.
    void press(SDL_GameControllerButton b, uint64_t holdNs = 50 * ms, SDL_JoystickID id = 1) {
        event(buttonEvent(id, b, true));
        pass(holdNs);
        event(buttonEvent(id, b, false));
        pass(50 * ms);
    }
    Keys take() { return std::exchange(keys, {}); }
};

constexpr std::pair<int, int> esc{1, 27}, f1{59, 0}, enter{28, 13}, space{57, ' '}, up{72, 0}, down{80, 0},
    left{75, 0}, right{77, 0}, yes{21, 'y'}, no{49, 'n'}, backspace{14, 8};
constexpr std::pair<int, int> chr(char c) { return {0, c}; }

using B = SDL_GameControllerButton;
constexpr B A = SDL_CONTROLLER_BUTTON_A, Bb = SDL_CONTROLLER_BUTTON_B, X = SDL_CONTROLLER_BUTTON_X,
            Y = SDL_CONTROLLER_BUTTON_Y, Start = SDL_CONTROLLER_BUTTON_START, Back = SDL_CONTROLLER_BUTTON_BACK,
            Up = SDL_CONTROLLER_BUTTON_DPAD_UP, Down = SDL_CONTROLLER_BUTTON_DPAD_DOWN,
            Left = SDL_CONTROLLER_BUTTON_DPAD_LEFT, Right = SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
            Shoulder = SDL_CONTROLLER_BUTTON_LEFTSHOULDER;

}  // namespace

TEST(ControllerMapping, EachButtonOnEachKindOfScreen) {
    struct Case {
        const char* what;
        KeyWait kind;
        KeySet moves;
        std::vector<B> presses;
        Keys keys;
    };
    const KeySet arrows{75, 80, 77};
    const Case cases[] = {
        {"play, arrow keys: move, rotate, drop, menu, help; Down, Y and a shoulder idle",
         KeyWait::play, arrows, {Left, Right, Up, A, Bb, X, Start, Back, Down, Y, Shoulder},
         {left, right, down, down, space, space, esc, f1}},
        {"play, key set 0: the keypad's 7 8 9", KeyWait::play, {71, 72, 73}, {Left, A, Up, Right},
         {{71, 0}, {72, 0}, {72, 0}, {73, 0}}},
        {"play, key set 1: Q W E's keypad twins", KeyWait::play, {75, 76, 77}, {Left, A, Right},
         {{75, 0}, {76, 0}, {77, 0}}},
        {"play, key set 2", KeyWait::play, {79, 80, 81}, {Left, A, Right}, {{79, 0}, {80, 0}, {81, 0}}},
        {"menu: the cursor, select, Esc, help; Left, Right, X, Y idle", KeyWait::menu, arrows,
         {Up, Down, A, Start, Bb, Back, Left, Right, X, Y}, {up, down, enter, enter, esc, f1}},
        {"help: pages back and on, A on, leave with B, Start or Back", KeyWait::help, arrows,
         {Left, Right, A, Bb, Start, Back, Up, Down, X, Y}, {left, right, right, esc, esc, esc}},
        {"question: A is Y, B is N, nothing else answers", KeyWait::question, arrows,
         {A, Bb, Start, Back, X, Y, Up, Down, Left, Right}, {yes, no}},
        {"press any key: every button", KeyWait::anyKey, arrows,
         {A, Bb, X, Y, Start, Back, Up, Down, Left, Right},
         {enter, enter, enter, enter, enter, enter, enter, enter, enter, enter}},
        {"name: up from an empty place gives A, then steps on; right keeps it", KeyWait::nameEntry, arrows,
         {Up, Up, Up, Right, Down, Down, A, Start},
         {chr('A'), backspace, chr('B'), backspace, chr('C'), chr('Z'), backspace, chr('Y'), enter}},
        {"name: keeping an empty place types a blank; left and B delete", KeyWait::nameEntry, arrows,
         {A, Right, Up, Left, Bb, Bb, Bb, X, Y, Back}, {chr(' '), chr(' '), chr('A'), backspace, backspace, backspace}},
        {"name: the characters wrap round, and $ is never offered", KeyWait::nameEntry, arrows,
         {Down, Up, Up}, {chr('Z'), backspace, chr('['), backspace, chr('\\')}},
    };
    for (const Case& c : cases) {
        Rig rig(c.kind);
        rig.moves = c.moves;
        for (B b : c.presses) rig.press(b);
        EXPECT_EQ(rig.take(), c.keys) << c.what;
    }
}

TEST(ControllerMapping, TheNamesCharactersAreThoseTheEntryTakes) {
    // From the first to the last and round again, Up visits every code from
    // 32 to 122 but "$"; Down goes back the same way.
    std::string visited;
    uint8_t c = ' ';
    do {
        visited += static_cast<char>(c);
        c = pad::nextNameChar(c);
    } while (c != ' ');
    EXPECT_EQ(visited.size(), 90u);
    EXPECT_EQ(visited.find('$'), std::string::npos);
    EXPECT_EQ(visited.front(), ' ');
    EXPECT_EQ(visited.back(), 'z');
    EXPECT_EQ(pad::previousNameChar('%'), '#');
    EXPECT_EQ(pad::nextNameChar('#'), '%');
    EXPECT_EQ(pad::previousNameChar(' '), 'z');
}

TEST(ControllerMapping, AFullNameTakesNoMoreCharacters) {
    Rig rig(KeyWait::nameEntry);
    for (int i = 0; i < 26; ++i) rig.press(A);  // A on an empty place: a blank
    EXPECT_EQ(rig.take(), Keys(26, chr(' ')));
    rig.press(Up);   // the 27th character, still being chosen: it steps
    rig.press(Up);
    rig.press(A);    // kept; the name is full now
    rig.press(Up);
    rig.press(Right);
    EXPECT_EQ(rig.take(), (Keys{chr('A'), backspace, chr('B')}));
    rig.press(Left);  // one place free again
    rig.press(Down);
    EXPECT_EQ(rig.take(), (Keys{backspace, chr('Z')}));
}

TEST(ControllerMapping, HeldButtonsRepeatAsAHeldKeyDoes) {
    // Half a second, then about 10.9 a second: in one second, the press and
    // six repeats.
    Rig play(KeyWait::play);
    play.press(Left, 1000 * ms);
    EXPECT_EQ(play.take(), Keys(7, left));
    // The drop repeats as Space does; Start and Back do not.
    play.press(Bb, 1000 * ms);
    EXPECT_EQ(play.take(), Keys(7, space));
    play.press(Start, 1000 * ms);
    play.press(Back, 1000 * ms);
    EXPECT_EQ(play.take(), (Keys{esc, f1}));

    // As on the PC, the button pressed last repeats, alone: holding Left
    // while A is tapped stops the moves.
    play.event(buttonEvent(1, Left, true));
    play.pass(600 * ms);
    play.press(A);
    play.pass(1000 * ms);
    play.event(buttonEvent(1, Left, false));
    EXPECT_EQ(play.take(), (Keys{left, left, left, down}));

    // Up and Down hold in the name entry: the letter runs on, each step
    // deleting the one before.
    Rig name(KeyWait::nameEntry);
    name.press(Up, 600 * ms);
    EXPECT_EQ(name.take(), (Keys{chr('A'), backspace, chr('B'), backspace, chr('C')}));
    // A and Start repeat nowhere; the question's and any key's buttons neither.
    name.press(A, 1000 * ms);
    name.press(Start, 1000 * ms);
    EXPECT_EQ(name.take(), (Keys{enter}));
    Rig question(KeyWait::question);
    question.press(A, 1000 * ms);
    Rig any(KeyWait::anyKey);
    any.press(Down, 1000 * ms);
    EXPECT_EQ(question.take(), (Keys{yes}));
    EXPECT_EQ(any.take(), (Keys{enter}));
}

TEST(ControllerMapping, AButtonHeldIntoANewKindOfWaitWaitsToBeLetGo) {
    // A chose START NEW GAME; still held when play begins, it rotates
    // nothing, not even after the repeat delay, until pressed again.
    Rig rig(KeyWait::menu);
    rig.event(buttonEvent(1, A, true));
    rig.pass(100 * ms);
    rig.setWait(KeyWait::play);
    rig.pass(1500 * ms);
    rig.event(buttonEvent(1, A, false));
    rig.press(A);
    EXPECT_EQ(rig.take(), (Keys{enter, down}));

    // A wait that came and went between two looks still counts.
    rig.event(buttonEvent(1, Left, true));
    rig.setWait(KeyWait::menu);
    rig.setWait(KeyWait::play);
    rig.pass(1000 * ms);
    rig.event(buttonEvent(1, Left, false));
    EXPECT_EQ(rig.take(), (Keys{left}));
}

TEST(ControllerMapping, AnyControllerPlaysAndAnUnpluggedOneHoldsNothing) {
    Rig rig(KeyWait::play);
    rig.set.added(2);
    rig.press(Left, 50 * ms, 1);
    rig.press(A, 50 * ms, 2);
    EXPECT_EQ(rig.take(), (Keys{left, down}));
    // The first controller is unplugged while it holds Right: the repeat
    // stops with it; the second goes on.
    rig.event(buttonEvent(1, Right, true));
    rig.pass(100 * ms);
    rig.set.removed(1);
    rig.pass(1000 * ms);
    rig.press(Right, 50 * ms, 1);  // events of a controller no longer there
    rig.press(Right, 50 * ms, 2);
    EXPECT_EQ(rig.take(), (Keys{right, right}));
    // Pressed and let go between two looks: still a key.
    rig.set.event(buttonEvent(2, Bb, true));
    rig.set.event(buttonEvent(2, Bb, false));
    rig.look();
    EXPECT_EQ(rig.take(), (Keys{space}));
}

TEST(ControllerMapping, TheLeftStickIsTheDpadPastHalfItsTravel) {
    Rig rig(KeyWait::menu);
    const auto stick = [&rig](int16_t x, int16_t y) {
        rig.event(axisEvent(1, SDL_CONTROLLER_AXIS_LEFTX, x));
        rig.event(axisEvent(1, SDL_CONTROLLER_AXIS_LEFTY, y));
        rig.pass(50 * ms);
    };
    stick(0, 15000);        // within the dead zone
    stick(0, 0);
    stick(3000, 30000);     // down, a little to the right
    stick(2000, 31000);     // it moves, still down: no new press
    stick(0, 0);
    stick(0, -32768);       // all the way up
    stick(0, 0);
    EXPECT_EQ(rig.take(), (Keys{down, up}));
    // The way it leans most: right in play, though also a little down.
    rig.setWait(KeyWait::play);
    stick(32767, 20000);
    stick(0, 0);
    stick(-20000, 0);
    stick(0, 0);
    EXPECT_EQ(rig.take(), (Keys{right, left}));
    // The right stick and the triggers are no d-pad.
    rig.event(axisEvent(1, SDL_CONTROLLER_AXIS_RIGHTX, -32768));
    rig.event(axisEvent(1, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767));
    rig.pass(50 * ms);
    EXPECT_EQ(rig.take(), Keys{});
}
