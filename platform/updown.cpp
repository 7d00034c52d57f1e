/*
 * Turns clicks on two stacked arrow buttons, which repeat while held, into steps of the number in
 * a text box. Step reads what is typed there, adds the direction and passes the sum to SetValue,
 * which clamps it and writes it back.
 */
#include "platform/updown.h"

#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

UpDownBox::UpDownBox(QLineEdit* buddy, QWidget* parent) : QWidget(parent), buddy_(buddy) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    Up = new QToolButton(this);
    Down = new QToolButton(this);
    Up->setArrowType(Qt::UpArrow);
    Down->setArrowType(Qt::DownArrow);
    for (QToolButton* b : {Up, Down}) {
        b->setAutoRepeat(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        column->addWidget(b);
    }
    connect(Up, &QToolButton::clicked, this, [this] { Step(1); });
    connect(Down, &QToolButton::clicked, this, [this] { Step(-1); });
}

// The ends may come in either order. The box keeps its old text even when the value is clamped
// here.
void UpDownBox::SetRange(int32_t min, int32_t max) {
    min_ = std::min(min, max);
    max_ = std::max(min, max);
    value_ = std::clamp(value_, min_, max_);
}

void UpDownBox::SetValue(int32_t value) {
    value_ = std::clamp(value, min_, max_);
    if (buddy_) buddy_->setText(QString::number(value_));
}

void UpDownBox::Step(int32_t direction) {
    if (OnStep) return OnStep(direction);
    bool ok = false;
    // In a range 0..100, a typed 250 stepped up gives 251, which SetValue clamps to 100.
    const int32_t typed = buddy_ ? buddy_->text().trimmed().toInt(&ok) : 0;
    SetValue((ok ? typed : value_) + direction);
}
