// An up-down arrow pair bound to a text box: the arrows step the number in
// the box within the control's range, starting from what the box shows, and
// setting the control's value writes the box. The dialogs use it where a
// number is typed or stepped.
#pragma once

#include <QWidget>
#include <cstdint>
#include <functional>

class QLineEdit;
class QToolButton;

class UpDownBox : public QWidget {
public:
    UpDownBox(QLineEdit* buddy, QWidget* parent);
    void SetRange(int32_t min, int32_t max);
    // Clamped into the range; the buddy shows it.
    void SetValue(int32_t value);
    int32_t Value() const { return value_; }
    int32_t Min() const { return min_; }
    int32_t Max() const { return max_; }
    // One step up (+1) or down (-1) from the buddy's number (from the last
    // value when the box holds no number).
    void Step(int32_t direction);
    // When set, an arrow click only reports its direction (+1, -1): the
    // owner steps a value the box cannot (fractions, units, lists).
    std::function<void(int32_t direction)> OnStep;
    QToolButton* Up = nullptr;
    QToolButton* Down = nullptr;

private:
    QLineEdit* buddy_;
    int32_t min_ = 0, max_ = 100, value_ = 0;
};
