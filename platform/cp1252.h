// Windows-1252, the code page of every text the program stores or sends, and
// its conversion to the GUI's text at the GUI boundary.
#pragma once

#include <QString>
#include <string>

// Unicode of a Windows-1252 byte (the five undefined bytes map to themselves).
char16_t Cp1252ToUnicode(unsigned char byte);
// Windows-1252 byte of a Unicode character, -1 when the code page has none.
int Cp1252FromUnicode(char16_t ch);

QString Cp1252ToQ(const std::string& text);
// Characters the code page does not have become "?".
std::string Cp1252FromQ(const QString& text);
