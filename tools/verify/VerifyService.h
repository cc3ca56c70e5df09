#pragma once
// The verifier's service mode: claims the pending ranked scores of this build's game version from the
// service, plays each battle again and posts the verdict, until a signal stops it.

#include <cstdint>
#include <cstdio>
#include <string>

namespace mf
{
class BattleSimulator;
}

namespace mf::verify
{

struct ServiceVerdict
{
    bool verified = false;
    std::string reason;
};

// A ranked score is verified only when its replay verifies, is of the ranking battle, and reached
// exactly the score posted with it.
ServiceVerdict JudgeSubmission(const std::string& replayBase64_, std::int64_t score_,
                               BattleSimulator& runner_);

struct ServiceOptions
{
    std::string url;   // http://HOST:PORT of a service node
    std::string token; // the operator token
    std::string gameVersion;
    int batch = 8;
    int idleMs = 2000;      // the wait after a claim that found nothing
    bool untilIdle = false; // stop at the first claim that finds nothing
};

// Blocks SIGINT and SIGTERM in this thread and every thread it starts afterwards, so that RunService
// takes them as its stop: call it first thing in main.
void BlockStopSignals();

// Reads the token from its file (the first line, trimmed); an empty string and error_ set on failure.
std::string ReadTokenFile(const std::string& path_, std::string& error_);

// Runs the loop; SIGINT and SIGTERM end it cleanly after the verdict in hand. 0 on a clean end, 2 when
// the service refuses the token. One line per verdict to out_.
int RunService(const ServiceOptions& options_, BattleSimulator& runner_, std::FILE* out_);

} // namespace mf::verify
