/*
 * Turns a number of seconds into label text, choosing the form by the length of the time, the view
 * type and the digital flag. SetPrevText and SetNextText only store their texts, so a change shows
 * at the next SetTimeLabel. That call rebuilds the whole text in one reused buffer, which text()
 * also returns, and touches the label last.
 */
#include "ui/UITimeLabelView.h"

#include "tables/StringTable.h"
#include "toolkit/Label.h"
#include "ui/UIData.h"

namespace mf
{

void UITimeLabelView::SetPrevText(const std::string& text_, bool spacing_)
{
    _prevText = text_;
    _isPrevSpacing = spacing_;
}

void UITimeLabelView::SetNextText(const std::string& text_, bool spacing_)
{
    _nextText = text_;
    _isNextSpacing = spacing_;
}

// An empty time does not clear anything: the label and the last built text stay as they are.
void UITimeLabelView::SetTimeLabel(std::optional<std::chrono::seconds> time_, TimeLabelViewType type_,
                                   bool isDigital_)
{
    if (time_)
        SetTimeLabel(*time_, type_, isDigital_);
}

// Writes 7 as 07 and 42 as 42. A negative value becomes 00, so an expired time shows as zeros on
// the clock. Callers pass remainders, so the value stays below 60.
void UITimeLabelView::_AppendTwoDigits(int64_t value_)
{
    if (value_ < 0)
    {
        _timeSBB.Append("00");
        return;
    }
    if (value_ < 10)
        _timeSBB.Append("0");
    _timeSBB.Append(static_cast<int>(value_));
}

void UITimeLabelView::SetTimeLabel(std::chrono::seconds time_, TimeLabelViewType type_, bool isDigital_)
{
    // Components as a time span has them: each truncated toward zero, the sign kept.
    const int64_t total = time_.count();
    // 93784 seconds give 1 day, 2 hours (26 % 24), 3 minutes (1563 % 60) and 4 seconds.
    const int64_t days = total / 86400;
    const int64_t hours = (total / 3600) % 24;
    const int64_t minutes = (total / 60) % 60;
    const int64_t seconds = total % 60;
    const double totalDays = static_cast<double>(total) / 86400.0;
    const double totalHours = static_cast<double>(total) / 3600.0;
    const double totalMinutes = static_cast<double>(total) / 60.0;

    _timeSBB.Clear();
    if (!_prevText.empty())
    {
        _timeSBB.Append(_prevText);
        if (_isPrevSpacing)
            _timeSBB.Append(UIData::BLANK);
    }
    // The day form and the hour form turn this off, so the following text appears just after
    // minutes and seconds or after the clock.
    bool withNext = true;
    // Tested before isDigital_, so with these types a time of a day or more is spelled out even
    // when a clock was asked for.
    if ((type_ == TimeLabelViewType::UNTIL_DAY || type_ == TimeLabelViewType::NONE) && totalDays >= 1)
    {
        _timeSBB.Append(static_cast<int>(days)).Append(StringTable::Get(STRING_DAY)).Append(UIData::BLANK);
        _timeSBB.Append(static_cast<int>(hours)).Append(StringTable::Get(STRING_HOUR));
        withNext = false;
    }
    else if (!isDigital_)
    {
        if (type_ != TimeLabelViewType::UNTIL_MIN && totalHours >= 1)
        {
            _timeSBB.Append(static_cast<int>(hours))
                .Append(StringTable::Get(STRING_HOUR))
                .Append(UIData::BLANK);
            _timeSBB.Append(static_cast<int>(minutes)).Append(StringTable::Get(STRING_MINUTE));
            withNext = false;
        }
        else
        {
            // Below a minute the minutes are left out: 45 seconds show the seconds alone.
            if (totalMinutes >= 1)
                _timeSBB.Append(static_cast<int>(minutes))
                    .Append(StringTable::Get(STRING_MINUTE))
                    .Append(UIData::BLANK);
            _timeSBB.Append(static_cast<int>(seconds)).Append(StringTable::Get(STRING_SECOND));
        }
    }
    else
    {
        // 125 seconds read 02:05 with UNTIL_MIN and 00:02:05 with the other types.
        if (type_ != TimeLabelViewType::UNTIL_MIN)
        {
            _AppendTwoDigits(hours);
            _timeSBB.Append(":");
        }
        _AppendTwoDigits(minutes);
        _timeSBB.Append(":");
        _AppendTwoDigits(seconds);
    }
    if (withNext && !_nextText.empty())
    {
        if (_isNextSpacing)
            _timeSBB.Append(UIData::BLANK);
        _timeSBB.Append(_nextText);
    }
    if (toolkit::Label* label = _timeLabel.Get(); label && label->text() != _timeSBB.bindedString())
        label->SetText(_timeSBB.bindedString());
}

} // namespace mf
