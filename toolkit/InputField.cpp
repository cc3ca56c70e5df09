/*
 * Holds the text of a one-line field and mirrors it into a Label. Platform text enters through
 * ApplyInput and Insert, direct sets through SetValue; both are cleaned and cut to the limit, then
 * meet in _SetValue, which stores, redraws and only then runs onChange. The IME composition stays
 * apart from the value until it is committed or the field loses selection. _Refresh rebuilds the
 * label's text from the whole state, so a setter only stores and calls it.
 */
#include "toolkit/InputField.h"

#include "engine/Engine.h"
#include "toolkit/Label.h"
#include "toolkit/Markup.h"
#include "toolkit/TextRasterizer.h"
#include "toolkit/UIInput.h"

namespace toolkit
{

namespace
{
constexpr const char* COMPOSITION_COLOR = "[7fb2ff]";
constexpr const char* DEFAULT_TEXT_COLOR = "[9a9a9a]";

// One line of printable text: control characters go; line breaks end the line.
std::string Printable(const std::string& utf8_)
{
    // Line breaks are control characters here and vanish with the rest: "a\nb" becomes "ab".
    // Insert therefore cuts at the break before it calls this.
    const std::string clean = SanitizeUtf8(utf8_);
    std::string out;
    out.reserve(clean.size());
    for (size_t i = 0; i < clean.size();)
    {
        const size_t start = i;
        const char32_t c = DecodeUtf8(clean, i);
        if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0))
            continue;
        out.append(clean, start, i - start);
    }
    return out;
}

// Counts code points but cuts at a byte index, so a multi-byte character stays whole: limit 2 on
// "éab" moves i to 2, then 3, and keeps "éa". A limit of 0 keeps everything.
std::string Truncate(const std::string& s_, int limit_)
{
    if (limit_ <= 0)
        return s_;
    size_t i = 0;
    for (int n = 0; n < limit_ && i < s_.size(); ++n)
        DecodeUtf8(s_, i);
    return s_.substr(0, i);
}

std::string Stars(const std::string& s_)
{
    return std::string(CodePointCount(s_), '*');
}
} // namespace

void InputField::Awake()
{
    MakeTouchable(*this);
    if (!_label)
        _label = GetObject().GetComponentInChildren<Label>(true);
    _Refresh();
}

void InputField::OnDisable()
{
    if (_selected)
        Deselect();
}

Label* InputField::label() const
{
    return static_cast<Label*>(_label.Get());
}

void InputField::SetLabel(Label* label_)
{
    _label = label_;
    _Refresh();
}

void InputField::SetValue(const std::string& value_)
{
    _SetValue(Truncate(Printable(value_), _limit));
}

void InputField::SetCharacterLimit(int limit_)
{
    _limit = limit_ < 0 ? 0 : limit_;
    // A value that is now too long is shortened at once, and onChange runs for it.
    _SetValue(Truncate(_value, _limit));
}

void InputField::SetInputType(InputType type_)
{
    _type = type_;
    _Refresh();
}

void InputField::SetDefaultText(const std::string& text_)
{
    _defaultText = text_;
    _Refresh();
}

void InputField::_SetValue(std::string value_)
{
    if (value_ == _value)
        return;
    _value = std::move(value_);
    _Refresh();
    _onChange.Invoke(_value);
}

void InputField::Select()
{
    UIInput::Instance().Select(&GetObject());
}

void InputField::Deselect()
{
    if (UIInput::Instance().selected() == &GetObject())
        UIInput::Instance().Select(nullptr);
    else if (_selected)
        OnSelect(false);
}

void InputField::OnSelect(bool selected_)
{
    if (selected_ == _selected)
        return;
    // Set before the Insert below, so the redraw and the callbacks it sets off already see the
    // field as deselected.
    _selected = selected_;
    if (!selected_ && !_composition.empty())
    {
        // Leaving the field while composing keeps what was being typed.
        std::string pending = std::move(_composition);
        // A moved-from string has unspecified content; left uncleared, it could be drawn again
        // after the value it has just joined.
        _composition.clear();
        Insert(pending);
    }
    _SetTextInput(selected_);
    _Refresh();
}

void InputField::_SetTextInput(bool on_)
{
    if (engine::Engine::Exists())
        if (engine::Backend* backend = engine::Engine::Current().GetBackend())
            backend->SetTextInput(on_);
}

// "ab\ncd" adds "ab", submits and drops "cd". The value is stored before Submit, so onSubmit
// receives the new text.
void InputField::Insert(const std::string& utf8_)
{
    std::string text = SanitizeUtf8(utf8_);
    const size_t lineEnd = text.find_first_of("\r\n");
    const bool submits = lineEnd != std::string::npos;
    if (submits)
        text.erase(lineEnd);
    std::string value = _value + Printable(text);
    _SetValue(Truncate(value, _limit));
    if (submits)
        Submit();
}

void InputField::DeleteBackward()
{
    if (_value.empty())
        return;
    // Steps back over continuation bytes (10xxxxxx) to the lead byte. For "a한", bytes 61 ED 95 9C,
    // cut goes 3, 2, 1 and "a" remains.
    size_t cut = _value.size() - 1;
    while (cut > 0 && (static_cast<unsigned char>(_value[cut]) & 0xC0) == 0x80)
        --cut;
    _SetValue(_value.substr(0, cut));
}

void InputField::Submit()
{
    _onSubmit.Invoke(_value);
}

void InputField::Update()
{
    if (_selected && engine::Engine::Exists())
        ApplyInput(engine::Engine::Current().Input());
}

void InputField::ApplyInput(const engine::InputState& input_)
{
    if (!_selected)
        return;
    // Commits go in before the composition is read, so a finished syllable joins the value and the
    // next one follows it within one frame.
    for (const std::string& text : input_.textInput)
        Insert(text);
    const std::string composition = Printable(input_.composition);
    if (composition != _composition)
    {
        _composition = composition;
        _Refresh();
    }
}

void InputField::_Refresh()
{
    Label* target = label();
    if (!target)
        return;
    // The colours are tags, so markup must be on; the text itself is escaped so that a typed "["
    // cannot start a tag.
    target->SetMarkup(true);
    if (_value.empty() && _composition.empty() && !_selected)
    {
        target->SetText(_defaultText.empty() ? ""
                                             : DEFAULT_TEXT_COLOR + Markup::Escape(_defaultText) + "[-]");
        return;
    }
    const bool hide = _type == InputType::PASSWORD;
    std::string shown = Markup::Escape(hide ? Stars(_value) : _value);
    if (!_composition.empty())
        shown += COMPOSITION_COLOR + Markup::Escape(hide ? Stars(_composition) : _composition) + "[-]";
    if (_selected)
        shown += "|";
    target->SetText(shown);
}

} // namespace toolkit
