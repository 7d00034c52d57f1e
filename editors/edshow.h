// The editor forms shown by kind, and what the dataset viewer asks of the
// open one.
#pragma once

#include <QLineEdit>
#include <QPointer>

// The name box of the open editor whose file the viewer can show as a curve.
extern QPointer<QLineEdit> gEdNameBox;
