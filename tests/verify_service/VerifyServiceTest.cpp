// Ranked scores against the real service and the real verifier: a fair one is verified and listed;
// tampered ones are rejected with their reason and never reach the ranking.

#include "backend/api/wire.h"
#include "formats/Base64.h"
#include "formats/BattleReplay.h"
#include "game/sim/BattleSimulator.h"
#include "tests/support/Deadlines.h"
#include "tests/support/ServiceProcess.h"
#include "tools/backend_load/BlockingHttpClient.h"

#include <algorithm>
#include <boost/json.hpp>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// Handed to posix_spawn() so that the verifier inherits the environment of the test.
extern char** environ;

namespace json = boost::json;

namespace mf::test
{
namespace
{

constexpr int RANKING_STAGE = 9001;

// A player of the service: signed up, named, with a mission row.
struct Ranked
{
    // The order is fixed: the token comes from the sign-in, and the nickname and the mission row
    // need it. The ID is also the nickname, so each player needs a new one. The row's inDate is
    // kept because Post() has to name the row that the score belongs to.
    explicit Ranked(uint16_t port_, const std::string& id_) : client("127.0.0.1", port_)
    {
        const std::string credentials = json::serialize(json::object{{"id", id_}, {"password", "pw"}});
        client.Send("POST", "/v1/auth/signup", credentials);
        token = Field(client.Send("POST", "/v1/auth/signin", credentials), "token");
        client.Send("POST", "/v1/user/nickname", json::serialize(json::object{{"nickname", id_}}), token);
        row = Field(client.Send("POST", "/v1/tables/mission", R"({"wave":0})", token), "inDate");
    }

    // Gives "" for a body that is not JSON, is not an object or lacks the field. A field that is
    // there has to be a string, otherwise as_string() throws.
    static std::string Field(const backend::ClientResponse& response_, const char* name_)
    {
        boost::system::error_code ec;
        json::value value = json::parse(response_.body, ec);
        return !ec && value.is_object() && value.as_object().contains(name_)
                   ? std::string(value.at(name_).as_string())
                   : "";
    }

    // The rank update the game sends; the submission's id.
    int64_t Post(const std::vector<std::uint8_t>& replay_, int64_t score_)
    {
        // The replay is binary and travels as Base64 inside the JSON. Status 202 means accepted,
        // not verified: the score is judged later, when a verifier runs.
        backend::ClientResponse answer =
            client.Send("PUT", std::string(backend::api::PATH_REALTIME_RANK_UPDATE),
                        json::serialize(json::object{{"table", "mission"},
                                                     {"column", "waveRank"},
                                                     {"value", score_},
                                                     {"inDate", row},
                                                     {"replay", formats::Base64::Encode(replay_)}}),
                        token);
        EXPECT_EQ(answer.status, 202) << answer.body;
        // After a refused post the body is not parsed; the failed check above is recorded and 0 is
        // returned.
        return answer.status == 202 ? json::parse(answer.body).at("submissionId").as_int64() : 0;
    }

    // Asks for the player's own place in one ranking. The tests read a 404 as having neither a
    // score nor a pending one there.
    backend::ClientResponse Me(const std::string& uuid_)
    {
        return client.Send("GET", std::string(backend::api::PATH_REALTIME_RANKS) + "/" + uuid_ + "/me", "",
                           token);
    }

