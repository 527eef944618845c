#pragma once
// A grid of strings: ColCount × RowCount cells, each column with its width
// in pixels. Cells outside the grid raise EListError "Grid index out of range".
//
// The grid works without a window; its widget is made on first use of
// Widget() and shows the cells, row 0 included, as they are.
#include "platform/core/Component.h"

#include <QString>
#include <memory>
#include <vector>

class QWidget;

class TStringGrid : public TComponent
{
public:
    static constexpr int DefaultColWidthPx = 64;

    explicit TStringGrid(TComponent* owner = nullptr);
    ~TStringGrid() override;

    QString ClassName() const override { return QStringLiteral("TStringGrid"); }

    // Growing keeps the cells there are; new cells are empty.
    int ColCount() const { return colCount_; }
    void SetColCount(int count);
    int RowCount() const { return static_cast<int>(rows_.size()); }
    void SetRowCount(int count);

    const QString& Cells(int col, int row) const;
    void SetCells(int col, int row, const QString& text);

    int ColWidths(int col) const;
    void SetColWidths(int col, int widthPx);

    QWidget* Widget();

private:
    void CheckCell(int col, int row) const;
    void Changed();

    struct TImpl;
    std::unique_ptr<TImpl> impl_;
    int colCount_ = 5;
    std::vector<std::vector<QString>> rows_ =
        std::vector<std::vector<QString>>(5, std::vector<QString>(5));
    std::vector<int> colWidthsPx_ = std::vector<int>(5, DefaultColWidthPx);
};
