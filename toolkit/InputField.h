#pragma once
// A one-line text field. A tap selects it and turns the platform's text input (and IME) on; the
// text being composed (a Hangul syllable in the making) shows in its own colour after the value,
// and what the IME commits joins the value. A tap elsewhere deselects it; text still being composed
// then is kept, never lost.

#include "engine/core/Component.h"
#include "engine/platform/InputState.h"
#include "toolkit/Callbacks.h"
#include "toolkit/PointerListener.h"

#include <string>

namespace toolkit
{

class Label;

enum class InputType : uint8_t
{
    STANDARD,
    PASSWORD, // shown as '*'
};

class InputField : public engine::Component, public PointerListener
{
public:
    void Awake() override;
    void Update() override;
    void OnDisable() override;

    // The label that shows the text; the first label below the field by default.
    Label* label() const;
    void SetLabel(Label* label_);

    const std::string& value() const { return _value; }
    // Malformed UTF-8 and control characters are dropped, and the limit applies.
    void SetValue(const std::string& value_);
    const std::string& composition() const { return _composition; }
    // In characters (code points); 0 for no limit.
    int characterLimit() const { return _limit; }
    void SetCharacterLimit(int limit_);
    InputType inputType() const { return _type; }
    void SetInputType(InputType type_);
    // Shown, greyed, while the field is empty and not selected.
    const std::string& defaultText() const { return _defaultText; }
    void SetDefaultText(const std::string& text_);

    bool isSelected() const { return _selected; }
    void Select();
    void Deselect();
    // Text typed or committed by the IME, as the platform delivers it.
    void Insert(const std::string& utf8_);
    // Removes the last character.
    void DeleteBackward();
    // One frame of the platform's text input, while selected: commits join the value, the
    // composition is shown. Update feeds it the engine's input.
    void ApplyInput(const engine::InputState& input_);
    // The value is final (the return key): onSubmit runs.
    void Submit();

    Callbacks<const std::string&>& onChange() { return _onChange; }
    Callbacks<const std::string&>& onSubmit() { return _onSubmit; }

    void OnSelect(bool selected_) override;

private:
    void _SetValue(std::string value_);
    void _SetTextInput(bool on_);
    void _Refresh();

    engine::Handle<engine::Component> _label; // Label
    std::string _value;
    std::string _composition;
    std::string _defaultText;
    int _limit = 0;
    InputType _type = InputType::STANDARD;
    bool _selected = false;
    Callbacks<const std::string&> _onChange;
    Callbacks<const std::string&> _onSubmit;
};

} // namespace toolkit
