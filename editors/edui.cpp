/*
 * Builds labels, text boxes, lists and buttons at places given in twips, and supplies the font,
 * size, key and letter-case helpers that go with them. Each control gets the given widget as its
 * Qt parent, which deletes it, so the returned pointers own nothing. Twips become pixels through
 * EdPx, whose integer division drops the remainder: 255 gives 17 pixels and 320 gives 21.
 */
#include "editors/edui.h"

#include <QComboBox>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cctype>

QLabel* EdLabel(QWidget* parent, const char* name, int left, int top, int width, int height) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setGeometry(EdPx(left), EdPx(top), EdPx(width), EdPx(height));
    return l;
}

QLineEdit* EdBox(QWidget* parent, const char* name, int left, int top, int width, int height) {
    auto* b = new QLineEdit(parent);
    b->setObjectName(name);
    b->setGeometry(EdPx(left), EdPx(top), EdPx(width), EdPx(height));
    return b;
}

QComboBox* EdList(QWidget* parent, const char* name, int left, int top, int width) {
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    // The height comes from the size hint, which follows the font, so EdFormFont has to run on the
    // parent before the list is made.
    c->setGeometry(EdPx(left), EdPx(top), EdPx(width), c->sizeHint().height());
    return c;
}

QPushButton* EdButton(QWidget* parent, const char* name, int left, int top, int width, int height) {
    auto* b = new QPushButton(parent);
    b->setObjectName(name);
    b->setGeometry(EdPx(left), EdPx(top), EdPx(width), EdPx(height));
    return b;
}

void EdFormFont(QWidget* form) {
    QFont f = form->font();
    f.setPointSizeF(8);
    form->setFont(f);
}

void EdSetClientTwips(QWidget* form, int width, int height) { form->resize(EdPx(width), EdPx(height)); }

int EdKeyCode(int qtKey) {
    switch (qtKey) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    default: return 0;
    }
}

std::string EdUpper(std::string s) {
    // A plain char above 127 may be negative, which toupper does not accept, hence the cast.
    for (char& c : s) c = char(std::toupper((unsigned char)c));
    return s;
}

std::string EdLower(std::string s) {
    for (char& c : s) c = char(std::tolower((unsigned char)c));
    return s;
}

bool EdSameNoCase(const std::string& a, const std::string& b) { return EdLower(a) == EdLower(b); }
