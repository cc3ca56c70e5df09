#pragma once
// Shared set-up of the toolkit tests: an engine without a back end, a UI root at a chosen screen
// size, a text rasterizer with predictable sizes that counts its renders, and pointer helpers that
// go through the engine's scripted input like a player's touches.

#include "engine/Engine.h"
#include "toolkit/TextRasterizer.h"
#include "toolkit/UIInput.h"
#include "toolkit/UIRoot.h"
#include "toolkit/Widget.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace toolkittest
{

// Every code point is half the pixel size wide (CJK a full one); lines are 1.25 times it high.
class FixedRasterizer : public toolkit::TextRasterizer
{
public:
    std::shared_ptr<engine::Texture> Render(const std::string& utf8_, int pixelSize_) override
    {
        ++renders;
        if (utf8_.empty())
            return nullptr;
        float width = 0;
        for (size_t i = 0; i < utf8_.size();)
        {
            const char32_t c = toolkit::DecodeUtf8(utf8_, i);
            width += c >= 0x1100 ? pixelSize_ : pixelSize_ * 0.5f;
        }
        return std::make_shared<toolkit::SizedTexture>(static_cast<int>(width), pixelSize_ * 5 / 4);
    }
    int renders = 0;
};

class UITest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        toolkit::TextRasterizer::Install(&rasterizer);
        toolkit::UIInput::Instance().Reset();
        app = std::make_unique<engine::Engine>();
        rootObject = engine::Object::Create("UIRoot");
        root = rootObject->AddComponent<toolkit::UIRoot>();
    }
    void TearDown() override
    {
        app.reset();
        toolkit::UIInput::Instance().Reset();
        toolkit::TextRasterizer::Install(nullptr);
    }

    uint64_t NextFrame() const { return app->GetTime().frameCount() + 1; }
    void Frames(int count_)
    {
        for (int i = 0; i < count_; ++i)
            app->Step();
    }
    // A design point in screen pixels.
    toolkit::Vector2 Screen(float x_, float y_) const { return root->DesignToScreen({x_, y_}); }
    void Press(float x_, float y_)
    {
        const auto s = Screen(x_, y_);
        app->Script().Press(NextFrame(), s.x, s.y);
        Frames(1);
    }
    void Move(float x_, float y_)
    {
        const auto s = Screen(x_, y_);
        app->Script().Move(NextFrame(), s.x, s.y);
        Frames(1);
    }
    void Release(float x_, float y_)
    {
        const auto s = Screen(x_, y_);
        app->Script().Release(NextFrame(), s.x, s.y);
        Frames(1);
    }
    void Tap(float x_, float y_)
    {
        Press(x_, y_);
        Release(x_, y_);
    }
    // A drag from a to b in steps_ frames, without releasing.
    void DragTo(float ax_, float ay_, float bx_, float by_, int steps_)
    {
        Press(ax_, ay_);
        for (int i = 1; i <= steps_; ++i)
            Move(ax_ + (bx_ - ax_) * i / steps_, ay_ + (by_ - ay_) * i / steps_);
    }
    engine::Object* Child(const char* name_, engine::Object* parent_ = nullptr, float x_ = 0, float y_ = 0)
    {
        engine::Object* object = engine::Object::Create(name_, parent_ ? parent_ : rootObject);
        object->SetLocalPosition({x_, y_, 0});
        return object;
    }
    // A touchable plain widget of a size.
    toolkit::Widget* Touchable(engine::Object* object_, float w_, float h_, int depth_ = 0)
    {
        auto* widget = object_->AddComponent<toolkit::Widget>();
        widget->SetSize(w_, h_);
        widget->SetDepth(depth_);
        widget->SetRaycastTarget(true);
        return widget;
    }

    FixedRasterizer rasterizer;
    std::unique_ptr<engine::Engine> app;
    engine::Object* rootObject = nullptr;
    toolkit::UIRoot* root = nullptr;
};

} // namespace toolkittest
