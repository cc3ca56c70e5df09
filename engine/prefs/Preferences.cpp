/*
 * Answers reads from a map in memory and mirrors changes to an append-only log. The constructor
 * replays the log into _values and repairs or sets aside a bad file. A change updates _values
 * first and goes to _Append() second, so that a rewrite, which copies _values, includes it.
 * _fileBytes and _liveBytes decide when the log is worth rewriting; _needsRewrite routes the next
 * change or Save() through Compact(), and a cleared _writable stops writing for the rest of the
 * run.
 */
#include "engine/prefs/Preferences.h"

#include "engine/core/Log.h"
#include "engine/prefs/DataFolder.h"
#include "engine/time/UtcClock.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine
{
namespace
{

std::string ErrnoText()
{
    return std::strerror(errno);
}

// write() may take fewer bytes than asked: of 100 it may take 60, and the loop goes on with the
// other 40. On false, part of the data may already be in the file, so the caller has to undo it:
// _Append() truncates, Compact() deletes its temporary file.
bool WriteAll(int fd_, const char* data_, size_t size_)
{
    while (size_ > 0)
    {
        const ssize_t written = write(fd_, data_, size_);
        if (written < 0)
        {
            if (errno == EINTR)
                continue;
            return false;
        }
        data_ += written;
        size_ -= static_cast<size_t>(written);
    }
    return true;
}

// Syncing a file does not cover its name, which belongs to the folder; a new or renamed file needs
// this as well to survive a power cut.
bool SyncFolder(const std::string& folder_)
{
    const int fd = open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = fsync(fd) == 0;
    close(fd);
    return ok;
}

// A name next to the file that nothing uses yet, e.g. "preferences.log.unreadable-20260101T120000Z".
std::string AsidePath(const std::string& path_, std::string_view why_)
{
    char stamp[32];
    const std::time_t now = std::chrono::system_clock::to_time_t(UtcClock::Current().Now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    std::string candidate = fmt::format("{}.{}-{}", path_, why_, stamp);
    // The stamp counts whole seconds, so a second file set aside within the same second gets "-2";
    // rename() would otherwise replace the earlier one.
    for (int n = 2; access(candidate.c_str(), F_OK) == 0; ++n)
        candidate = fmt::format("{}.{}-{}-{}", path_, why_, stamp, n);
    return candidate;
}

// Floats are compared by their bits: a stored NaN equals itself and is not logged again, while
// going from 0.0 to -0.0 counts as a change, which == would miss.
bool SameValue(const PrefValue& a_, const PrefValue& b_)
{
    if (a_.index() != b_.index())
        return false;
    if (const auto* number = std::get_if<float>(&a_))
        return std::memcmp(number, &std::get<float>(b_), sizeof(float)) == 0;
    return a_ == b_;
}

} // namespace

Preferences::Preferences(std::string folder_, PreferencesSettings settings_)
    : _folder(std::move(folder_)), _settings(std::move(settings_))
{
    _path = _folder + "/" + _settings.fileName;
    _Load();
}

Preferences::~Preferences()
{
    if (_fd >= 0 && _unsynced)
        fdatasync(_fd);
    _CloseFile();
}

void Preferences::_Load()
{
    std::string error;
    if (!DataFolder::Ensure(_folder, error))
    {
        // Setters still change _values after this but return false, since _Append() gives up at
        // once.
        _writable = false;
        _report.status = PreferencesLoadStatus::UNAVAILABLE;
        _report.message = fmt::format("Preferences: no data folder ({}); nothing will be kept", error);
        Log::Emit(LogLevel::ERROR, _report.message);
        return;
    }
    const int fd = open(_path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
    {
        // A missing file is a first run and keeps the status NEW. After another error the file is
        // renamed, which needs rights on the folder rather than on the file, so it can work where
        // open() failed.
        if (errno != ENOENT)
            _SetAside(fmt::format("cannot open it: {}", ErrnoText()));
        return;
    }
    std::string content;
    struct stat info
    {
    };
    bool readOk = fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    std::string readProblem = readOk ? "" : "it is not a regular file";
    if (readOk)
    {
        content.resize(static_cast<size_t>(info.st_size));
        size_t got = 0;
        while (got < content.size())
        {
            const ssize_t n = read(fd, content.data() + got, content.size() - got);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
            {
                readOk = n == 0; // the file shrank: keep what was read
                readProblem = fmt::format("read failed: {}", ErrnoText());
                break;
            }
            got += static_cast<size_t>(n);
        }
        // If the file shrank, the zero bytes left by resize() must go, or Parse() would take them
        // for a bad record.
        content.resize(got);
    }
    close(fd);
    if (!readOk)
    {
        _SetAside(readProblem);
        return;
    }

    const PrefsParseResult parsed = PrefsLog::Parse(content, _values);
    _report.records = parsed.records;
    _report.droppedBytes = content.size() - parsed.goodBytes;
    for (const auto& [key, value] : _values)
        _AddLive(key, value, 1);
    _fileBytes = parsed.goodBytes;
    switch (parsed.end)
    {
    case PrefsParseEnd::CLEAN:
        // A file of zero bytes parses as CLEAN and counts as new; _OpenForAppend() writes the
        // header when it finds the size 0.
        _report.status = content.empty() ? PreferencesLoadStatus::NEW : PreferencesLoadStatus::LOADED;
        return;
    case PrefsParseEnd::BAD_HEADER:
        _SetAside(parsed.problem);
        return;
    case PrefsParseEnd::TORN:
        // The write in flight when the program stopped: cut it off so new records follow good ones.
        _report.status = PreferencesLoadStatus::TAIL_DROPPED;
        _report.message = fmt::format("Preferences: {} ended in an unfinished write ({}); dropped {} bytes",
                                      _path, parsed.problem, _report.droppedBytes);
        // New records go to the end of the file, so if the torn bytes stay there, the next change
        // must replace the file instead. goodBytes is 0 when the header itself was torn, which
        // leaves an empty file.
        if (truncate(_path.c_str(), static_cast<off_t>(parsed.goodBytes)) != 0)
            _needsRewrite = true;
        Log::Emit(LogLevel::WARNING, _report.message);
        return;
    case PrefsParseEnd::CORRUPT:
    {
        // Damage, not a crash: keep the whole file aside and go on with the records before it.
        _report.status = PreferencesLoadStatus::TAIL_DROPPED;
        const std::string aside = AsidePath(_path, "corrupt");
        // The rename has to come before Compact(), which replaces whatever stands at _path. If it
        // fails, clearing _writable keeps the damaged original untouched.
        if (rename(_path.c_str(), aside.c_str()) != 0)
        {
            _report.status = PreferencesLoadStatus::UNAVAILABLE;
            _writable = false;
            _report.message = fmt::format("Preferences: {} is damaged ({}) and cannot be moved aside ({}); "
                                          "read-only this run",
                                          _path, parsed.problem, ErrnoText());
            Log::Emit(LogLevel::ERROR, _report.message);
            return;
        }
        _report.setAsidePath = aside;
        _report.message = fmt::format("Preferences: {} is damaged ({}); kept {} records, dropped {} bytes, "
                                      "the original is kept as {}",
                                      _path, parsed.problem, parsed.records, _report.droppedBytes, aside);
        Log::Emit(LogLevel::ERROR, _report.message);
        _fileBytes = 0;
        // _values holds the records before the damage, and Compact() writes them to a fresh file.
        // If that fails, the next change or Save() tries again.
        _needsRewrite = !Compact();
        return;
    }
    }
}

void Preferences::_SetAside(const std::string& reason_)
{
    _values.clear();
    _liveBytes = 0;
    _fileBytes = 0;
    const std::string aside = AsidePath(_path, "unreadable");
    if (rename(_path.c_str(), aside.c_str()) != 0)
    {
        _writable = false;
        _report.status = PreferencesLoadStatus::UNAVAILABLE;
        _report.message =
            fmt::format("Preferences: {} cannot be read ({}) nor moved aside ({}); starting empty "
                        "and read-only this run so that nothing is overwritten",
                        _path, reason_, ErrnoText());
    }
    else
    {
        _report.status = PreferencesLoadStatus::SET_ASIDE;
        _report.setAsidePath = aside;
        _report.message = fmt::format("Preferences: {} cannot be read ({}); kept as {}, starting empty",
                                      _path, reason_, aside);
    }
    Log::Emit(LogLevel::ERROR, _report.message);
}

bool Preferences::HasKey(std::string_view key_) const
{
    return _values.find(key_) != _values.end();
}

std::string Preferences::GetString(std::string_view key_, std::string_view default_) const
{
    const auto found = _values.find(key_);
    const auto* text = found != _values.end() ? std::get_if<std::string>(&found->second) : nullptr;
    return text != nullptr ? *text : std::string(default_);
}

int32_t Preferences::GetInt(std::string_view key_, int32_t default_) const
{
    const auto found = _values.find(key_);
    const auto* integer = found != _values.end() ? std::get_if<int32_t>(&found->second) : nullptr;
    return integer != nullptr ? *integer : default_;
}

float Preferences::GetFloat(std::string_view key_, float default_) const
{
    const auto found = _values.find(key_);
    const auto* number = found != _values.end() ? std::get_if<float>(&found->second) : nullptr;
    return number != nullptr ? *number : default_;
}

bool Preferences::SetString(std::string_view key_, std::string_view value_)
{
    // Refused before _values changes, so the key keeps its former value. An oversized record could
    // exceed the length Parse() accepts and read back as corrupt, losing the records behind it
    // too.
    if (value_.size() > PrefsLog::MAX_VALUE_BYTES)
    {
        Log::Error("Preferences: value of {} too long ({} bytes)", key_, value_.size());
        return false;
    }
    return _Put(key_, PrefValue{std::string(value_)});
}

bool Preferences::SetInt(std::string_view key_, int32_t value_)
{
    return _Put(key_, PrefValue{value_});
}

bool Preferences::SetFloat(std::string_view key_, float value_)
{
    return _Put(key_, PrefValue{value_});
}

bool Preferences::_Put(std::string_view key_, PrefValue value_)
{
    if (key_.size() > PrefsLog::MAX_KEY_BYTES)
    {
        Log::Error("Preferences: key too long ({} bytes)", key_.size());
        return false;
    }
    auto found = _values.find(key_);
    // An unchanged value costs no record, but the result is still false while a rewrite is
    // pending.
    if (found != _values.end() && SameValue(found->second, value_))
        return _writable && !_needsRewrite;
    std::string record;
    PrefsLog::EncodeSet(record, key_, value_);
    if (found != _values.end())
    {
        // The old size is taken off while the old value is still there. Replacing "hello" with
        // "hi" under the key "abc" takes off 21 bytes and adds 18.
        _AddLive(key_, found->second, -1);
        found->second = std::move(value_);
    }
    else
    {
        found = _values.emplace(std::string(key_), std::move(value_)).first;
    }
    _AddLive(key_, found->second, 1);
    return _Append(record);
}

bool Preferences::DeleteKey(std::string_view key_)
{
    const auto found = _values.find(key_);
    if (found == _values.end())
        return _writable && !_needsRewrite;
    _AddLive(key_, found->second, -1);
    _values.erase(found);
    std::string record;
    PrefsLog::EncodeDelete(record, key_);
    return _Append(record);
}

// A single record of 9 bytes does the work of one delete record per key; on replay it clears what
// earlier records set.
bool Preferences::DeleteAll()
{
    _values.clear();
    _liveBytes = 0;
    std::string record;
    PrefsLog::EncodeDeleteAll(record);
    return _Append(record);
}

// _liveBytes is unsigned: a subtraction has to match an earlier addition of the same key and
// value, or it wraps to a huge number.
void Preferences::_AddLive(std::string_view key_, const PrefValue& value_, int sign_)
{
    const size_t bytes = PrefsLog::SetRecordBytes(key_, value_);
    _liveBytes = sign_ > 0 ? _liveBytes + bytes : _liveBytes - bytes;
}

bool Preferences::_OpenForAppend()
{
    if (_fd >= 0)
        return true;
    _fd = open(_path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (_fd < 0)
    {
        Log::Error("Preferences: cannot open {} for writing: {}", _path, ErrnoText());
        return false;
    }
    struct stat info
    {
    };
    if (fstat(_fd, &info) != 0)
    {
        _CloseFile();
        return false;
    }
    // _Append() cuts a failed record off at this offset, so it has to be the real size on disk.
    _fileBytes = static_cast<size_t>(info.st_size);
    if (_fileBytes == 0)
    {
        // A new file: its header and its name in the folder must be on disk before any record.
        if (!WriteAll(_fd, PrefsLog::MAGIC.data(), PrefsLog::MAGIC.size()) || fsync(_fd) != 0 ||
            !SyncFolder(_folder))
        {
            Log::Error("Preferences: cannot start {}: {}", _path, ErrnoText());
            _CloseFile();
            _needsRewrite = true;
            return false;
        }
        _fileBytes = PrefsLog::MAGIC.size();
    }
    return true;
}

void Preferences::_CloseFile()
{
    if (_fd >= 0)
        close(_fd);
    _fd = -1;
}

bool Preferences::_Append(const std::string& record_)
{
    if (!_writable)
        return false;
    // Callers have already updated _values, so record_ can be ignored here: Compact() writes the
    // whole map, this change included.
    if (_needsRewrite)
        return Compact();
    if (!_OpenForAppend())
        return false;
    if (!WriteAll(_fd, record_.data(), record_.size()))
    {
        Log::Error("Preferences: write to {} failed: {}", _path, ErrnoText());
        // Cut a partly written record off, or later records would sit behind garbage.
        if (ftruncate(_fd, static_cast<off_t>(_fileBytes)) != 0)
            _needsRewrite = true;
        _CloseFile();
        _needsRewrite = true;
        return false;
    }
    _fileBytes += record_.size();
    if (_settings.syncEachWrite)
    {
        if (fdatasync(_fd) != 0)
        {
            Log::Error("Preferences: sync of {} failed: {}", _path, ErrnoText());
            // After a failed sync it is unknown which bytes reached the disk, so the file is
            // written anew rather than synced again.
            _needsRewrite = true;
            return false;
        }
    }
    else
    {
        _unsynced = true;
    }
    // With the default minimum of 262,144 bytes and 50,000 live bytes, four times 50,008 is
    // 200,032, so the minimum decides; with 100,000 live bytes the log may grow to 400,032 first.
    if (_fileBytes > _settings.compactMinBytes && _fileBytes > 4 * (_liveBytes + PrefsLog::MAGIC.size()))
        Compact(); // a failed rewrite leaves the log as it is: still correct
    return true;
}

// Builds the new log beside the old one and swaps it in with rename(), which replaces the name in
// one step: a crash leaves the old log or the new one, not a mixture. The data is synced before
// the rename, or the name could point to content that was not yet on disk.
bool Preferences::Compact()
{
    if (!_writable)
        return false;
    std::string content(PrefsLog::MAGIC);
    content.reserve(_liveBytes + PrefsLog::MAGIC.size());
    for (const auto& [key, value] : _values)
        PrefsLog::EncodeSet(content, key, value);

    const std::string temporary = _path + ".tmp";
    const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    bool ok = fd >= 0;
    ok = ok && WriteAll(fd, content.data(), content.size());
    ok = ok && fsync(fd) == 0;
    // close() stands first so that it runs even when an earlier step failed.
    if (fd >= 0)
        ok = close(fd) == 0 && ok;
    ok = ok && rename(temporary.c_str(), _path.c_str()) == 0;
    if (!ok)
    {
        Log::Error("Preferences: rewriting {} failed: {}", _path, ErrnoText());
        unlink(temporary.c_str());
        _needsRewrite = true;
        return false;
    }
    // The rename must reach the disk too, or a power cut could bring the old file back.
    SyncFolder(_folder);
    // The open descriptor still refers to the replaced file; records appended through it would
    // vanish with that file.
    _CloseFile();
    _needsRewrite = false;
    _unsynced = false;
    return _OpenForAppend();
}

bool Preferences::Save()
{
    if (!_writable)
        return false;
    // Rewrites sooner than _Append() does: with 100,000 live bytes a log of 300,000 is rewritten
    // here, while _Append() lets it grow to 400,032.
    if (_needsRewrite || (_fileBytes > _settings.compactMinBytes && _fileBytes > 2 * _liveBytes))
        return Compact();
    if (_unsynced && _fd >= 0)
    {
        if (fdatasync(_fd) != 0)
        {
            Log::Error("Preferences: sync of {} failed: {}", _path, ErrnoText());
            _needsRewrite = true;
            return false;
        }
        _unsynced = false;
    }
    return true;
}

} // namespace engine
