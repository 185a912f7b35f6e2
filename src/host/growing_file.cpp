/*
 * Starts a file through the safe writer, then keeps it open and appends to it. Growing and
 * flushing first check that the file is open, and failures become a message naming the path as
 * given.
 */
#include "host/growing_file.h"

#include "host/safe_writer.h"

namespace host {

namespace {

bool held(const GrowingFile& grown, std::string& reason) {
    if (grown.file.isOpen()) return true;
    reason = "cannot write " + grown.path;
    return false;
}

// Returns false in every case, so callers can chain it after || to fill in the reason only when a
// system call fails.
bool failed(const GrowingFile& grown, std::string& reason) {
    reason = "cannot write " + grown.path + ": " + lastOsFileError();
    return false;
}

bool writeAtGrowingEnd(GrowingFile& grown, std::string_view bytes, std::string& reason) {
    return writeTo(grown.file, bytes.data(), bytes.size()) || failed(grown, reason);
}

bool flushGrownToDisk(GrowingFile& grown, std::string& reason) {
    return flushOsFileToDisk(grown.file) || failed(grown, reason);
}

}  // namespace

bool startGrowingFile(const std::string& path, std::string_view start, GrowingFile& grown, std::string& reason) {
    std::string ignored;
    // A file still held from before is let go first, or its handle would be lost; trouble closing
    // it does not stop the new start.
    closeGrowingFile(grown, ignored);
    grown.path = path;
    // Where the safe writer puts the file, which is then opened itself:
    // a link put in its place meanwhile is not followed.
    const std::string target = writeTargetOf(path, reason);
    if (target.empty() || !replaceWhole(path, start, reason)) return false;
    return openGrowingEnd(target, grown, reason);
}

bool growFile(GrowingFile& grown, std::string_view bytes, std::string& reason) {
    return held(grown, reason) && writeAtGrowingEnd(grown, bytes, reason);
}

bool flushGrowingFile(GrowingFile& grown, std::string& reason) {
    return held(grown, reason) && flushGrownToDisk(grown, reason);
}

bool closeGrowingFile(GrowingFile& grown, std::string& reason) {
    if (!grown.file.isOpen()) return true;
    const bool flushed = flushGrownToDisk(grown, reason);
    // The close comes first in the test so that it happens even after a failed flush, whose reason
    // is then kept.
    if (!closeOsFile(grown.file) && flushed) {
        reason = "cannot write " + grown.path;
        return false;
    }
    return flushed;
}

}  // namespace host
