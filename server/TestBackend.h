#pragma once
// A developer screen that exercises the backend commands against the signed-in account: at start it
// loads several records and shows the rank and the money; its buttons load the purchase record, save
// edited money and write a test score into the ranking.

#include "app/Singleton.h"
#include "engine/routine/Routine.h"

#include <string>

namespace engine
{
class Scene;
}
namespace toolkit
{
class Button;
class InputField;
class Label;
} // namespace toolkit

namespace mf
{

class GameData;

class TestBackend final : public Singleton<TestBackend>
{
public:
    static constexpr const char* SCENE_NAME = "BackendTestScene";

    // What the scene wires up.
    struct Views
    {
        toolkit::InputField* gold = nullptr;
        toolkit::InputField* gem = nullptr;
        toolkit::Button* load = nullptr;
        toolkit::Button* save = nullptr;
        toolkit::Label* rank = nullptr;
        toolkit::InputField* rankScore = nullptr;
        toolkit::Button* rankSave = nullptr;
        toolkit::InputField* coupon = nullptr;
        toolkit::Button* useCoupon = nullptr;
    };

    TestBackend() = default;
    explicit TestBackend(Views views_) : _views(views_) {}

    void Awake() override;
    void Start() override;

    void OnClickLoad();
    void OnClickSave();
    void OnClickRankSave();
    void OnClickUseCoupon();

    // The start routine has run every step.
    bool isReady() const { return _isReady; }
    const Views& views() const { return _views; }

private:
    engine::Routine _StartRoutine();
    engine::Routine _RankSaveRoutine(int score_);
    // The one-time purchase record.
    static GameData& ShopRecord();

    Views _views;
    bool _isReady = false;
};

// Builds the screen: a UI root with the inputs, buttons and rank label, the server manager (initialised
// with the configured settings) and the local user when the game has not made them yet.
void RegisterBackendTestScene(engine::Scene& scene_);

} // namespace mf
