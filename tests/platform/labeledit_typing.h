// Types a new label into an open list editor as an operator does: every
// character as its own key, capitals and brackets with Shift held, and after
// the first characters a press of Up, Down, Ctrl and Shift alone, none of
// which may end the edit.
#pragma once

#include <QString>
#include <QTest>
#include <QWidget>

inline void LabelEditType(QWidget* editor, const QString& text) {
    const QString shifted = "()_!&";
    for (int i = 0; i < text.size(); ++i) {
        const char c = text[i].toLatin1();
        const bool shift = text[i].isUpper() || shifted.contains(text[i]);
        QTest::keyClick(editor, c, shift ? Qt::ShiftModifier : Qt::NoModifier);
        if (i == 1) {
            for (Qt::Key k : {Qt::Key_Up, Qt::Key_Down, Qt::Key_Control, Qt::Key_Shift}) QTest::keyClick(editor, k);
            QTest::keyClick(editor, Qt::Key_Down, Qt::ControlModifier);
        }
    }
}
