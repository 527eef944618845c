#pragma once
// Conversion between text and the code page of report-file rows.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// The system's 8-bit code page for Chinese text: GB18030, which is byte for
// byte GBK for every GBK character and lossless for the rest. A lone
// surrogate becomes "?"; bytes that form no character become U+FFFD.
QByteArray ToGbk(QStringView text);
QString FromGbk(QByteArrayView bytes);
