#pragma once
// Shared helpers of the engine tests: a log catcher, and a component that records its hooks.

#include "engine/Engine.h"
#include "engine/core/Log.h"

#include <string>
#include <vector>

namespace enginetest
{

// Collects engine errors while alive, so a test can check that a failure was reported.
class LogCapture
{
public:
    LogCapture()
    {
        engine::Log::SetSink(
            [this](engine::LogLevel level_, const std::string& text_)
            {
                if (level_ == engine::LogLevel::ERROR)
                    errors.push_back(text_);
            });
    }
    ~LogCapture() { engine::Log::SetSink(nullptr); }
    bool Contains(const std::string& part_) const
    {
        for (const auto& error : errors)
            if (error.find(part_) != std::string::npos)
                return true;
        return false;
    }

    std::vector<std::string> errors;
};

// Appends "<name>.<Hook>" to a shared journal for every hook it receives.
class Recorder : public engine::Component
{
public:
    Recorder(std::vector<std::string>& journal_, std::string name_)
        : journal(journal_), name(std::move(name_))
    {
    }

    void Awake() override { _Note("Awake"); }
    void OnEnable() override { _Note("OnEnable"); }
    void Start() override { _Note("Start"); }
    void FixedUpdate() override { _Note("FixedUpdate"); }
    void Update() override { _Note("Update"); }
    void LateUpdate() override { _Note("LateUpdate"); }
    void OnDisable() override { _Note("OnDisable"); }
    void OnDestroy() override { _Note("OnDestroy"); }

    std::vector<std::string>& journal;
    std::string name;

private:
    void _Note(const char* hook_) { journal.push_back(name + "." + hook_); }
};

} // namespace enginetest
