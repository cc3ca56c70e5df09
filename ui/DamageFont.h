#pragma once
// A damage, heal or dodge number over a unit: digit sprites (or a dodge marker) that fade, scale,
// glide, fly in an arc and jitter as their template says, then report that they are done. The
// battle keeps a fixed ring of them and restarts the oldest for each new number.

#include "app/StringBuilderBinder.h"
#include "battle/DamageFontType.h"
#include "engine/core/Handle.h"
#include "engine/core/Math3D.h"
#include "engine/core/Object.h"
#include "engine/platform/Renderer.h"
#include "toolkit/Geometry.h"
#include "toolkit/Label.h"
#include "toolkit/Layouts.h"
#include "toolkit/Sprite.h"

#include <climits>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace mf
{

class DamageFont : public engine::Component
{
public:
    struct DamageFontTimeInfo
    {
        float currentTime = 0;
        float startTime = 0;
        float duationTime = 0;
    };
    struct AlphaInfo : DamageFontTimeInfo
    {
        float fromAlpha = 1;
        float toAlpha = 0;
    };
    struct ScaleInfo : DamageFontTimeInfo
    {
        toolkit::Vector2 fromScale;
        toolkit::Vector2 toScale;
    };
    struct MoveInfo : DamageFontTimeInfo
    {
        toolkit::Vector2 toPosition;
    };
    struct ArcInfo : DamageFontTimeInfo
    {
        bool useRandomAngle = false;
        float minAngle = 70;
        float maxAngle = 110;
        float angle = 90;
        float speed = 1.2f;
        float gravityFactor = 5;
        float gravity = 0;
    };
    struct ShakeInfo : DamageFontTimeInfo
    {
        float widthAndHeightLimit = 0.02f;
    };

    // Template settings. A missing entry (an empty optional) switches its effect off at set-up.
    int _stringCapacity = 32;
    bool alpha = false, scale = false, move = false, arc = false, shake = false;
    engine::Vector3 localPosition;
    engine::Vector3 localPositionRandomOffsetMin;
    engine::Vector3 localPositionRandomOffsetMax;
    float lifeTime = 1;
    engine::Color positiveColor{255, 255, 255, 255};
    engine::Color negativeColor{255, 255, 255, 255};
    int fontSize = 40;
    float shakeTime = 0.03f;
    std::vector<std::optional<AlphaInfo>> _alphaInfo;
    std::vector<std::optional<ScaleInfo>> _scaleInfo;
    std::vector<std::optional<MoveInfo>> _moveInfo;
    std::vector<std::optional<ArcInfo>> _arcInfo;
    std::vector<std::optional<ShakeInfo>> _shakeInfo;

    // State.
    bool init = false;
    engine::Color color{255, 255, 255, 255};
    float currentTime = 0;
    engine::Handle<toolkit::Widget> targetWidget;
    float checkTime = 0;
    engine::Vector3 screenLocalOffset;
    std::function<void(DamageFont*)> delegateOnStop;

    struct Parts
    {
        toolkit::Sprite* bgSprite = nullptr;
        toolkit::Grid* digitGrid = nullptr;
        toolkit::Sprite* firstDigitSprite = nullptr;
        toolkit::Sprite* secondDigitSprite = nullptr;
        toolkit::Sprite* thirdDigitSprite = nullptr;
        toolkit::Widget* dodgeWidget = nullptr;
    };
    // What the template wires up.
    void SetParts(const Parts& parts_);

    // A stand-in number: digit sprites in a grid, a dodge marker, a pop, a rise and a fade.
    static DamageFont* CreateDefault(engine::Object* parent_);

    void OnEnable() override;
    void Update() override;

    void SetUp();
    void SetDepth(int depth_, int& resultDepth_);
    void Play(int value_, const engine::Vector3& startPosition_, engine::Object* target_,
              DamageFontType type_, bool isPositive_, std::optional<engine::Color> color_ = std::nullopt,
              std::optional<engine::Vector3> localPosition_ = std::nullopt);
    void Reset();
    void ReSetup();
    void Stop();
    // One frame of dt_ seconds.
    void Step(float dt_);

    void SetLifeTime(const DamageFontTimeInfo& entry_);
    template <class T> static void ResetInfo(std::vector<std::optional<T>>& entries_)
    {
        for (auto& entry : entries_)
            if (entry)
                entry->currentTime = 0;
    }
    bool IsKeyTime(const DamageFontTimeInfo& entry_) const;

    toolkit::Sprite* firstDigitSprite() const { return _firstDigitSprite.Get(); }
    toolkit::Sprite* secondDigitSprite() const { return _secondDigitSprite.Get(); }
    toolkit::Sprite* thirdDigitSprite() const { return _thirdDigitSprite.Get(); }
    toolkit::Widget* dodgeWidget() const { return _dodgeWidget.Get(); }
    toolkit::Label* label() const { return _label.Get(); }
    engine::Object* followTarget() const { return _followTargetGameObject.Get(); }

private:
    template <class T> bool _CheckEffect(bool& enabled_, std::vector<std::optional<T>>& entries_);
    void _ApplyColor();
    void _Place();

    engine::Handle<toolkit::Sprite> _bgSprite;
    engine::Handle<toolkit::Grid> _digitGrid;
    engine::Handle<toolkit::Sprite> _firstDigitSprite;
    engine::Handle<toolkit::Sprite> _secondDigitSprite;
    engine::Handle<toolkit::Sprite> _thirdDigitSprite;
    engine::Handle<toolkit::Widget> _dodgeWidget;
    engine::Handle<toolkit::Label> _label;
    engine::Handle<engine::Object> _followTargetGameObject;
    std::optional<StringBuilderBinder> _sbb;
    std::vector<toolkit::Widget*> _childWidgets;
    bool _childWidgetsCollected = false;
    bool _setUpOnce = false;
    engine::Vector3 _startPos, _targetPos, _shakePos, _movePos, _arcPos;
};

} // namespace mf
