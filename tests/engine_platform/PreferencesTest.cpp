/*
 * Checks that the preferences store gives back what was written, across reopening, damage to its
 * file and failing writes. To test what lasts, a test writes through one Preferences in an inner
 * scope, lets it close and opens another on the same folder, so the values have to come from the
 * file and not from memory. LoadReport() then tells how the load went. The fixture gathers log
 * messages in _log, so tests can demand that damage is reported and that a good load stays silent.
 */
#include "engine/prefs/Preferences.h"

#include "TempFolder.h"
#include "engine/core/Log.h"

#include <cmath>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <limits>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

using engine::Preferences;
using engine::PreferencesLoadStatus;
using engine::PreferencesSettings;

class PreferencesTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_FALSE(_folder.Path().empty());
        // The store reports damage through the platform log; keep it for the assertions.
        engine::Log::SetSink([this](engine::LogLevel, const std::string& m_) { _log += m_ + "\n"; });
    }
    // The sink captures this, so it has to go before the fixture does; a later message would write
    // into a destroyed _log.
    void TearDown() override { engine::Log::SetSink(nullptr); }

    // Has to match the name the store gives its file, since several tests damage or replace that
    // file directly.
    std::string PrefsFile() const { return _folder.File("preferences.log"); }

    testutil::TempFolder _folder;
    std::string _log;
};

// Compares the stored bits because == is too lenient here: -0.0f == 0.0f is true, although the
// sign bit differs and would be lost unnoticed.
bool SameBits(float a_, float b_)
{
    return std::memcmp(&a_, &b_, sizeof(float)) == 0;
}