    backend::HttpClient client;
    std::string token;
    std::string row;
};

// The verifier as its own process, its stdout in a pipe.
class VerifierProcess
{
public:
    // Starts the verifier at once, with the content and resource folders of this build before the
    // caller's arguments.
    explicit VerifierProcess(const std::vector<std::string>& args_)
    {
        // Close-on-exec keeps both pipe ends out of started programs; only the copy that dup2
        // makes as stdout stays open in the child. An extra write end left open elsewhere would
        // hide the end of the output from Line().
        int out[2];
        EXPECT_EQ(pipe2(out, O_CLOEXEC), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        std::vector<std::string> all = {MF_VERIFY_BIN, "--content", MF_CONTENT_DIR, "--resources",
                                        MF_RESOURCE_DIR};
        all.insert(all.end(), args_.begin(), args_.end());
        // argv points into the strings of all, so that vector must not change from here until the
        // spawn has returned.
        std::vector<char*> argv;
        for (std::string& arg : all)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        EXPECT_EQ(posix_spawn(&_pid, MF_VERIFY_BIN, &actions, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        // The parent has to give up its write end, or the pipe would never report its end and
        // Line() would run into the deadline.
        close(out[1]);
        _out = out[0];
    }
    ~VerifierProcess()
    {
        // Still set when Wait() was not called, for example after a failed assertion: the process
        // is then killed and reaped, so that none outlives the test. The check matters, because
        // kill() with -1 would signal every process the user may signal.
        if (_pid > 0)
        {
            kill(_pid, SIGKILL);
            waitpid(_pid, nullptr, 0);
        }
        close(_out);
    }

    // The next line of its output; empty at its end or when nothing comes within the deadline.
    std::string Line()
    {
        // Reads one byte at a time so that nothing of the following line is taken. The deadline
        // holds for each byte, not for the whole line. A last line without a newline is returned
        // as it is, and a blank line looks the same as the end.
        std::string line;
        char c = 0;
        pollfd ready{_out, POLLIN, 0};
        while (poll(&ready, 1, ANSWER_DEADLINE_MS) == 1 && read(_out, &c, 1) == 1 && c != '\n')
            line += c;
        return line;
    }
    // Its exit status (-1 for a crash or a signal).
    int Wait()
    {
        // Blocks without a deadline until the process ends. Clearing _pid afterwards keeps the
        // destructor from signalling an ID that the system may have given to another process.
        int status = 0;
        waitpid(_pid, &status, 0);
        _pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // Call it before Wait(), which sets _pid to -1.
    void Signal(int signal_) { kill(_pid, signal_); }

private:
    pid_t _pid = -1;
    int _out = -1;
};

// Gives each test its own service process, a token file for the verifier and a simulator that can
// play real battles.
class VerifyServiceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Without the backend program the tests are skipped rather than failed.
        if (!testsupport::ServiceProcess::Available())
            GTEST_SKIP() << "mergefront-backend is not built here";
        service = std::make_unique<testsupport::ServiceProcess>();
        ASSERT_TRUE(service->Start());
        tokenFile = service->dataDir() + "/operator.token";
        // The temporary stream closes at the end of this statement, so the token is on file before
        // a verifier is started with its path.
        std::ofstream(tokenFile) << service->options().operatorToken << "\n";
        chmod(tokenFile.c_str(), 0600);
        std::string error;
        // The simulator reads the same content and resources as the verifier, so a fair battle has
        // to come out the same when it is played again.
        ASSERT_TRUE(runner.Initialize(MF_CONTENT_DIR, MF_RESOURCE_DIR, error)) << error;
    }

    std::string RankUuid(Ranked& player_)
    {
        // Takes the first ranking of the list. Values are wrapped by type, a string under "S" and
        // a number as text under "N". A missing part makes at() throw, which fails the test.
        return std::string(
            json::parse(
                player_.client.Send("GET", std::string(backend::api::PATH_REALTIME_RANKS), "", player_.token)
                    .body)
                .at("rows")
                .at(0)
                .at("uuid")
                .at("S")
                .as_string());
    }

    std::unique_ptr<testsupport::ServiceProcess> service;
    std::string tokenFile;
    BattleSimulator runner;
};

TEST_F(VerifyServiceTest, TamperedScoresAreRejectedWithTheReasonAndOnlyTheFairOneIsListed)
{
    const auto played = runner.PlayBattle(RANKING_STAGE, 11, 300, sim::SimPolicy::SIMPLE);
    ASSERT_TRUE(played.has_value());
    const std::vector<std::uint8_t> fair = played->replay;
    const formats::BattleReplay honest = *formats::DecodeReplay(fair).value;
    const int64_t wave = honest.outcome.wave;
    ASSERT_GT(wave, 2);

    // Makes a copy of the fair battle with one change and encodes it again, so the bytes stay well
    // formed and only the content is wrong.
    auto spoilt = [&](const std::function<void(formats::BattleReplay&)>& spoil_)
    {
        formats::BattleReplay replay = honest;
        spoil_(replay);
        return *formats::EncodeReplay(replay).value;
    };
    // Each case breaks one thing. The raised wave is posted with the matching score wave + 1, so
    // replay and score agree and only playing the battle again shows the difference. The last case
    // does the reverse: its replay is untouched and the score of wave + 5 disagrees with it.
    const struct
    {
        const char* what;
        std::vector<std::uint8_t> replay;
        int64_t score;
        const char* reason; // a part of the rejection's reason; "" for any
    } cases[] = {
        {"one input moved a turn later",
         spoilt(
             [](formats::BattleReplay& r_)
             {
                 // The first card of turn 2 is played at the start of turn 3 instead.
                 auto card =
                     std::find_if(r_.inputs.begin(), r_.inputs.end(),
                                  [](const formats::ReplayInput& in_) {
                                      return in_.turn == 2 && in_.type == formats::ReplayInputType::CARD_DROP;
                                  });
                 // With no card played in turn 2 the replay stays as it was, and the check for
                 // cases that changed nothing reports it below.
                 if (card == r_.inputs.end())
                     return;
                 // Copied first, because erase() invalidates the iterator.
                 formats::ReplayInput moved = *card;
                 moved.turn = 3;
                 r_.inputs.erase(card);
                 // Placed before the first input of turn 3, which keeps the inputs in turn order.
                 r_.inputs.insert(std::find_if(r_.inputs.begin(), r_.inputs.end(),
                                               [](const formats::ReplayInput& in_) { return in_.turn == 3; }),
                                  moved);
             }),
         wave, ""},
        {"wave raised by one", spoilt([](formats::BattleReplay& r_) { ++r_.outcome.wave; }), wave + 1,
         "played again it is"},
        {"deck level raised", spoilt([](formats::BattleReplay& r_) { ++r_.deck[0].level; }), wave, ""},
        {"seed changed", spoilt([](formats::BattleReplay& r_) { ++r_.seed; }), wave, ""},
        {"bytes cut short", std::vector<std::uint8_t>(fair.begin(), fair.begin() + fair.size() / 2), wave,
         "the bytes end"},
        {"a fair battle posted with a higher score", fair, wave + 5, "is not the wave"},
    };

    int serial = 0;
    auto name = [&]
    {
        // The process ID and a counter make each name, and so each account, a new one.
        return "p" + std::to_string(getpid()) + "_" + std::to_string(serial++);
    };
    Ranked fairPlayer(service->port(), name());
    const int64_t fairId = fairPlayer.Post(fair, wave);
    // Each case gets its own player, kept until the end because its token is needed to ask for its
    // rank.
    std::vector<std::unique_ptr<Ranked>> cheats;
    std::vector<int64_t> cheatIds;
    for (const auto& c : cases)
    {
        // Guards the table itself: a case has to differ from the fair post in its bytes or its
        // score.
        EXPECT_TRUE(c.replay != fair || c.score != wave) << c.what << " changed nothing";
        cheats.push_back(std::make_unique<Ranked>(service->port(), name()));
        cheatIds.push_back(cheats.back()->Post(c.replay, c.score));
    }

    // Started only after all seven scores are posted, so that --until-idle finds the whole work
    // waiting and ends when it is done.
    VerifierProcess verifier({"--service", service->url(), "--token-file", tokenFile, "--until-idle"});
    std::vector<std::string> lines;
    // The output is read to its end before Wait(), since a verifier facing a full pipe would block
    // and never exit.
    for (std::string line = verifier.Line(); !line.empty(); line = verifier.Line())
        lines.push_back(line);
    ASSERT_EQ(verifier.Wait(), 0);
    auto lineOf = [&](int64_t id_)
    {
        // The comma ends the number, so that submission 1 does not match the line of submission
        // 12.
        const std::string tag = "submission " + std::to_string(id_) + ",";
        for (const std::string& line : lines)
            if (line.find(tag) != std::string::npos)
                return line;
        return std::string();
    };
    // rfind() with position 0 tests for a beginning. A missing line gives an empty string, which
    // fails here.
    EXPECT_EQ(lineOf(fairId).rfind("verified:", 0), 0u) << lineOf(fairId);
    const std::string admin = service->Admin({"replays", "--status", "rejected", "--limit", "100"});
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        SCOPED_TRACE(cases[i].what);
        const std::string line = lineOf(cheatIds[i]);
        EXPECT_EQ(line.rfind("rejected:", 0), 0u) << line;
        // An empty reason is found in any line, so those cases check only the rejection itself.
        EXPECT_NE(line.find(cases[i].reason), std::string::npos) << line;
        // The service keeps the reason; the player has neither a score nor a pending one.
        EXPECT_NE(admin.find(std::to_string(cheatIds[i]) + " "), std::string::npos) << admin;
        EXPECT_EQ(cheats[i]->Me(RankUuid(*cheats[i])).status, 404);
    }

    // Only the fair score is listed, first.
    const std::string uuid = RankUuid(fairPlayer);
    const json::value top = json::parse(
        fairPlayer.client
            .Send("GET", std::string(backend::api::PATH_REALTIME_RANKS) + "/" + uuid, "", fairPlayer.token)
            .body);
    // Seven scores were posted, and the one row left has to be the fair wave.
    ASSERT_EQ(top.at("rows").as_array().size(), 1u);
    EXPECT_EQ(top.at("rows").at(0).at("score").at("N").as_string(), std::to_string(wave));
    const json::value mine = json::parse(fairPlayer.Me(uuid).body);
    EXPECT_EQ(mine.at("rows").at(0).at("rank").at("N").as_string(), "1");
    EXPECT_FALSE(mine.as_object().contains("pending"));
}

TEST_F(VerifyServiceTest, TheServiceModeEndsCleanlyOnASignalAndRefusesAWrongToken)
{
    for (const int signal : {SIGTERM, SIGINT})
    {
        // Without --until-idle the verifier keeps running when there is no work, so only the
        // signal ends it.
        VerifierProcess verifier({"--service", service->url(), "--token-file", tokenFile});
        // Its first line says it runs; with nothing pending it waits for work until the signal.
        EXPECT_NE(verifier.Line().find("verifying the ranked scores"), std::string::npos);
        // Sent only after the first line has arrived. A signal that ends the process before it
        // handles signals would make Wait() return -1 instead of 0.
        verifier.Signal(signal);
        EXPECT_EQ(verifier.Wait(), 0) << signal;
    }
    const std::string wrong = service->dataDir() + "/wrong.token";
    std::ofstream(wrong) << "not-the-operator-token-of-this-service\n";
    VerifierProcess refused({"--service", service->url(), "--token-file", wrong});
    // No signal is sent here: the verifier has to give up by itself, with status 2.
    EXPECT_EQ(refused.Wait(), 2);
}

} // namespace
} // namespace mf::test
