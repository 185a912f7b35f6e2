// A growing file on Windows: opened for writing at its end, shared with
// readers (a player may copy it meanwhile) and with a rename or removal.
#include "host/growing_file.h"

#include <windows.h>

#include "host/windows/wide_text.h"

namespace host {

bool openGrowingEnd(const std::string& target, GrowingFile& grown, std::string& reason) {
    // The link itself, never where it leads (the caller followed the
    // links there were): the file is then no regular file.
    const HANDLE handle = CreateFileW(wideOf(target).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        reason = "cannot write " + grown.path + ": " + lastOsFileError();
        return false;
    }
    FILE_ATTRIBUTE_TAG_INFO tag{};
    const bool plain = GetFileType(handle) == FILE_TYPE_DISK &&
                       GetFileInformationByHandleEx(handle, FileAttributeTagInfo, &tag, sizeof tag) &&
                       (tag.FileAttributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY)) == 0;
    LARGE_INTEGER none{};
    if (!plain || !SetFilePointerEx(handle, none, nullptr, FILE_END)) {
        CloseHandle(handle);
        reason = grown.path + " is no regular file";
        return false;
    }
    grown.file.id = reinterpret_cast<std::intptr_t>(handle);
    return true;
}

}  // namespace host
