// Small helpers the standards and transducer forms share: controls placed in
// twips (15 to a pixel), key codes, case of extensions.
#pragma once

#include <string>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

constexpr int kEdTwipsPerPx = 15;
inline int EdPx(int twips) { return twips / kEdTwipsPerPx; }
inline int EdTw(int px) { return px * kEdTwipsPerPx; }

QLabel* EdLabel(QWidget* parent, const char* name, int left, int top, int width, int height = 255);
QLineEdit* EdBox(QWidget* parent, const char* name, int left, int top, int width, int height = 285);
// A drop-down list as high as its font asks.
QComboBox* EdList(QWidget* parent, const char* name, int left, int top, int width);
QPushButton* EdButton(QWidget* parent, const char* name, int left, int top, int width = 1335, int height = 375);
// The forms' designed font size, before their controls are made.
void EdFormFont(QWidget* form);
void EdSetClientTwips(QWidget* form, int width, int height);

// 13 Enter, 33/34 Page Up/Down, 37..40 Left, Up, Right, Down; 0 other keys.
int EdKeyCode(int qtKey);
std::string EdUpper(std::string s);
std::string EdLower(std::string s);
bool EdSameNoCase(const std::string& a, const std::string& b);
