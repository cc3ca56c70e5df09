/*
 * Judges recorded battles from disk by handing their bytes to VerifyReplay with a simulator the
 * caller supplies. VerifyFiles takes the paths one after another, turns each into a verdict
 * through VerifyFile, prints it with VerdictLine and counts it. A file that can't be used becomes
 * a rejected verdict with a reason, so it doesn't stop the run.
 */
#include "VerifyRun.h"

#include "formats/BattleReplay.h"
#include "game/sim/BattleSimulator.h"

#include <algorithm>
#include <fmt/format.h>
#include <fstream>
#include <iterator>

namespace mf::verify
{

namespace
{

// The names stand in the order of the result's numeric values, 0 for LOSE to 3 for NONE; a larger
// value gives "?".
const char* ResultName(std::uint8_t result_)
{
    static constexpr const char* NAMES[] = {"LOSE", "WIN", "INVALID", "NONE"};
    return result_ < 4 ? NAMES[result_] : "?";
}

std::string Describe(const formats::ReplayOutcome& outcome_)
{
    return fmt::format("{0} at turn {1}, wave {2}, state {3:016x}", ResultName(outcome_.result),
                       outcome_.turn, outcome_.wave, outcome_.stateHash);
}

} // namespace

std::vector<std::filesystem::path> ReplayFilesIn(const std::filesystem::path& folder_, std::string& error_)
{
    std::vector<std::filesystem::path> files;
    std::error_code code;
    // The error_code form reports an unreadable folder through error_ instead of throwing.
    // Subfolders are not entered.
    std::filesystem::directory_iterator it(folder_, code);
    if (code)
    {
        error_ = fmt::format("cannot read the folder {0}: {1}", folder_.string(), code.message());
        return files;
    }
    for (const std::filesystem::directory_entry& entry : it)
        if (entry.is_regular_file() && entry.path().extension() == ".mfrp")
            files.push_back(entry.path());
    // Directory order is unspecified, so sorting makes the report the same from run to run.
    std::sort(files.begin(), files.end());
    return files;
}

FileVerdict VerifyFile(const std::filesystem::path& path_, BattleSimulator& runner_)
{
    FileVerdict verdict{path_, {}};
    std::error_code code;
    // The size is tested before reading, so an oversized file is never pulled into memory.
    const std::uintmax_t size = std::filesystem::file_size(path_, code);
    if (code)
    {
        verdict.verification.reason = "cannot read the file: " + code.message();
        return verdict;
    }
    if (size > formats::REPLAY_MAX_BYTES)
    {
        verdict.verification.reason =
            fmt::format("{0} bytes is over the limit of {1}", size, formats::REPLAY_MAX_BYTES);
        return verdict;
    }
    std::ifstream in(path_, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>()};
    // A file that failed to open has its fail bit set without end of file, and is caught here
    // rather than verified as empty bytes.
    if (!in.good() && !in.eof())
    {
        verdict.verification.reason = "cannot read the file";
        return verdict;
    }
    verdict.verification = VerifyReplay(bytes, runner_);
    return verdict;
}

std::string VerdictLine(const FileVerdict& verdict_)
{
    const ReplayVerification& v = verdict_.verification;
    if (v.verified)
        return fmt::format("verified: {0} ({1})", verdict_.path.string(), Describe(v.replayed));
    return fmt::format("rejected: {0}: {1}", verdict_.path.string(), v.reason);
}

Summary VerifyFiles(const std::vector<std::filesystem::path>& files_, BattleSimulator& runner_,
                    std::FILE* out_)
{
    Summary summary;
    for (const std::filesystem::path& file : files_)
    {
        const FileVerdict verdict = VerifyFile(file, runner_);
        (verdict.verification.verified ? summary.verified : summary.rejected) += 1;
        std::fprintf(out_, "%s\n", VerdictLine(verdict).c_str());
        // Flushed per file, so progress shows during a long run even when the output is a pipe.
        std::fflush(out_);
    }
    std::fprintf(out_, "%d replays: %d verified, %d rejected\n", summary.verified + summary.rejected,
                 summary.verified, summary.rejected);
    return summary;
}

} // namespace mf::verify
