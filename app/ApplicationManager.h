#pragma once
// The application's root: starts every manager in a fixed order on its first frame, runs the
// per-frame ticks that belong to no scene, hosts routines that outlive scenes, and tears the
// managers down in a fixed order when the application quits.

#include "app/ManagerSteps.h"
#include "app/StringBuilderBinder.h"
#include "engine/core/Component.h"
#include "engine/routine/Routine.h"
#include "services/ads/AdsSettings.h"

#include <optional>
#include <string>

namespace mf
{

class ApplicationManager final : public engine::Component
{
public:
    // The one root, made on first use on an object that survives scene loads.
    static ApplicationManager* instance();
    static bool Exists() { return _instance != nullptr; }

    // The ads test flag: true while the program loads, cleared when the root is created.
    static inline bool isTest = true;

    bool isInitialize = false;
    // "v", the application version, " L".
    const std::string& version() const { return _versionSBB.bindedString(); }

    // Tears the managers down in the shutdown order; runs once, also when the root is destroyed.
    void Shutdown();

    // One step of the start-up list as the game takes it (the tables read through the resources, the
    // ads with the test flag and the deployment settings), and its undoing at shutdown.
    static void StartManager(ManagerStep step_);
    static void StopManager(ManagerStep step_);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Routine _StartUp();
    // The ad service's deployment settings; none (no ad loads) when the file is missing or bad.
    static services::AdsSettings _ReadAdsSettings();
    static constexpr const char* ADS_SETTINGS_PATH = "Settings/Ads";
    // The tables read their files through the resources.
    static std::optional<std::string> _ReadTableText(const std::string& path_);

    static inline ApplicationManager* _instance = nullptr;
    StringBuilderBinder _versionSBB{16};
    bool _isShutdown = false;
};

} // namespace mf
