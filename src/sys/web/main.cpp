// piledrop in the browser: the data files come packed in the page's
// download, the scores and settings live in a folder that the page keeps in
// the browser's lasting storage (loaded before the program starts).
#include <unistd.h>

#include "frontend/main_menu.h"
#include "pc/files.h"
#include "sys/web/page_calls.h"
#include "sys/web/page_start.h"

namespace {
constexpr const char* dataFolder = "/data";
constexpr const char* saveFolder = "/save";

// A save reaches lasting storage before it counts as done.
bool keepSave(const char*) { return pd_sync_save() == 0; }
}  // namespace

int main() {
    startPage();
    files.dataDirs = {dataFolder};
    files.dataFiles = {"PTITLE.PCX", "QOL20M.PCX", "FONTS16.PCX", "PILEDROP.FNT"};
    files.afterSave = keepSave;
    files.lockStorage = [] { return pd_lock_storage() == 0; };
    files.unlockStorage = pd_unlock_storage;
    // Without the save folder the files land in memory only, and the first
    // save reports its failure as the game does.
    if (::chdir(saveFolder) != 0) files.afterSave = [](const char*) { return false; };
    programMain();
}
