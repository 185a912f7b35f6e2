// Paths, folders and files of the file system by name, in the system's
// own spelling.
#pragma once
#include <string>

namespace host {

// The current folder as an absolute path ("." if the system cannot say).
std::string currentFolder();
// The same folder without links, "." or ".." (path itself when that fails).
std::string resolvedPath(const std::string& path);
bool isAbsolutePath(const std::string& path);
// The folder part of path, with its separator ("" for a plain name).
std::string folderOf(const std::string& path);
// The last part of path.
std::string nameOf(const std::string& path);
bool isFolder(const std::string& path);
// A plain file itself: no link, folder, pipe or device.
bool isRegularFile(const std::string& path);
// Makes every missing folder of path, for the player only. False, with the
// reason in words, when one cannot be made or path is no folder.
bool makeFolders(const std::string& path, std::string& reason);
// Removes the file (a link itself, not what it leads to); false when it
// could not be removed or was not there.
bool removeFile(const std::string& path);

}  // namespace host
