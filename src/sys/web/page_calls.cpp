// The JavaScript side of each page call, as thin as possible: the page
// script (page.js) holds the state, these only reach it.
#include "sys/web/page_calls.h"

#include <emscripten.h>

EM_JS(double, pd_clock_ms, (), { return PD.clock.now(); });
EM_JS(int, pd_clock_stopped, (), { return PD.clock.hidden ? 1 : 0; });
EM_JS(double, pd_real_ms, (), { return performance.now(); });
EM_JS(void, pd_sleep, (int milliseconds), {
    Asyncify.handleSleep(function(wakeUp) { PD.sleep(milliseconds, wakeUp); });
});
EM_JS(int, pd_take_key, (), { return PD.keys.take(); });
EM_JS(double, pd_keys_due_ms, (), { return PD.keys.dueInMs(); });
EM_JS(void, pd_retrace, (const uint8_t* rgba, int newPeriod), { PD.screen.retrace(HEAPU8, rgba, newPeriod !== 0); });
EM_JS(void, pd_video_mode, (int graphics), { PD.screen.mode(graphics !== 0); });
EM_JS(void, pd_speaker, (double clockMs, int on, int divisor), { PD.sound.change(clockMs, on !== 0, divisor); });
EM_JS(void, pd_console_write, (const char* text, int length, int foreground, int background), {
    PD.console.write(HEAPU8.subarray(text, text + length), foreground, background);
});
EM_JS(void, pd_console_clear, (int background), { PD.console.clear(background); });
EM_JS(int, pd_sync_save, (), {
    return Asyncify.handleSleep(function(wakeUp) { PD.storage.save(wakeUp); });
});
EM_JS(int, pd_lock_storage, (), {
    return Asyncify.handleSleep(function(wakeUp) { PD.storage.lock(wakeUp); });
});
EM_JS(void, pd_unlock_storage, (), { PD.storage.unlock(); });
EM_JS(void, pd_key_wait, (int kind), { PD.setKeyWait(kind); });
EM_JS(int, pd_pad_buttons, (), { return PD.pad.buttons(); });
EM_JS(double, pd_pad_due_ms, (), { return PD.pad.dueInMs(); });
EM_JS(int, pd_take_leaving, (), { return PD.leaving.take(); });
EM_JS(void, pd_ended, (int status), { PD.ended(status); });
