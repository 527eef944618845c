#pragma once
// The text a band draws: its first "|#|" (exactly as written) becomes the
// page number and its first "|RECORDCOUNT|" (any mix of case) the number
// of rows handled; further occurrences are drawn as written.
#include <QString>

QString SubstituteBandPlaceholders(const QString& text, int pageNumber, int recordCount);