TEST_F(PreferencesTest, EveryTypeReadsBackAfterReopening)
{
    // The length is passed because the text holds a zero byte, at which a plain C string would end
    // after one character. The last byte, ff, is not valid UTF-8, so the value must be stored as
    // raw bytes.
    const std::string binary("a\0b\xff", 4);
    {
        Preferences prefs(_folder.Path());
        EXPECT_EQ(prefs.LoadReport().status, PreferencesLoadStatus::NEW);
        EXPECT_TRUE(prefs.SetString("LANGUAGE_ISO", "ko"));
        EXPECT_TRUE(prefs.SetString("nickname", "등대지기 灯台"));
        EXPECT_TRUE(prefs.SetString("empty", ""));
        EXPECT_TRUE(prefs.SetString("binary", binary));
        EXPECT_TRUE(prefs.SetString("", "empty key"));
        EXPECT_TRUE(prefs.SetInt("SOUND", 1));
        EXPECT_TRUE(prefs.SetInt("min", std::numeric_limits<int32_t>::min()));
        EXPECT_TRUE(prefs.SetInt("max", std::numeric_limits<int32_t>::max()));
        EXPECT_TRUE(prefs.SetFloat("GAME_TIME_SCALE", 1.5f));
        EXPECT_TRUE(prefs.SetFloat("negativeZero", -0.0f));
        EXPECT_TRUE(prefs.SetFloat("tiny", std::numeric_limits<float>::denorm_min()));
    }
    Preferences prefs(_folder.Path());
    EXPECT_EQ(prefs.LoadReport().status, PreferencesLoadStatus::LOADED);
    // Five strings, three ints and three floats; the empty key counts like the others.
    EXPECT_EQ(prefs.Count(), 11u);
    EXPECT_EQ(prefs.GetString("LANGUAGE_ISO"), "ko");
    EXPECT_EQ(prefs.GetString("nickname"), "등대지기 灯台");
    EXPECT_TRUE(prefs.HasKey("empty"));
    // A stored empty string is a value and wins over the default.
    EXPECT_EQ(prefs.GetString("empty", "default"), "");
    EXPECT_EQ(prefs.GetString("binary"), binary);
    EXPECT_EQ(prefs.GetString(""), "empty key");
    EXPECT_EQ(prefs.GetInt("SOUND"), 1);
    EXPECT_EQ(prefs.GetInt("min"), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(prefs.GetInt("max"), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(prefs.GetFloat("GAME_TIME_SCALE"), 1.5f);
    // The default of 1.0f differs from the stored value, so a lost key cannot pass as a zero.
    EXPECT_TRUE(SameBits(prefs.GetFloat("negativeZero", 1.0f), -0.0f));
    EXPECT_TRUE(SameBits(prefs.GetFloat("tiny"), std::numeric_limits<float>::denorm_min()));
    EXPECT_TRUE(_log.empty()) << _log;
}

TEST_F(PreferencesTest, AbsentKeysAndOtherTypesReadAsTheDefault)
{
    Preferences prefs(_folder.Path());
    prefs.SetString("text", "12");
    prefs.SetInt("number", 12);
    EXPECT_FALSE(prefs.HasKey("missing"));
    EXPECT_EQ(prefs.GetString("missing", "fallback"), "fallback");
    // Values are not converted between types: the text "12" does not read as the number 12, and
    // the int 12 below does not read as 12.0f or as text.
    EXPECT_EQ(prefs.GetInt("text", -99999), -99999);
    EXPECT_EQ(prefs.GetFloat("number", 2.5f), 2.5f);
    EXPECT_EQ(prefs.GetString("number", "none"), "none");
}

TEST_F(PreferencesTest, OverwritesAndDeletesSurviveReopening)
{
    {
        Preferences prefs(_folder.Path());
        prefs.SetInt("a", 1);
        prefs.SetInt("a", 2);
        prefs.SetString("b", "first");
        prefs.SetFloat("b", 3.0f); // a new type replaces the old value
        prefs.SetInt("c", 3);
        EXPECT_TRUE(prefs.DeleteKey("c"));
        // Deleting a key that does not exist counts as success, since the key is absent afterwards
        // either way.
        EXPECT_TRUE(prefs.DeleteKey("never there"));
        prefs.SetInt("d", 4);
        // Setting the value a key already holds writes nothing.
        const size_t bytes = prefs.FileBytes();
        // The call still returns true: the value is held, even though the file did not grow.
        EXPECT_TRUE(prefs.SetInt("d", 4));
        EXPECT_EQ(prefs.FileBytes(), bytes);
    }
    {
        Preferences prefs(_folder.Path());
        EXPECT_EQ(prefs.GetInt("a"), 2);
        EXPECT_EQ(prefs.GetFloat("b"), 3.0f);
        EXPECT_FALSE(prefs.HasKey("c"));
        EXPECT_EQ(prefs.GetInt("d"), 4);
        EXPECT_TRUE(prefs.DeleteAll());
        EXPECT_EQ(prefs.Count(), 0u);
        // Written after DeleteAll() in the same session, so on reopening this key has to survive
        // while the older ones stay gone.
        prefs.SetInt("after", 5);
    }
    Preferences prefs(_folder.Path());
    EXPECT_EQ(prefs.Count(), 1u);
    EXPECT_EQ(prefs.GetInt("after"), 5);
}

TEST_F(PreferencesTest, TheLogIsRewrittenWhenItGrowsAndKeepsTheValues)
{
    PreferencesSettings settings;
    settings.syncEachWrite = false;
    // Sets a small threshold so that the rewrite happens within the test. With just the 7 letters
    // of the key and a 4-byte value per record, 2000 appended writes would take 22000 bytes, well
    // over the limit of 16384 checked below.
    settings.compactMinBytes = 4096;
    {
        Preferences prefs(_folder.Path(), settings);
        for (int i = 0; i < 2000; ++i)
            ASSERT_TRUE(prefs.SetInt("counter", i));
        prefs.SetString("kept", "yes");
        EXPECT_LT(prefs.FileBytes(), 4 * 4096u);
        EXPECT_TRUE(prefs.Save());
    }
    EXPECT_LT(std::filesystem::file_size(PrefsFile()), 4 * 4096u);
    // The temporary file of a rewrite must not be left beside the log.
    EXPECT_FALSE(std::filesystem::exists(PrefsFile() + ".tmp"));
    Preferences prefs(_folder.Path(), settings);
    // The last of the values 0 to 1999 has to win, whichever rewrites came in between.
    EXPECT_EQ(prefs.GetInt("counter"), 1999);
    EXPECT_EQ(prefs.GetString("kept"), "yes");
}

// Each case damages the end of a file holding a=1, b=2, c=3 (in that order): the records before the
// damage are kept and the store goes on writing after them.
struct TailDamage
{
    const char* name;
    // A plain function pointer, which the lambdas in the table convert to because they capture
    // nothing.
    void (*damage)(std::string& file_);
    bool keptAside; // damage (not just an unfinished write) keeps the original file aside
};

// The first two cases leave an incomplete last record, as an interrupted write would, so no copy
// is kept. A flipped bit or added bytes cannot come from a short write and count as damage. The
// lengths 9 and 12 are passed because the added bytes are raw data, and zeros would otherwise end
// the string at once.
const TailDamage TAIL_DAMAGES[] = {
    {"last record cut short", [](std::string& f) { f.resize(f.size() - 3); }, false},
    {"last record's header cut short", [](std::string& f) { f.resize(f.size() - 16); }, false},
    {"bit flipped in the last record", [](std::string& f) { f[f.size() - 2] ^= 0x10; }, true},
    {"garbage after the last record", [](std::string& f) { f += std::string("\xff\xff\xff\x7f junk", 9); },
     true},
    {"zeros after the last record", [](std::string& f) { f += std::string(12, '\0'); }, true},
};

TEST_F(PreferencesTest, ADamagedTailIsDroppedAndReported)
{
    for (const TailDamage& damage : TAIL_DAMAGES)
    {
        SCOPED_TRACE(damage.name);
        // Removes the folder itself, so each case starts from nothing and the store has to create
        // the folder again.
        std::filesystem::remove_all(_folder.Path());
        {
            Preferences prefs(_folder.Path());
            prefs.SetInt("a", 1);
            prefs.SetInt("b", 2);
            prefs.SetInt("c", 3);
        }
        std::string file = testutil::ReadFile(PrefsFile());
        const std::string original = file;
        damage.damage(file);
        testutil::WriteFile(PrefsFile(), file);
        // Emptied here so that the check for a message below sees only what loading the damaged
        // file reports.
        _log.clear();
        {
            Preferences prefs(_folder.Path());
            EXPECT_EQ(prefs.LoadReport().status, PreferencesLoadStatus::TAIL_DROPPED);
            EXPECT_GT(prefs.LoadReport().droppedBytes, 0u);
            EXPECT_FALSE(_log.empty());
            EXPECT_EQ(prefs.GetInt("a"), 1);
            EXPECT_EQ(prefs.GetInt("b"), 2);
            // The added bytes make the file longer and leave the record of c whole. The cuts make
            // it shorter and the flipped bit leaves its length unchanged, and in both cases c is
            // lost.
            EXPECT_EQ(prefs.HasKey("c"), file.size() > original.size()); // only appended junk keeps c
            if (damage.keptAside)
            {
                // The copy holds the damaged file as it was found, with the dropped bytes still in
                // it.
                EXPECT_EQ(testutil::ReadFile(prefs.LoadReport().setAsidePath), file);
            }
            else
            {
                EXPECT_TRUE(prefs.LoadReport().setAsidePath.empty());
            }
            // Writes behind the records that were kept; the reopening below shows whether it
            // landed in a readable place.
            EXPECT_TRUE(prefs.SetInt("d", 4));
        }
        Preferences prefs(_folder.Path());
        // LOADED and not TAIL_DROPPED: the bad tail is gone from the file itself, so it is not
        // reported a second time and does not hide the new record.
        EXPECT_EQ(prefs.LoadReport().status, PreferencesLoadStatus::LOADED);
        EXPECT_EQ(prefs.GetInt("d"), 4);
        EXPECT_EQ(prefs.GetInt("b"), 2);
    }
}

TEST_F(PreferencesTest, AnUnreadableFileIsKeptAsideAndTheStoreStartsEmpty)
{
    // Readable text, but not in the store's format, so not even a first record can be kept from
    // it.
    const std::string foreign = "{\"LANGUAGE_ISO\": \"ko\"}";
    testutil::WriteFile(PrefsFile(), foreign);
    {
        Preferences prefs(_folder.Path());
        EXPECT_EQ(prefs.LoadReport().status, PreferencesLoadStatus::SET_ASIDE);
        EXPECT_EQ(prefs.Count(), 0u);
        // The message has to name the path of the copy, so that its place can be found from the
        // log alone.
        EXPECT_NE(_log.find(prefs.LoadReport().setAsidePath), std::string::npos) << _log;
        EXPECT_EQ(testutil::ReadFile(prefs.LoadReport().setAsidePath), foreign);
        EXPECT_TRUE(prefs.SetString("LANGUAGE_ISO", "en"));
    }
    Preferences prefs(_folder.Path());
    EXPECT_EQ(prefs.GetString("LANGUAGE_ISO"), "en");

    // A folder in the file's place is moved aside the same way.
    std::filesystem::remove(PrefsFile());
    // The file has to be removed first, as a directory cannot be created under a name that is
    // taken.
    std::filesystem::create_directory(PrefsFile());
    Preferences again(_folder.Path());
    EXPECT_EQ(again.LoadReport().status, PreferencesLoadStatus::SET_ASIDE);
    EXPECT_TRUE(std::filesystem::is_directory(again.LoadReport().setAsidePath));
    EXPECT_TRUE(again.SetInt("x", 1));
}

TEST_F(PreferencesTest, WithoutADataFolderNothingIsWrittenAndNothingCrashes)
{
    // A regular file stands where a parent folder is needed, so the data folder cannot be created,
    // whatever rights the process has.
    testutil::WriteFile(_folder.File("plain"), "a file, not a folder");
    Preferences prefs(_folder.File("plain") + "/sub");
    EXPECT_EQ(prefs.LoadReport().status, PreferencesLoadStatus::UNAVAILABLE);
    EXPECT_FALSE(prefs.SetInt("a", 1));
    EXPECT_EQ(prefs.GetInt("a"), 1); // still held for this run
    EXPECT_FALSE(prefs.Save());
}

TEST_F(PreferencesTest, AFailedWriteLeavesNoGarbageAndTheNextSaveWritesEverything)
{
    // In a child: a file size limit makes a write fail halfway, as a full disk would.
    const pid_t child = fork();
    // A negative result means that no child exists, and waiting for one would make no sense.
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        // Going over the file size limit raises SIGXFSZ, which ends the process by default. Once
        // it is ignored, the write fails with an error that the store can handle.
        signal(SIGXFSZ, SIG_IGN);
        Preferences prefs(_folder.Path());
        // Assertions in the child would not reach the parent's test result, so the steps are
        // joined in one flag. After the first failure the && skips the rest, and the exit code
        // carries the outcome.
        bool ok = prefs.SetInt("before", 1);
        // Leaves 20 bytes of room behind the current file, so the record with 200 letters starts
        // to be written but cannot be completed.
        const auto limit = static_cast<rlim_t>(std::filesystem::file_size(PrefsFile()) + 20);
        // Lowers just the soft limit. The hard limit stays unlimited, because without privileges a
        // process could not raise it again further down.
        rlimit small{limit, RLIM_INFINITY};
        ok = ok && setrlimit(RLIMIT_FSIZE, &small) == 0;
        ok = ok && !prefs.SetString("record", std::string(200, 'r')); // cut off at the limit
        ok = ok && !prefs.SetInt("during", 2);                        // the whole file no longer fits
        ok = ok && prefs.GetString("record").size() == 200;           // still held in memory
        rlimit large{RLIM_INFINITY, RLIM_INFINITY};
        ok = ok && setrlimit(RLIMIT_FSIZE, &large) == 0;
        // With the limit lifted, this has to bring the values whose writes failed, record and
        // during, from memory to the file.
        ok = ok && prefs.Save();
        ok = ok && prefs.SetInt("after", 3);
        // _exit() ends the child without running destructors or the test framework's cleanup,
        // which belong to the parent.
        _exit(ok ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a step in the child failed";
    Preferences prefs(_folder.Path());
    // LOADED shows that no piece of the cut-off record was left in the file, where it would have
    // been reported as a bad tail.
    EXPECT_EQ(prefs.LoadReport().status, PreferencesLoadStatus::LOADED) << prefs.LoadReport().message;
    EXPECT_EQ(prefs.GetInt("before"), 1);
    EXPECT_EQ(prefs.GetString("record"), std::string(200, 'r'));
    EXPECT_EQ(prefs.GetInt("during"), 2);
    EXPECT_EQ(prefs.GetInt("after"), 3);
}

} // namespace
