// The one way files are saved: a file is replaced whole, so that after any
// failure or interruption the old file or the new one is on disk, never a
// mix or a part.
//
// The new bytes go to a temporary file in the target's own folder (so the
// replacement is one rename within one file system), named "." and the
// target's name, "." and six letters or digits. Once written it is flushed
// to the disk, and only then put in place of the target, whose folder is
// flushed too. The replacement keeps the old file's mode (and its owner
// and group where the system allows); a new file gets the mode the umask
// gives. A symbolic link is written through: the file it leads to is
// replaced and the link stays; but only a link that belongs to whoever runs
// the game or to the owner of the folder it is in (the rule the system
// applies to links in shared folders), never one that someone else planted
// in a folder others may write to. A target that is not a regular file, or
// whose owner may not write it (by its mode, whoever runs the game), is
// never replaced.
#pragma once
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "host/os_file.h"

namespace host {

struct Replacement {
    OsFile file;                // the temporary file, open while it is written
    std::string temporaryPath;  // where the bytes go until they are put in place
    std::string targetPath;     // what they replace: the path, or its links' target
    bool failed = false;        // a write went wrong: it is never put in place
    bool keepWhenNotPlaced = false;  // a failed putReplacementInPlace leaves the
                                     // temporary file (a set's member, completed later)
    std::string reason;         // the first failure, in words
};

// Each false on failure, with the reason in the replacement. After a
// failure the temporary file is gone (a failed write keeps it open until
// finishReplacement or abandonReplacement, which remove it).
bool beginReplacing(const std::string& path, Replacement& replacement);
bool writeToReplacement(Replacement& replacement, const void* bytes, std::size_t count);
// Flushed to the disk and closed; it then waits beside its target.
bool finishReplacement(Replacement& replacement);
bool putReplacementInPlace(Replacement& replacement);
// Gives up a replacement at any stage: its temporary file is removed.
void abandonReplacement(Replacement& replacement);

// All of it in one: path replaced by bytes, or false with the reason.
bool replaceWhole(const std::string& path, std::string_view bytes, std::string& reason);

// Where a replacement of path lands: path itself, or the file its links
// lead to. "", with the reason, when the links cannot or may not be
// followed.
std::string writeTargetOf(const std::string& path, std::string& reason);

// Files that are one record (two files that only make sense together) take
// their places as one. Once all of them are finished, a small note naming
// them is saved beside the first (itself replaced whole); then each is put
// in place, and the note is removed. A cut anywhere before the note is in
// place leaves all the old files, after it all the new ones once
// finishInterruptedReplacements has run.
struct SetMember {
    std::string path;           // as given to beginReplacing
    Replacement* replacement;   // finished, waiting to be put in place
};
// The index of the first member that could not be put in place (then none
// after it is), or members.size() when all are. When the note could not be
// saved, 0 and nothing is put in place. A member after the first that fails
// leaves the note and the rest for finishInterruptedReplacements.
std::size_t putReplacementsInPlaceTogether(std::span<const SetMember> members);

// What replacements of the named files in folder left when they were cut
// short: a set that was being put in place is completed, then every
// temporary file is removed, in folder and where the files' links lead.
// The caller makes sure that no replacement of those files is under way
// (it holds the folder's lock).
void finishInterruptedReplacements(const std::string& folder, std::span<const std::string_view> names);

// A temporary file of a replacement of a file called name.
bool isTemporaryFileOf(std::string_view entry, std::string_view name);
// Removes, from folder, the temporary files that replacements of the
// named files left when they were cut short (a crash, a kill, a power
// cut). Only regular files named as replacements name them; the caller
// makes sure that no replacement of those files is under way. (Part of
// finishInterruptedReplacements, which is what callers want.)
void removeUnfinishedReplacements(const std::string& folder, std::span<const std::string_view> names);

}  // namespace host
