// The safe writer's steps put together, the same on every system: a whole
// file at once, files replaced as one set, and what interrupted
// replacements left behind.
#include "host/safe_writer.h"

#include <algorithm>
#include <vector>

#include "host/file_reading.h"
#include "host/paths.h"

namespace host {

namespace {

// A set's note: beside the set's first file, "." its name ".set"; its first
// line says what it is, then one line per member: the member's path as
// given, a tab, and the name of its temporary file (in the folder of the
// member's target).
constexpr std::string_view noteHeading = "files replaced together";
constexpr std::string_view noteTail = ".set";
constexpr std::size_t largestNote = 16 * 1024;

// The note's name beside a file called name. Built by appending: GCC 12
// takes "." + std::string(...) for an overlapping copy and warns.
std::string noteNameOf(std::string_view name) {
    std::string note(1, '.');
    note += name;
    note += noteTail;
    return note;
}

std::string noteOf(const std::string& firstPath) { return folderOf(firstPath) + noteNameOf(nameOf(firstPath)); }

// A name, in folder ("" or "." for the current one).
std::string pathIn(const std::string& folder, std::string_view name) {
    if (folder.empty() || folder == ".") return std::string(name);
    const char last = folder.back();
    return folder + (last == '/' || last == '\\' ? "" : "/") + std::string(name);
}

struct NoteLine {
    std::string path;
    std::string temporaryName;
};

// The note's members, or none when the text is no note of ours or names a
// file that is not one of paths, or a temporary file that is not its
// target's.
std::vector<NoteLine> membersOf(std::string_view text, std::span<const std::string> paths) {
    std::vector<NoteLine> members;
    std::size_t at = 0;
    bool heading = true;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos) return {};  // cut short: not written by us
        const std::string_view line = text.substr(at, end - at);
        at = end + 1;
        if (heading) {
            if (line != noteHeading) return {};
            heading = false;
            continue;
        }
        const std::size_t tab = line.find('\t');
        if (tab == std::string_view::npos) return {};
        NoteLine member{std::string(line.substr(0, tab)), std::string(line.substr(tab + 1))};
        if (std::find(paths.begin(), paths.end(), member.path) == paths.end()) return {};
        if (member.temporaryName.find_first_of("/\\") != std::string::npos) return {};
        members.push_back(std::move(member));
    }
    return members;
}

// The rest of a set whose note is still there: each member whose temporary
// file is still there is put in place (the others were), then the note goes.
void completeSet(const std::string& note, std::span<const std::string> paths) {
    const WholeFile text = readWholeFile(note, largestNote);
    if (text.status != WholeFile::Status::read) return;  // none, or none of ours
    for (const NoteLine& member : membersOf(text.bytes, paths)) {
        std::string reason;
        Replacement r;
        r.targetPath = writeTargetOf(member.path, reason);
        if (r.targetPath.empty() || !isTemporaryFileOf(member.temporaryName, nameOf(r.targetPath))) continue;
        r.temporaryPath = folderOf(r.targetPath) + member.temporaryName;
        if (isRegularFile(r.temporaryPath)) putReplacementInPlace(r);
    }
    removeFile(note);
}

}  // namespace

bool replaceWhole(const std::string& path, std::string_view bytes, std::string& reason) {
    Replacement r;
    const bool ok = beginReplacing(path, r) && writeToReplacement(r, bytes.data(), bytes.size()) &&
                    finishReplacement(r) && putReplacementInPlace(r);
    if (!ok) {
        reason = r.reason;
        abandonReplacement(r);
    }
    return ok;
}

std::size_t putReplacementsInPlaceTogether(std::span<const SetMember> members) {
    if (members.empty()) return 0;
    if (members.size() == 1) return putReplacementInPlace(*members[0].replacement) ? 1 : 0;
    std::string text(noteHeading);
    text += '\n';
    for (const SetMember& m : members) {
        if (m.path.find_first_of("\t\n") != std::string::npos) return 0;  // could not be noted
        text += m.path + "\t" + nameOf(m.replacement->temporaryPath) + "\n";
    }
    const std::string note = noteOf(members[0].path);
    std::string reason;
    if (!replaceWhole(note, text, reason)) {
        members[0].replacement->reason = reason;
        members[0].replacement->failed = true;
        return 0;
    }
    for (std::size_t i = 0; i < members.size(); ++i) {
        Replacement& r = *members[i].replacement;
        r.keepWhenNotPlaced = true;
        if (putReplacementInPlace(r)) continue;
        if (i == 0) {
            removeFile(note);  // nothing was replaced: the set stays as it was
            return 0;
        }
        // Some are in place: the rest are left, with the note, for
        // finishInterruptedReplacements to put in place.
        for (std::size_t j = i; j < members.size(); ++j) members[j].replacement->temporaryPath.clear();
        return i;
    }
    removeFile(note);
    return members.size();
}

void finishInterruptedReplacements(const std::string& folder, std::span<const std::string_view> names) {
    std::vector<std::string> paths;
    std::vector<std::string> leftNames;  // the files' and their notes' names
    for (const std::string_view name : names) {
        paths.push_back(pathIn(folder, name));
        leftNames.push_back(std::string(name));
        leftNames.push_back(noteNameOf(name));
    }
    for (const std::string& path : paths) completeSet(noteOf(path), paths);
    const std::vector<std::string_view> all(leftNames.begin(), leftNames.end());
    removeUnfinishedReplacements(folder, all);
    // A file behind a link has its temporary files beside its target.
    for (const std::string& path : paths) {
        std::string reason;
        const std::string target = writeTargetOf(path, reason);
        if (target.empty() || (folderOf(target) == folderOf(path) && nameOf(target) == nameOf(path))) continue;
        const std::string targetName = nameOf(target);
        const std::string_view targetNames[] = {targetName};
        removeUnfinishedReplacements(folderOf(target), targetNames);
    }
}

}  // namespace host
