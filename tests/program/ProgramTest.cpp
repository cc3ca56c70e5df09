// Runs the real mergefront executable headless and offscreen and checks what it leaves behind.

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>

namespace
{

struct RunResult
{
    // Stays -1 when the pipe cannot be opened. A real exit code lies between 0 and 255, so the two
    // cannot be confused.
    int exitCode = -1;
    std::string output; // stdout and stderr together
};

// Runs the program through a shell and waits for its end. The output is collected even when the
// run fails, so a test can print it with its message.
RunResult RunProgram(const std::string& args_)
{
    // The dummy SDL drivers let the program start where there is no display or sound device. The
    // redirection comes last, so errors go into the same pipe as normal output. A shell reads this
    // line and splits the arguments at spaces.
    const std::string command =
        std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ") + MF_PROGRAM + " " + args_ + " 2>&1";
    RunResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return result;
    std::array<char, 512> buffer{};
    // fgets returns at a line break or after 511 characters, so a longer line arrives in pieces
    // that join up again here. Reading to the end before pclose matters: a program facing a full
    // pipe would block.
    while (fgets(buffer.data(), static_cast<int>(buffer.size()), pipe))
        result.output += buffer.data();
    int status = pclose(pipe);
    // WEXITSTATUS has a meaning only after a normal exit. An end by signal is reported as -1.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

class ProgramTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Tests may run at the same time in separate processes. The process id and the test's name
        // together give each its own folder.
        _dir = std::filesystem::temp_directory_path() /
               ("mergefront-program-" + std::to_string(::getpid()) + "-" +
                testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(_dir);
    }
    void TearDown() override { std::filesystem::remove_all(_dir); }

    // The arguments a normal run needs. The data folder lies inside the test's own folder, so
    // saved data of a real player is not touched, and it is not created here: that is left to the
    // program.
    std::string Common() const
    {
        return "--data-dir " + (_dir / "data").string() + " --resources " + MF_RESOURCES;
    }

    std::filesystem::path _dir;
};

// Width and height from a PNG's header chunk.
bool PngSize(const std::filesystem::path& path_, uint32_t& width_, uint32_t& height_)
{
    std::ifstream in(path_, std::ios::binary);
    // A PNG begins with an 8-byte signature, then the header chunk's 4-byte length and 4-byte
    // type, then width and height of 4 bytes each. Width therefore starts at 16, height at 20, and
    // 24 bytes are enough. A shorter file fails the read and leaves the two results unset.
    unsigned char header[24] = {};
    if (!in.read(reinterpret_cast<char*>(header), sizeof header))
        return false;
    static const unsigned char SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!std::equal(SIGNATURE, SIGNATURE + 8, header))
        return false;
    // PNG stores numbers with the highest byte first: 00 00 05 00 is 5 * 256 = 1280. The bytes are
    // widened to uint32_t before shifting, so a high first byte does not overflow an int.
    auto be32 = [&](int at_)
    {
        return uint32_t(header[at_]) << 24 | uint32_t(header[at_ + 1]) << 16 |
               uint32_t(header[at_ + 2]) << 8 | uint32_t(header[at_ + 3]);
    };
    width_ = be32(16);
    height_ = be32(20);
    return true;
}

TEST_F(ProgramTest, HeadlessRunsItsFramesAndExitsCleanly)
{
    RunResult result = RunProgram("--headless --frames 300 " + Common());
    EXPECT_EQ(result.exitCode, 0) << result.output;
}

TEST_F(ProgramTest, OnlyADevelopmentBuildWritesALogFile)
{
    RunResult result = RunProgram("--headless --frames 30 " + Common());
    ASSERT_EQ(result.exitCode, 0) << result.output;
    // Works in both directions: the file must exist when the macro is nonzero and must be absent
    // when it is 0.
    EXPECT_EQ(std::filesystem::exists(_dir / "data" / "log.txt"), static_cast<bool>(MF_DEVELOPMENT_LOG));
}

TEST_F(ProgramTest, OffscreenScreenshotHasTheRequestedSize)
{
    struct Case
    {
        const char* size;
        uint32_t width, height;
    };
    // The first case passes no size and so pins the default of 1280x720.
    for (const Case& c : {Case{"", 1280, 720}, Case{"--size 1920x1080", 1920, 1080}})
    {
        const auto shot = _dir / "shot.png";
        // Both cases use the same path. Without the removal, a second run that wrote nothing would
        // be judged by the picture of the first.
        std::filesystem::remove(shot);
        RunResult result = RunProgram("--offscreen --frames 90 --screenshot " + shot.string() + " " + c.size +
                                      " " + Common());
        ASSERT_EQ(result.exitCode, 0) << result.output;
        uint32_t w = 0, h = 0;
        ASSERT_TRUE(PngSize(shot, w, h)) << "not a PNG: " << shot;
        EXPECT_EQ(w, c.width);
        EXPECT_EQ(h, c.height);
    }
}

TEST_F(ProgramTest, BadFlagsAreRefusedWithAReason)
{
    struct Case
    {
        const char* args;
        const char* says;
    };
    // The common arguments follow each case, so the bad part is the only thing wrong with the
    // line. For the first case this means that "--frames" is followed by "--data-dir", and the
    // next option must not be taken as its value.
    for (const Case& c : {
             Case{"--frames", "--frames needs a value"},
             Case{"--frames ten", "--frames needs a whole number"},
             Case{"--size 12x", "--size needs WxH"},
             Case{"--fly", "unknown option \"--fly\""},
             Case{"--headless --screenshot x.png", "--screenshot needs a picture"},
             Case{"--headless --frames 1 --scene NoSuchScene", "unknown scene \"NoSuchScene\""},
             Case{"--script-host 0:1", "--script-host needs two file descriptors"},
         })
    {
        RunResult result = RunProgram(std::string(c.args) + " " + Common());
        // Code 2 marks a request that is refused, as opposed to 1, which other tests here expect
        // from a run that fails.
        EXPECT_EQ(result.exitCode, 2) << c.args;
        EXPECT_NE(result.output.find(c.says), std::string::npos) << c.args << "\n" << result.output;
    }
}

