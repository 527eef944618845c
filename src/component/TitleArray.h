#pragma once
// The grammar of a column-title group line ("|1|6|企业信息|7|9|企业资产"):
// a sequence of groups, each "|first|last|caption", putting a caption over
// the columns first to last (1-based).
#include <QString>
#include <QStringView>
#include <vector>

class TStrings;

// One group of a title line.
struct TColTitleArrayRec
{
    int FirstColumn = 0;
    int LastColumn = 0;
    QString Caption;
    bool operator==(const TColTitleArrayRec&) const = default;
};

// Reads one line into its groups, in the order written. Text before the
// first "|" is ignored; every fourth "|" starts a new group. A number field
// holding anything but the digits 0-9 raises EConvertError "'%s' is not a
// valid integer value" naming the field's text up to the bad character.
std::vector<TColTitleArrayRec> ParseTitleArrayLine(QStringView line);

// Every line of a title array parsed, so that a malformed line is reported
// before anything of the title block is drawn.
std::vector<std::vector<TColTitleArrayRec>> ParseTitleArray(const TStrings& lines);

// The groups of a line that can be placed over columnCount columns: a group
// whose first column is 0 or beyond the last column names no column and is
// dropped; a last column beyond the last column is cut back to it. A last
// column before the first (a line "|3") stays: it spans nothing.
std::vector<TColTitleArrayRec> PlaceableTitleGroups(std::vector<TColTitleArrayRec> groups,
                                                    int columnCount);
