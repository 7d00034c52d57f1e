// The program's side of the language library: UI texts by id with their
// "%s" arguments and at-sign placeholders, texts and position corrections of
// forms and controls, and window titles. Texts are Windows-1252.
#pragma once

#include <cstdint>
#include <string>

class QWidget;

// Text of id with its placeholders expanded; "" when id has no text.
std::string LangStr(int32_t id);
// The same with the "%s" slots filled in order by the arguments.
std::string LangStr1Arg(int32_t id, const std::string& a1);
std::string LangStr2Arg(int32_t id, const std::string& a1, const std::string& a2);
std::string LangStr3Arg(int32_t id, const std::string& a1, const std::string& a2, const std::string& a3);
// Text of id, or def when id has none; placeholders expanded in either.
std::string LangStrDef(int32_t id, const std::string& def);
// LangStr and LangStrDef remember each id's text and its expansion (a
// redraw asks for the same few hundred texts thousands of times); a text
// holding the family is expanded again when the family changes. This
// forgets them all, for a text table bound anew.
void LangMemoDrop();

// "@1" and "@2": the generic analyzer name (text 12311); "@3": the family
// name of the identified instrument, else text 12311; "@4": the maker's name.
// Any other at-sign stays.
std::string LangExpandAt(const std::string& text);

// The instrument link names the identified instrument's family here; it
// returns "" while no instrument is identified. Unset: none identified.
extern std::string (*gLangFamilyName)();

// Applies the text of id and the position correction stored at id + 10000 to
// a control, by its kind.
void LangCtrlSet(QWidget* control, int32_t id);
// Caption from captionId and the correction at corrId + 10000 for a form.
void LangFormSet(QWidget* form, int32_t corrId, int32_t captionId);

// Window title from a template: the name placeholder (text 16862) becomes
// name; with a date the date and time placeholders (16863, 16864) become the
// short date and long time, with date 0 they are removed and trailing blanks
// dropped.
std::string TitleExpand(const std::string& tmpl, const std::string& name, double date);

// The fixed English text shown when a required library cannot be loaded.
std::string LangLibMissingText(const std::string& fileName);