TEST_F(ProgramTest, AScriptEndsTheRunWithItsVerdict)
{
    struct Case
    {
        const char* script;
        int exitCode;
        const char* says;
    };
    for (const Case& c : {
             Case{"wait 3\nexpect-layer LOBBY_HOME hidden\n", 0, "all 2 steps passed"},
             Case{"wait 3\nexpect-layer LOBBY_HOME\n", 1, "play.script:2: the layer LOBBY_HOME is hidden"},
             Case{"wait 3\nexpect-layer NO_LAYER\n", 1, "play.script:2: no layer is called \"NO_LAYER\""},
             Case{"wait-shown Nowhere 0.2\n", 1, "play.script:1: waited 0.2 s for \"Nowhere\" to be shown"},
             Case{"host stop-backend\n", 1, "host steps need a launcher"},
             Case{"wait 3\njump\n", 2, "play.script:2: unknown step \"jump\""},
         })
    {
        const auto path = _dir / "play.script";
        // The unnamed stream is destroyed at the end of this statement, which writes out and
        // closes the file before the program reads it. Opening it also empties the script of the
        // previous case.
        std::ofstream(path) << c.script;
        RunResult result = RunProgram("--headless --script " + path.string() + " " + Common());
        EXPECT_EQ(result.exitCode, c.exitCode) << c.script << result.output;
        EXPECT_NE(result.output.find(c.says), std::string::npos) << c.script << "\n" << result.output;
    }
}

TEST_F(ProgramTest, MissingResourceFolderIsNamed)
{
    // The common arguments are not used here because they name the real resource folder. The
    // folder "nowhere" is not created by the test.
    RunResult result = RunProgram("--headless --frames 1 --data-dir " + (_dir / "data").string() +
                                  " --resources " + (_dir / "nowhere").string());
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.output.find("no resource folder"), std::string::npos) << result.output;
}

TEST_F(ProgramTest, HelpListsEveryFlag)
{
    RunResult result = RunProgram("--help");
    EXPECT_EQ(result.exitCode, 0);
    for (const char* flag : {"--headless", "--offscreen", "--frames", "--seed", "--screenshot", "--size",
                             "--scene", "--data-dir", "--resources", "--script", "--help"})
        EXPECT_NE(result.output.find(flag), std::string::npos) << flag;
}

#ifdef MF_SIM
// A simulator run records one game, and the same file is then verified, watched, altered and
// verified again. The order matters: the file is changed in place, so everything that needs the
// true recording comes first.
TEST_F(ProgramTest, AReplayIsWatchedAndVerifiedAndATamperedOneIsRejected)
{
    const std::filesystem::path records = _dir / "records";
    const std::string sim =
        std::string(MF_SIM) + " --stage 102 --games 1 --record " + records.string() + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(sim.c_str()), 0);
    // Ends the test on an empty folder, because the iterator below is dereferenced at once and an
    // end iterator must not be.
    ASSERT_FALSE(std::filesystem::is_empty(records));
    const std::filesystem::path replay = std::filesystem::directory_iterator(records)->path();

    RunResult verified = RunProgram("--headless --replay " + replay.string() + " --verify " + Common());
    EXPECT_EQ(verified.exitCode, 0) << verified.output;
    EXPECT_NE(verified.output.find("recorded: WIN at turn"), std::string::npos) << verified.output;
    EXPECT_NE(verified.output.find("replayed: WIN at turn"), std::string::npos) << verified.output;
    // The line break in the search text requires "verified" to start a line, so the word inside
    // another message does not count.
    EXPECT_NE(verified.output.find("\nverified"), std::string::npos) << verified.output;

    RunResult watched =
        RunProgram("--headless --frames 6000 --replay-speed 4 --replay " + replay.string() + " " + Common());
    EXPECT_EQ(watched.exitCode, 0) << watched.output;
    EXPECT_NE(watched.output.find("replay watched to its end: as recorded"), std::string::npos)
        << watched.output;
    // Neither run is a battle of the player's: nothing is kept.
    EXPECT_FALSE(std::filesystem::exists(_dir / "data" / "replays"));

    // The state hash is the last 8 bytes.
    std::fstream file(replay, std::ios::in | std::ios::out | std::ios::binary);
    // Reading moves the position past the byte, so it is set back before writing. XOR with the
    // nonzero 0x5a changes the byte whatever its value: 0x00 becomes 0x5a and 0x5a becomes 0x00.
    // The file keeps its length, so only the hash is wrong.
    file.seekg(-1, std::ios::end);
    const char last = static_cast<char>(file.get());
    file.seekp(-1, std::ios::end);
    file.put(static_cast<char>(last ^ 0x5a));
    // Closing writes the changed byte out before the next run opens the file.
    file.close();
    RunResult rejected = RunProgram("--headless --replay " + replay.string() + " --verify " + Common());
    EXPECT_EQ(rejected.exitCode, 1) << rejected.output;
    EXPECT_NE(rejected.output.find("rejected: the replay says WIN"), std::string::npos) << rejected.output;

    // The replay is still the altered one, so code 2 and not 1 shows that the combination of flags
    // was refused, not the recording.
    RunResult drawn = RunProgram("--offscreen --replay " + replay.string() + " --verify " + Common());
    EXPECT_EQ(drawn.exitCode, 2);
    EXPECT_NE(drawn.output.find("--verify"), std::string::npos) << drawn.output;
}
#endif

} // namespace
