/*
 * Builds the rows of the option panel and connects their controls to the option, coupon, tutorial
 * and challenge code. Each row comes from its static Create, which lays out the shared strip and
 * caption through RowObject and then adds its own controls. Rows with buttons keep the ID of each
 * click handler from Bind in _Initialize and give it back through Unbind in _UnInitialize.
 * _OnActive shows the parts, and _OnRefresh sets texts and marks from the current settings, so a
 * row holds no copy of a setting. Click handlers that change a setting write it to OptionManager
 * first and refresh afterwards.
 */
#include "lobby/UILobbyOptionRows.h"

#include "app/LogManager.h"
#include "app/OptionManager.h"
#include "app/SoundManager.h"
#include "battle/replay/ChallengeBattle.h"
#include "engine/core/Object.h"
#include "server/CouponOptions.h"
#include "tables/ResourceTables.h"
#include "tables/StringTable.h"
#include "toolkit/Button.h"
#include "toolkit/Sprite.h"
#include "ui/UIBuilder.h"
#include "ui/UILayerMessagePopup.h"
#include "ui/UILayerTutorialPopup.h"
#include "user/UserLocal.h"
#include "user/UserManager.h"

#include <algorithm>

namespace mf
{

namespace
{

// The row strip: a long slot across the panel, the caption on its left.
constexpr float ROW_WIDTH = 900;
constexpr float ROW_HEIGHT = 76;
// The caption is placed by its centre and covers x -430 to -170, clear of the controls, which
// begin at -58.
constexpr float CAPTION_X = -300;
constexpr float CAPTION_WIDTH = 260;
// The controls on the right half, three button columns wide.
constexpr float BUTTON_WIDTH = 156;
constexpr float BUTTON_HEIGHT = 58;
// Column centres. With a button width of 156 the columns cover -58 to 98, 112 to 268 and 282 to
// 438, each 14 units apart.
constexpr float COLUMN_X[3] = {20, 190, 360};
// The language row offers all four languages in narrower columns over the same span.
constexpr float LANGUAGE_WIDTH = 116;
// At a width of 116 the four buttons cover -58 to 436 with gaps of 10, nearly the span of the
// three wider columns.
constexpr float LANGUAGE_X[4] = {0, 126, 252, 378};
// A wide control covers 112 to 438, exactly the second and third columns with the gap between
// them.
constexpr float WIDE_X = 275;
constexpr float WIDE_WIDTH = 326;

// Scales the three colour channels by a fraction and keeps alpha. The product is computed as int,
// so it does not wrap at 255, and the cap matters for fractions above 1. White at 3/4 gives 255 *
// 3 / 4 = 191 per channel.
engine::Color Shade(engine::Color color_, int numerator_, int denominator_)
{
    auto part = [&](uint8_t c_)
    {
        return static_cast<uint8_t>(std::min(255, c_ * numerator_ / denominator_));
    };
    return {part(color_.r), part(color_.g), part(color_.b), color_.a};
}

// A chunky button from the atlas: the background takes the touches and changes shade with the
// button's state; the main sprite, when given, lies over it and marks the chosen option.
UISimpleLabelView* OptionButton(engine::Object* parent_, const char* name_, const std::string& text_,
                                float x_, float width_, const char* backgroundSprite_,
                                const char* selectedSprite_)
{
    engine::Object* object = UIBuilder::Object(name_, parent_, {x_, 0, 0});
    toolkit::Sprite* background = UIBuilder::Sprite(*object, backgroundSprite_, width_, BUTTON_HEIGHT);
    background->SetRaycastTarget(true);
    // Depths put the background at 3, above the row's strip at 2, the chosen mark at 4 and the
    // text at 5, so the text stays readable over the mark.
    background->SetDepth(3);
    auto* button = object->AddComponent<toolkit::Button>();
    button->SetTarget(background);
    button->SetStateColor(toolkit::ButtonState::NORMAL, UIColors::WHITE);
    button->SetStateColor(toolkit::ButtonState::HOVER, UIColors::WHITE);
    button->SetStateColor(toolkit::ButtonState::PRESSED, Shade(UIColors::WHITE, 3, 4));
    button->SetStateColor(toolkit::ButtonState::DISABLED, {160, 160, 170, 255});

    UISimpleLabelView::Parts parts;
    // Plain action buttons pass null and get no main sprite, as they have no chosen state to show.
    if (selectedSprite_ != nullptr)
    {
        engine::Object* selected = UIBuilder::Object("Selected", object);
        parts.mainSprite = UIBuilder::Sprite(*selected, selectedSprite_, width_, BUTTON_HEIGHT);
        parts.mainSprite->SetDepth(4);
    }
    engine::Object* labelObject = UIBuilder::Object("Label", object, {0, 2, 0});
    parts.label = UIBuilder::Label(*labelObject, text_, 26, width_ - 20, BUTTON_HEIGHT - 10, UIColors::WHITE);
    parts.label->SetAlignment(toolkit::Alignment::CENTER);
    parts.label->SetDepth(5);
    // The view sits on the same object as the toolkit button. Bind and Unbind later reach that
    // button through the view.
    auto* view = object->AddComponent<UISimpleLabelView>();
    view->SetParts(parts);
    return view;
}

// A choice among several: grey until chosen, teal when it is the current setting.
UISimpleLabelView* ChoiceButton(engine::Object* parent_, const char* name_, const std::string& text_,
                                int column_)
{
    // column_ indexes COLUMN_X and has to be 0, 1 or 2.
    return OptionButton(parent_, name_, text_, COLUMN_X[column_], BUTTON_WIDTH, "Btn_Ranking_Gray",
                        "Btn_Teal");
}

// The row's object with its strip and its caption.
template <class TRow> TRow* RowObject(engine::Object* parent_, const char* name_, float y_)
{
    // Works for a row type that has SetNameLabel. The caption starts out empty and gets its text
    // in the row's refresh, so that it follows the current language.
    engine::Object* object = UIBuilder::Object(name_, parent_, {0, y_, 0});
    if (object == nullptr)
        return nullptr;
    UIBuilder::Sprite(*object, "common_slot", ROW_WIDTH, ROW_HEIGHT)->SetDepth(2);
    auto* row = object->AddComponent<TRow>();
    engine::Object* captionObject = UIBuilder::Object("Name", object, {CAPTION_X, 0, 0});
    toolkit::Label* caption = UIBuilder::Label(*captionObject, "", 30, CAPTION_WIDTH, ROW_HEIGHT - 16);
    caption->SetAlignment(toolkit::Alignment::LEFT);
    caption->SetDepth(3);
    row->SetNameLabel(caption);
    return row;
}

// Returns the handler's ID for Unbind, or 0 when there is no view or button to bind to.
int Bind(UISimpleLabelView* view_, std::function<void()> onClick_)
{
    toolkit::Button* button = view_ != nullptr ? view_->button() : nullptr;
    return button != nullptr ? button->onClick().Add(std::move(onClick_)) : 0;
}

// Removes only the handler with this ID and leaves others on the button alone. The ID is reset
// even if the button is gone, so it cannot be used a second time.
void Unbind(UISimpleLabelView* view_, int& id_)
{
    if (toolkit::Button* button = view_ != nullptr ? view_->button() : nullptr)
        button->onClick().Remove(id_);
    id_ = 0;
}

// Switches a label view through its own OnActive and OnDeactive, whereas _Show sets the active
// flag of a component's object.
void ShowView(UISimpleLabelView* view_, bool active_)
{
    if (view_ == nullptr)
        return;
    if (active_)
        view_->OnActive();
    else
        view_->OnDeactive();
}

void PlayClick()
{
    SoundManager::instance().PlaySound(SoundTable::ID::YES);
}

} // namespace

void UILobbyOptionRow::_SetCaption(int stringID_)
{
    if (toolkit::Label* label = _nameLabel.Get(); label != nullptr)
        label->SetText(StringTable::Get(stringID_));
}

void UILobbyOptionRow::_Show(engine::Component* part_, bool active_)
{
    // The flag is set only if it differs, so showing a part that is already visible does nothing.
    if (part_ != nullptr && part_->GetObject().activeSelf() != active_)
        part_->GetObject().SetActive(active_);
}

// Account

UILobbyOptionAccount* UILobbyOptionAccount::Create(engine::Object* parent_, float y_)
{
    auto* row = RowObject<UILobbyOptionAccount>(parent_, "AccountRow", y_);
    if (row == nullptr)
        return nullptr;
    // The label is 486 wide around x 195 and so ends at 438, in line with the right edge of the
    // buttons in the other rows. The extra width goes to the left, for long names.
    engine::Object* valueObject = UIBuilder::Object("Value", &row->GetObject(), {WIDE_X - 80, 0, 0});
    row->_valueLabel =
        UIBuilder::Label(*valueObject, "", 30, WIDE_WIDTH + 160, ROW_HEIGHT - 16, UIColors::SEA);
    row->_valueLabel.Get()->SetAlignment(toolkit::Alignment::RIGHT);
    row->_valueLabel.Get()->SetDepth(3);
    return row;
}

void UILobbyOptionAccount::_OnActive()
{
    _Show(_nameLabel.Get(), true);
    _Show(_valueLabel.Get(), true);
}

void UILobbyOptionAccount::_OnRefresh()
{
    _SetCaption(STRING_CAPTION);
    const UserLocal* user = UserManager::instance().localUser();
    // Without a local user the name is shown empty.
    if (toolkit::Label* label = _valueLabel.Get(); label != nullptr)
        label->SetText(user != nullptr ? user->nickname() : std::string());
}

// Sound

UILobbyOptionSound* UILobbyOptionSound::Create(engine::Object* parent_, float y_)
{
    auto* row = RowObject<UILobbyOptionSound>(parent_, "SoundRow", y_);
    if (row == nullptr)
        return nullptr;
    // The two choices take the second and third columns; the first stays free.
    row->_onView = ChoiceButton(&row->GetObject(), "On", "ON", 1);
    row->_offView = ChoiceButton(&row->GetObject(), "Off", "OFF", 2);
    return row;
}

void UILobbyOptionSound::_Initialize()
{
    _onClickID = Bind(_onView.Get(), [this] { OnClickOn(); });
    _offClickID = Bind(_offView.Get(), [this] { OnClickOff(); });
}

void UILobbyOptionSound::_UnInitialize()
{
    Unbind(_onView.Get(), _onClickID);
    Unbind(_offView.Get(), _offClickID);
}

void UILobbyOptionSound::_OnActive()
{
    _Show(_nameLabel.Get(), true);
    ShowView(_onView.Get(), true);
    ShowView(_offView.Get(), true);
}

void UILobbyOptionSound::_OnRefresh()
{
    _SetCaption(STRING_CAPTION);
    // One flag drives both marks, so exactly one of the two buttons is shown as chosen.
    const bool isOn = OptionManager::instance().isSoundOn();
    if (UISimpleLabelView* view = _onView.Get())
        view->SetActiveMainSprite(isOn);
    if (UISimpleLabelView* view = _offView.Get())
        view->SetActiveMainSprite(!isOn);
}

void UILobbyOptionSound::_OnClick(bool isOn_)
{
    // The click is requested before the change, so it is played under the old sound setting.
    PlayClick();
    OptionManager::instance().ChangeActiveSound(isOn_);
    OnRefresh();
}

// Language

UILobbyOptionLanguage* UILobbyOptionLanguage::Create(engine::Object* parent_, float y_)
{
    auto* row = RowObject<UILobbyOptionLanguage>(parent_, "LanguageRow", y_);
    if (row == nullptr)
        return nullptr;
    // Each language is offered under its own name, whatever the current one is.
    auto choice = [&](const char* name_, const char* text_, int column_)
    {
        return OptionButton(&row->GetObject(), name_, text_, LANGUAGE_X[column_], LANGUAGE_WIDTH,
                            "Btn_Ranking_Gray", "Btn_Teal");
    };
    row->_korView = choice("Kor", "한국어", 0);
    row->_engView = choice("Eng", "English", 1);
    row->_jpnView = choice("Jpn", "日本語", 2);
    row->_espView = choice("Esp", "Español", 3);
    return row;
}

void UILobbyOptionLanguage::_Initialize()
{
    _korClickID = Bind(_korView.Get(), [this] { OnClickKor(); });
    _engClickID = Bind(_engView.Get(), [this] { OnClickEng(); });
    _jpnClickID = Bind(_jpnView.Get(), [this] { OnClickJpn(); });
    _espClickID = Bind(_espView.Get(), [this] { OnClickEsp(); });
}

void UILobbyOptionLanguage::_UnInitialize()
{
    Unbind(_korView.Get(), _korClickID);
    Unbind(_engView.Get(), _engClickID);
    Unbind(_jpnView.Get(), _jpnClickID);
    Unbind(_espView.Get(), _espClickID);
}

void UILobbyOptionLanguage::_OnActive()
{
    _Show(_nameLabel.Get(), true);
    ShowView(_korView.Get(), true);
    ShowView(_engView.Get(), true);
    ShowView(_jpnView.Get(), true);
    ShowView(_espView.Get(), true);
}

void UILobbyOptionLanguage::_OnRefresh()
{
    _SetCaption(STRING_CAPTION);
    // The marks compare the stored language code with each button's code. A code that matches none
    // of the four leaves all of them unmarked.
    const std::string& current = OptionManager::instance().languageISOCode();
    if (UISimpleLabelView* view = _korView.Get())
        view->SetActiveMainSprite(current == LanguageISOCode::KOR);
    if (UISimpleLabelView* view = _engView.Get())
        view->SetActiveMainSprite(current == LanguageISOCode::ENG);
    if (UISimpleLabelView* view = _jpnView.Get())
        view->SetActiveMainSprite(current == LanguageISOCode::JPN);
    if (UISimpleLabelView* view = _espView.Get())
        view->SetActiveMainSprite(current == LanguageISOCode::ESP);
}

void UILobbyOptionLanguage::OnClickKor()
{
    _OnClick(LanguageISOCode::KOR);
}

void UILobbyOptionLanguage::OnClickEng()
{
    _OnClick(LanguageISOCode::ENG);
}

void UILobbyOptionLanguage::OnClickJpn()
{
    _OnClick(LanguageISOCode::JPN);
}

void UILobbyOptionLanguage::OnClickEsp()
{
    _OnClick(LanguageISOCode::ESP);
}

void UILobbyOptionLanguage::_OnClick(std::string_view languageISOCode_)
{
    PlayClick();
    OptionManager::instance().ChangeLanguageISO(languageISOCode_);
    // Refreshes this row's caption and marks after the manager has the new language; done earlier,
    // it would still read the old one.
    OnRefresh();
}

// Tutorial

UILobbyOptionTutorial* UILobbyOptionTutorial::Create(engine::Object* parent_, float y_)
{
    auto* row = RowObject<UILobbyOptionTutorial>(parent_, "TutorialRow", y_);
    if (row == nullptr)
        return nullptr;
    row->_showView = OptionButton(&row->GetObject(), "Show", "", WIDE_X, WIDE_WIDTH, "Btn_Yellow", nullptr);
    // OptionButton makes its text white; the yellow button gets dark text instead.
    if (UISimpleLabelView* view = row->_showView.Get())
        view->SetTextColor(UIColors::INK);
    return row;
}

void UILobbyOptionTutorial::_Initialize()
{
    _showClickID = Bind(_showView.Get(), [this] { OnClickShow(); });
}

void UILobbyOptionTutorial::_UnInitialize()
{
    Unbind(_showView.Get(), _showClickID);
}

void UILobbyOptionTutorial::_OnActive()
{
    _Show(_nameLabel.Get(), true);
    ShowView(_showView.Get(), true);
}

void UILobbyOptionTutorial::_OnRefresh()
{
    _SetCaption(STRING_CAPTION);
    // The button is created without text and gets it here, in the current language.
    if (UISimpleLabelView* view = _showView.Get())
        view->SetText(StringTable::Get(STRING_SHOW));
}

void UILobbyOptionTutorial::OnClickShow()
{
    UILayerTutorialPopup::Open(TutorialViewType::TOTAL, nullptr);
    PlayClick();
}

// Coupon

namespace
{

// A text field over the first two button columns of a row.
toolkit::InputField* RowField(engine::Object& row_)
{
    // The field's edges come from the button columns: 20 - 78 = -58 on the left and 190 + 78 = 268
    // on the right. That gives a field 326 wide, centred at 105, which follows the columns if they
    // are moved.
    const float fieldLeft = COLUMN_X[0] - BUTTON_WIDTH / 2;
    const float fieldRight = COLUMN_X[1] + BUTTON_WIDTH / 2;
    engine::Object* field = UIBuilder::Object("Input", &row_, {(fieldLeft + fieldRight) / 2, 0, 0});
    toolkit::Sprite* frame = UIBuilder::Sprite(*field, "common_slot", fieldRight - fieldLeft, BUTTON_HEIGHT,
                                               toolkit::SpriteType::SLICED, UIColors::CREAM);
    // The frame takes the touches for the field, as the background does for a button.
    frame->SetRaycastTarget(true);
    frame->SetDepth(3);
    engine::Object* textObject = UIBuilder::Object("Text", field);
    toolkit::Label* text =
        UIBuilder::Label(*textObject, "", 26, fieldRight - fieldLeft - 28, BUTTON_HEIGHT - 14);
    text->SetAlignment(toolkit::Alignment::LEFT);
    text->SetDepth(4);
    auto* input = field->AddComponent<toolkit::InputField>();
    input->SetLabel(text);
    return input;
}

} // namespace

UILobbyOptionCoupon* UILobbyOptionCoupon::Create(engine::Object* parent_, float y_)
{
    auto* row = RowObject<UILobbyOptionCoupon>(parent_, "CouponRow", y_);
    if (row == nullptr)
        return nullptr;
    // The field spans the first two button columns, the check button the third.
    row->_valueLabel = RowField(row->GetObject());
    row->_checkView =
        OptionButton(&row->GetObject(), "Check", "", COLUMN_X[2], BUTTON_WIDTH, "Btn_Green", nullptr);
    return row;
}

void UILobbyOptionCoupon::_Initialize()
{
    // The default is installed only when no function has been set, so a caller can supply its own
    // before Initialize. The same holds for resetCoupon.
    if (!useCoupon)
        useCoupon = [](const std::string& code_)
        {
            CouponOptions::instance().UseCoupon(code_);
        };
    if (!resetCoupon)
        resetCoupon = []
        {
            // The coupon options receive a pointer to the option manager's own list, not a copy.
            CouponOptions::instance().ResetCoupon(&OptionManager::instance().couponList());
        };
    _checkClickID = Bind(_checkView.Get(), [this] { OnClickCheck(); });
}

void UILobbyOptionCoupon::_UnInitialize()
{
    Unbind(_checkView.Get(), _checkClickID);
}

void UILobbyOptionCoupon::_OnActive()
{
    _Show(_nameLabel.Get(), true);
    ShowView(_checkView.Get(), true);
    _Show(_valueLabel.Get(), true);
    // Each time the row is shown it starts with an empty field and a reset coupon state, so
    // nothing typed earlier is left over.
    if (toolkit::InputField* input = _valueLabel.Get())
        input->SetValue("");
    if (resetCoupon)
        resetCoupon();
}

void UILobbyOptionCoupon::_OnRefresh()
{
    _SetCaption(STRING_CAPTION);
    if (UISimpleLabelView* view = _checkView.Get())
        view->SetText(StringTable::Get(STRING_CHECK));
}

void UILobbyOptionCoupon::OnClickCheck()
{
    PlayClick();
    toolkit::InputField* input = _valueLabel.Get();
    // A syllable still being composed belongs to the code the player sees.
    if (input != nullptr && input->isSelected())
        input->Deselect();
    // Copied: emptying the field below must not change the code on its way out.
    const std::string code = input != nullptr ? input->value() : std::string();
    // An empty field brings up a message and never reaches useCoupon.
    if (code.empty())
        UILayerMessagePopup::OpenOneButton(StringTable::Get(STRING_EMPTY_CODE), nullptr);
    else if (useCoupon)
        useCoupon(code);
    // The field is emptied after each check, whether or not a code was sent.
    if (input != nullptr)
        input->SetValue("");
}

UILobbyOptionChallenge* UILobbyOptionChallenge::Create(engine::Object* parent_, float y_)
{
    auto* row = RowObject<UILobbyOptionChallenge>(parent_, "ChallengeRow", y_);
    if (row == nullptr)
        return nullptr;
    // Laid out like the coupon row: the field over the first two columns, the button in the third.
    row->_valueLabel = RowField(row->GetObject());
    row->_playView =
        OptionButton(&row->GetObject(), "Play", "", COLUMN_X[2], BUTTON_WIDTH, "Btn_Green", nullptr);
    return row;
}

void UILobbyOptionChallenge::_Initialize()
{
    // The default starts the battle and returns whether that worked. On failure the reason goes
    // only to the log, and the false result makes OnClickPlay show its message. A function set
    // before Initialize is kept.
    if (!playChallenge)
        playChallenge = [](const Challenge& challenge_)
        {
            std::string error;
            if (ChallengeBattle::Play(challenge_, error))
                return true;
            LogManager::LogWarning("UILobbyOptionChallenge {0}", error);
            return false;
        };
    _playClickID = Bind(_playView.Get(), [this] { OnClickPlay(); });
}

void UILobbyOptionChallenge::_UnInitialize()
{
    Unbind(_playView.Get(), _playClickID);
}

void UILobbyOptionChallenge::_OnActive()
{
    _Show(_nameLabel.Get(), true);
    ShowView(_playView.Get(), true);
    _Show(_valueLabel.Get(), true);
    // Text typed before the row was last hidden is not kept.
    if (toolkit::InputField* input = _valueLabel.Get())
        input->SetValue("");
}

void UILobbyOptionChallenge::_OnRefresh()
{
    _SetCaption(STRING_CAPTION);
    if (UISimpleLabelView* view = _playView.Get())
        view->SetText(StringTable::Get(STRING_PLAY));
}

void UILobbyOptionChallenge::OnClickPlay()
{
    PlayClick();
    toolkit::InputField* input = _valueLabel.Get();
    // Leaving the field first finishes a syllable still being composed, as in the coupon row, so
    // that it is part of the decoded text.
    if (input != nullptr && input->isSelected())
        input->Deselect();
    // A missing field is decoded as an empty string, so it takes the same path as any other input.
    const formats::Result<Challenge> challenge =
        ChallengeCode::Decode(input != nullptr ? input->value() : std::string());
    // The checks run left to right: the decoded value is used only if decoding succeeded and a
    // play function is set. A bad code, a missing function and a battle that does not start all
    // end in the same message. The field keeps its text, so the player can correct the code.
    if (!challenge || !playChallenge || !playChallenge(*challenge.value))
        UILayerMessagePopup::OpenOneButton(StringTable::Get(STRING_BAD_CODE), nullptr);
}

} // namespace mf
