#pragma once
// The durable key-value store behind the game's local preferences: strings, 32-bit ints and floats
// by key. Every change is appended to a log file as one checksummed record (and synced to disk), so
// a crash or a power cut loses at most the change in flight and never what was stored before. The
// log is rewritten compactly from time to time through a new file that replaces the old one.
// Main thread only.

#include "engine/prefs/PrefsLog.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine
{

struct PreferencesSettings
{
    std::string fileName = "preferences.log";
    // Sync each change to the disk before the call returns. Off only where a test or a benchmark
    // needs speed: the log stays intact when the process dies, but a power cut may lose recent writes.
    bool syncEachWrite = true;
    // The log is rewritten once it is past this size and four times the size of what it holds.
    size_t compactMinBytes = 256 * 1024;
};

enum class PreferencesLoadStatus : uint8_t
{
    NEW,          // no file yet
    LOADED,       // every record read back
    TAIL_DROPPED, // the records after a torn or corrupt one were dropped
    SET_ASIDE,    // the file could not be read; it was renamed and the store starts empty
    UNAVAILABLE,  // the file could not be read nor moved away: the store is empty and read-only
};

struct PreferencesLoadReport
{
    PreferencesLoadStatus status = PreferencesLoadStatus::NEW;
    size_t records = 0;
    size_t droppedBytes = 0;
    std::string setAsidePath; // where an unreadable or corrupt file was kept
    std::string message;      // what happened, empty when all was well
};

class Preferences
{
public:
    // Opens the store in folder_ (created when missing). Never fails hard: problems are logged and
    // described by LoadReport().
    explicit Preferences(std::string folder_, PreferencesSettings settings_ = {});
    ~Preferences();
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    bool HasKey(std::string_view key_) const;
    // A key that holds a value of another type reads as the default.
    std::string GetString(std::string_view key_, std::string_view default_ = {}) const;
    int32_t GetInt(std::string_view key_, int32_t default_ = 0) const;
    float GetFloat(std::string_view key_, float default_ = 0.0f) const;

    // False (logged) when the change could not be made durable; the value is still held for this
    // run and the next Save() tries to write everything again.
    bool SetString(std::string_view key_, std::string_view value_);
    bool SetInt(std::string_view key_, int32_t value_);
    bool SetFloat(std::string_view key_, float value_);
    bool DeleteKey(std::string_view key_);
    bool DeleteAll();

    // Makes every change durable now (syncs, rewrites the log when it has grown or a write failed).
    bool Save();
    // Rewrites the log with only the current values.
    bool Compact();

    const PreferencesLoadReport& LoadReport() const { return _report; }
    const std::string& FilePath() const { return _path; }
    size_t Count() const { return _values.size(); }
    // Bytes of the log file as this store last wrote it.
    size_t FileBytes() const { return _fileBytes; }

private:
    void _Load();
    void _SetAside(const std::string& reason_);
    bool _Put(std::string_view key_, PrefValue value_);
    bool _Append(const std::string& record_);
    bool _OpenForAppend();
    void _CloseFile();
    void _AddLive(std::string_view key_, const PrefValue& value_, int sign_);

    std::string _folder;
    std::string _path;
    PreferencesSettings _settings;
    PreferencesLoadReport _report;
    PrefMap _values;
    int _fd = -1;
    bool _writable = true;
    bool _needsRewrite = false; // the file on disk is behind the values held (a write failed)
    bool _unsynced = false;
    size_t _fileBytes = 0;
    size_t _liveBytes = 0; // what a rewritten log would take
};

} // namespace engine
