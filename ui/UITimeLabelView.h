#pragma once
// A remaining time on a label, in days and hours, hours and minutes, minutes and seconds, or as a
// digital clock, with optional texts before and after. Built without allocating, set only when the
// text changed.

#include "app/StringBuilderBinder.h"
#include "engine/core/Handle.h"
#include "toolkit/Label.h"
#include "ui/BaseView.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace mf
{

class UITimeLabelView : public BaseView
{
public:
    enum class TimeLabelViewType : int32_t
    {
        UNTIL_MIN = 0,
        UNTIL_HOUR = 1,
        UNTIL_DAY = 2,
        NONE = 3,
    };
    static constexpr int STRING_DAY = 900031;
    static constexpr int STRING_HOUR = 900032;
    static constexpr int STRING_MINUTE = 900033;
    static constexpr int STRING_SECOND = 900034;

    void SetTimeLabelTarget(toolkit::Label* timeLabel_) { _timeLabel = timeLabel_; }

    void SetTimeLabel(std::chrono::seconds time_, TimeLabelViewType type_, bool isDigital_);
    void SetTimeLabel(std::optional<std::chrono::seconds> time_, TimeLabelViewType type_, bool isDigital_);
    void SetPrevText(const std::string& text_, bool spacing_);
    void SetNextText(const std::string& text_, bool spacing_);

    // The text last built.
    const std::string& text() const { return _timeSBB.bindedString(); }

private:
    void _AppendTwoDigits(int64_t value_);

    engine::Handle<toolkit::Label> _timeLabel;
    StringBuilderBinder _timeSBB{64};
    std::string _prevText;
    std::string _nextText;
    bool _isPrevSpacing = false;
    bool _isNextSpacing = false;
};

} // namespace mf
