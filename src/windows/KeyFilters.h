#pragma once
// The number fields of the design dialogs: key filters that let only the
// characters of a number through, the conversion of a field's text, and the
// hook that writes a field's value on every key release.
#include <QString>

#include <functional>

class QLineEdit;

// Digits, Backspace and one "." pass; every other character is dropped.
// Keys that type nothing (arrows, Delete, Tab) and shortcuts (Ctrl+A, and
// Ctrl+V, whose pasted text the conversion then judges) keep their effect.
void InstallDecimalKeyFilter(QLineEdit* field);
// Digits and Backspace pass; every other character is dropped.
void InstallIntegerKeyFilter(QLineEdit* field);

// Whether the decimal filter lets ch into a field holding text.
bool DecimalKeyAccepted(QChar ch, const QString& text);
// Whether the integer filter lets ch through.
bool IntegerKeyAccepted(QChar ch);

// A decimal field's text as a number, "." as the decimal point: ".5" is 0.5,
// "5." is 5 and "." alone is 0. Raises EConvertError "'%s' is not a valid
// floating point value" (an emptied field, pasted text).
double DecimalFieldValue(const QString& text);
// An integer field's text as a number. Raises EConvertError "'%s' is not a
// valid integer value".
int IntegerFieldValue(const QString& text);

// Calls handler after every key released in field, whatever the key (an
// arrow, or the Tab that brought the focus into the field).
void OnKeyRelease(QLineEdit* field, std::function<void()> handler);

// Converts the field's text and passes the value to write; a text that is
// not a number is reported in a message box and nothing is written.
void WriteDecimalField(QLineEdit* field, const std::function<void(double)>& write);
void WriteIntegerField(QLineEdit* field, const std::function<void(int)>& write);
