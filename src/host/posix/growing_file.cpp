#include "host/growing_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace host {

bool openGrowingEnd(const std::string& target, GrowingFile& grown, std::string& reason) {
    // Without waiting: a pipe put in its place would wait for a reader.
    const int fd = ::open(target.c_str(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        reason = "cannot write " + grown.path + ": " + lastOsFileError();
        return false;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        reason = grown.path + " is no regular file";
        return false;
    }
    ::fcntl(fd, F_SETFL, O_APPEND);
    grown.file.id = fd;
    return true;
}

}  // namespace host
