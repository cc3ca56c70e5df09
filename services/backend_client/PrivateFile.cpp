/*
 * Writes, reads and removes small files through POSIX calls, reporting failure through the return
 * value and, for writes and reads, a text in error_. A write goes to a sibling file ending in
 * ".tmp" and is renamed over the target once its bytes are flushed, so until the rename an
 * existing target keeps its old content. A read checks the descriptor it opened rather than the
 * path, so the type, size and mode it judges belong to the very file it then reads.
 */
#include "services/backend_client/PrivateFile.h"

#include "engine/prefs/DataFolder.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace services
{

namespace
{

std::string Reason(const char* what_, const std::string& path_)
{
    // Reads errno, so it must run straight after the failed call: a close or unlink in between
    // could overwrite the cause.
    return std::string(what_) + " " + path_ + ": " + std::strerror(errno);
}

std::string FolderOf(const std::string& path_)
{
    // "a/b" gives "a", "/b" gives "/" and "b" gives ".".
    auto slash = path_.rfind('/');
    return slash == std::string::npos ? std::string(".")
           : slash == 0               ? std::string("/")
                                      : path_.substr(0, slash);
}

} // namespace

bool PrivateFile::Write(const std::string& path_, std::string_view content_, std::string& error_)
{
    std::string folder = FolderOf(path_);
    if (!engine::DataFolder::Ensure(folder, error_))
    {
        return false;
    }
    // A leftover from an interrupted write is removed first, since O_EXCL makes open fail on an
    // existing name. Staying in the target's folder lets rename swap the two in one step.
    std::string temporary = path_ + ".tmp";
    ::unlink(temporary.c_str());
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
    {
        error_ = Reason("cannot create", temporary);
        return false;
    }
    size_t written = 0;
    while (written < content_.size())
    {
        // write may take fewer bytes than asked: with 10 bytes and a first return of 6, the next
        // round writes 4 from offset 6.
        ssize_t n = ::write(fd, content_.data() + written, content_.size() - written);
        if (n < 0 && errno == EINTR)
        {
            continue;
        }
        if (n <= 0)
        {
            error_ = Reason("cannot write", temporary);
            ::close(fd);
            ::unlink(temporary.c_str());
            return false;
        }
        written += static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0)
    {
        error_ = Reason("cannot flush", temporary);
        ::unlink(temporary.c_str());
        return false;
    }
    if (::rename(temporary.c_str(), path_.c_str()) != 0)
    {
        error_ = Reason("cannot replace", path_);
        ::unlink(temporary.c_str());
        return false;
    }
    // The rename itself lasts only once the folder is flushed.
    if (int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0)
    {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

std::optional<std::string> PrivateFile::Read(const std::string& path_, std::string& error_)
{
    // Callers take nullopt with an empty error_ as "no such file", so old text must not survive
    // into that case.
    error_.clear();
    int fd = ::open(path_.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
    {
        if (errno != ENOENT)
        {
            error_ = Reason("cannot open", path_);
        }
        return std::nullopt;
    }
    struct stat info
    {
    };
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
    {
        error_ = "not a regular file: " + path_;
        ::close(fd);
        return std::nullopt;
    }
    if (static_cast<size_t>(info.st_size) > MAX_BYTES)
    {
        error_ = "file too large: " + path_;
        ::close(fd);
        return std::nullopt;
    }
    if ((info.st_mode & 077) != 0)
    {
        ::fchmod(fd, 0600);
    }
    std::string content;
    char chunk[4096];
    while (true)
    {
        ssize_t n = ::read(fd, chunk, sizeof(chunk));
        if (n < 0 && errno == EINTR)
        {
            continue;
        }
        if (n < 0)
        {
            error_ = Reason("cannot read", path_);
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0)
        {
            break;
        }
        content.append(chunk, static_cast<size_t>(n));
        // The file can grow after fstat, so the limit is applied again to the bytes actually
        // received.
        if (content.size() > MAX_BYTES)
        {
            error_ = "file too large: " + path_;
            ::close(fd);
            return std::nullopt;
        }
    }
    ::close(fd);
    return content;
}

bool PrivateFile::Remove(const std::string& path_)
{
    return ::unlink(path_.c_str()) == 0 || errno == ENOENT;
}

} // namespace services
