// The JavaScript side of each page call, as thin as possible: the
// program's side of the page (PDProgram, program/*.js) holds the state,
// these only reach it.
#include "sys/web/page_calls.h"

#include <emscripten.h>

// Carries the program's calls over to PDProgram, turning C pointers into strings or views of the
// program's memory, and page strings into bytes in the caller's buffers. Most calls return at
// once; the sleep, the saves and the storage lock suspend the program through Asyncify until the
// page calls wakeUp.
EM_JS(double, pd_clock_ms, (), { return PDProgram.clock.now(); });
EM_JS(int, pd_clock_stopped, (), { return PDProgram.clock.hidden ? 1 : 0; });
EM_JS(double, pd_real_ms, (), { return performance.now(); });
EM_JS(void, pd_sleep, (int milliseconds), {
    Asyncify.handleSleep(function(wakeUp) { PDProgram.sleep(milliseconds, wakeUp); });
});
EM_JS(void, pd_learn_keys, (const char* names), { PDProgram.keys.learn(UTF8ToString(names)); });
// A null text is written as an empty string with bit 16 left clear, so the caller can tell no text
// from an empty one. Kind 1 with modifier bits 2 and a text gives 1 + 512 + 65536 = 66049.
EM_JS(int, pd_take_key_event, (char* name, int nameSize, char* text, int textSize), {
    var e = PDProgram.keys.take();
    if (e === null) return -1;
    stringToUTF8(e.code, name, nameSize);
    stringToUTF8(e.text === null ? "" : e.text, text, textSize);
    return e.kind | e.mods << 8 | (e.text === null ? 0 : 1 << 16);
});
EM_JS(double, pd_key_event_ms, (), { return PDProgram.keys.event === null ? performance.now() : PDProgram.keys.event.at; });
// Array.from copies the pairs out of the program's memory, since the caller's array is a local
// that is gone once it returns.
EM_JS(void, pd_keystrokes_made, (const uint8_t* pairs, int count), {
    if (PDProgram.keys.watch) PDProgram.keys.watch(Array.from(HEAPU8.subarray(pairs, pairs + 2 * count)));
});
EM_JS(void, pd_retrace, (const uint8_t* pixels, int first, int count, const uint32_t* colours, int newPeriod), {
    PDProgram.screen.retrace(HEAPU8, pixels, first, count, colours, newPeriod !== 0);
});
EM_JS(void, pd_video_mode, (int graphics), { PDProgram.screen.mode(graphics !== 0); });
EM_JS(void, pd_speaker, (double clockMs, int on, double hertz), { PDProgram.speaker(clockMs, on !== 0, hertz); });
// HEAPU32 counts in four-byte words, hence the shift: address 4096 is index 1024. Both views span
// 80 x 25 = 2000 cells and show the live memory, not a copy.
EM_JS(void, pd_text_screen, (const uint32_t* codePoints, const uint8_t* attributes), {
    PDProgram.textScreen(HEAPU32.subarray(codePoints >> 2, (codePoints >> 2) + 2000), HEAPU8.subarray(attributes, attributes + 2000));
});
EM_JS(void, pd_text_colours, (const uint32_t* rgb), { PDProgram.textColours(HEAPU32.subarray(rgb >> 2, (rgb >> 2) + 16)); });
// The value the page hands to wakeUp becomes this call's result.
EM_JS(int, pd_sync_save, (), {
    return Asyncify.handleSleep(function(wakeUp) { PDProgram.storage.save(wakeUp); });
});
EM_JS(int, pd_lock_storage, (), {
    return Asyncify.handleSleep(function(wakeUp) { PDProgram.storage.lock(wakeUp); });
});
EM_JS(void, pd_unlock_storage, (), { PDProgram.storage.unlock(); });
EM_JS(void, pd_key_wait, (int kind), { PDProgram.keyWait(kind); });
EM_JS(int, pd_pad_buttons, (), { return PDProgram.pad.buttons(); });
EM_JS(int, pd_take_leaving, (), { return PDProgram.leaving.take(); });
EM_JS(void, pd_ended, (int status), { PDProgram.ended(status); });
EM_JS(int, pd_keep_replays, (), {
    return Asyncify.handleSleep(function(wakeUp) { PDProgram.storage.keepReplays(wakeUp); });
});
EM_JS(int, pd_watch_name, (char* name, int nameSize), {
    var watched = PDProgram.watch.name();
    if (!watched) return 0;
    stringToUTF8(watched, name, nameSize);
    return lengthBytesUTF8(watched);
});
// The length returned is that of the whole text, even when the buffer cut it: 20 bytes asked into
// 16 leave 15 and the terminator but return 20, by which watchReplay knows to ignore it.
EM_JS(int, pd_watch_speed, (char* text, int textSize), {
    var speed = PDProgram.watch.speed();
    if (typeof speed !== "string" || speed === "") return 0;
    stringToUTF8(speed, text, textSize);
    return lengthBytesUTF8(speed);
});
EM_JS(int, pd_take_watch_control, (), { return PDProgram.watch.takeControl(); });
EM_JS(void, pd_watch_pace, (int speed, const char* shown, int paused), {
    PDProgram.watch.showPace(speed, UTF8ToString(shown), paused !== 0);
});
EM_JS(void, pd_watch_ended, (int kind, const char* message), { PDProgram.watch.ended(kind, UTF8ToString(message)); });
