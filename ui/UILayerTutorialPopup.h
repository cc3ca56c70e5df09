#pragma once
// The tutorial popup: pages through a fixed series of tutorial pages, one per tap. A page is a picture
// without words and the title and line the popup writes over it in the player's language, so one set
// of pictures serves every language. Below the picture a dot per page of the series marks the one
// shown. The series and the close action are static, so a caller can set them before the layer of
// the next scene exists; the close action runs at most once, when the popup is next closed.

#include "engine/core/Handle.h"
#include "engine/platform/Renderer.h"
#include "toolkit/Button.h"
#include "toolkit/Label.h"
#include "toolkit/Sprite.h"
#include "ui/UILayerAbstract.h"

#include <boost/describe/enum.hpp>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace mf
{

// Which part of the tutorial series the popup shows.
enum class TutorialViewType : int32_t
{
    TOTAL = 0,  // the whole series
    LOBBY = 1,  // the lobby part
    INGAME = 2, // the battle part
    NONE = 3,
};
BOOST_DESCRIBE_ENUM(TutorialViewType, TOTAL, LOBBY, INGAME, NONE)

class UILayerTutorialPopup : public UILayerAbstract
{
public:
    static constexpr int STRING_QUESTION_CLOSE = 908041;
    static constexpr int STRING_CLOSE = 908042;
    // The tap hint under the picture: more to come, or the last picture.
    static constexpr int STRING_HINT_NEXT = 908043;
    static constexpr int STRING_HINT_LAST = 908044;
    // Page n (from 1) has the title TITLE_STRING_BASE + n and the line LINE_STRING_BASE + n.
    static constexpr int TITLE_STRING_BASE = 909100;
    static constexpr int LINE_STRING_BASE = 909200;
    // The box a picture is fitted into (keeping its shape), a little above the screen's centre to
    // leave room for the page indicator and the hint below it.
    static constexpr float PICTURE_BOX_WIDTH = 1160;
    static constexpr float PICTURE_BOX_HEIGHT = 600;
    static constexpr float PICTURE_CENTER_Y = 22;
    static constexpr float FRAME_BORDER = 12;
    // The title's ribbon at the picture's top and the line's panel at its bottom, inside the picture.
    static constexpr float RIBBON_WIDTH = 560;
    static constexpr float RIBBON_HEIGHT = 72;
    static constexpr float PANEL_WIDTH = 1000;
    static constexpr float PANEL_HEIGHT = 136;
    static constexpr float TEXT_MARGIN = 18;
    static constexpr float PAGE_PILL_WIDTH = 132;
    static constexpr float DOT_SIZE = 18;
    static constexpr float DOT_SPACING = 26;

    // Stores the series and the close action (either stays stored when there is no layer to show),
    // then shows the layer of the current scene if it has one.
    static void Open(TutorialViewType type_, std::function<void()> onClose_);
    // Hides the layer, refreshes every layer and runs the stored close action once.
    static void Close();
    static TutorialViewType tutorialViewType() { return _tutorialViewType; }
    static bool hasCloseAction() { return static_cast<bool>(_delegateClose); }

    // The pages of a series (numbered from 1 over the whole tutorial), in the order they are shown;
    // page n shows the picture TUTORIAL_1 + n - 1.
    static std::vector<int> SeriesPages(TutorialViewType type_);
    // A page's title and line in the current language, the name of the button it shows filled in.
    static std::string PageTitle(int page_);
    static std::string PageLine(int page_);

    UILayerType GetLayerType() const override { return UILayerType::TUTORIAL_POPUP; }
    bool IsPopup() const override { return true; }

    // What the template wires up; only the picture and the click area are required.
    struct Parts
    {
        toolkit::TextureWidget* texture = nullptr;
        toolkit::EventTrigger* clickEventTrigger = nullptr;
        toolkit::Widget* frame = nullptr;
        toolkit::Label* pageLabel = nullptr;
        toolkit::Label* hintLabel = nullptr;
        toolkit::Widget* ribbon = nullptr;
        toolkit::Label* titleLabel = nullptr;
        toolkit::Widget* panel = nullptr;
        toolkit::Label* lineLabel = nullptr;
        // One dot per page of the longest series, in a row centred under the picture.
        std::vector<toolkit::Sprite*> dots;
    };
    void SetParts(const Parts& parts_);

    toolkit::TextureWidget* texture() const { return _texture.Get(); }
    int loadedImageCount() const { return static_cast<int>(_imageList.size()); }
    toolkit::Label* pageLabel() const { return _pageLabel.Get(); }
    toolkit::Label* hintLabel() const { return _hintLabel.Get(); }
    toolkit::Label* titleLabel() const { return _titleLabel.Get(); }
    toolkit::Label* lineLabel() const { return _lineLabel.Get(); }
    // The dots shown (one per page of the series) and which of them is lit, -1 for none.
    int shownDotCount() const;
    int litDot() const { return _litDot; }
    int imageIndex() const { return _imageIndex; }
    int imageCount() const { return static_cast<int>(_imageList.size()); }

    void _OnClick();

protected:
    void _Initialize() override;
    void _UnInitialize() override;
    void _OnActive() override;
    void _OnDeactive() override;
    void _OnRefresh() override;
    void _OnBack() override;

private:
    static UILayerTutorialPopup* _Layer();
    void _ResetImageList();
    void _SetImage();
    void _FitPicture(const engine::Texture* image_);
    void _RefreshCaptions();
    void _RefreshDots();

    engine::Handle<toolkit::TextureWidget> _texture;
    engine::Handle<toolkit::EventTrigger> _clickEventTrigger;
    engine::Handle<toolkit::Widget> _frame;
    engine::Handle<toolkit::Label> _pageLabel;
    engine::Handle<toolkit::Label> _hintLabel;
    engine::Handle<toolkit::Widget> _ribbon;
    engine::Handle<toolkit::Label> _titleLabel;
    engine::Handle<toolkit::Widget> _panel;
    engine::Handle<toolkit::Label> _lineLabel;
    std::vector<engine::Handle<toolkit::Sprite>> _dots;
    int _clickID = 0;
    int _imageIndex = 0;
    int _litDot = -1;
    std::vector<std::shared_ptr<engine::Texture>> _imageList;
    std::vector<int> _imageIDs; // the resources of _imageList, released on close
    std::vector<int> _pages;    // the series' pages, for their texts

    static inline TutorialViewType _tutorialViewType = TutorialViewType::NONE;
    static inline std::function<void()> _delegateClose;
};

} // namespace mf
