#pragma once
// The line settings dialog: edits the pen of one pen or frame sample of the
// report settings dialog (colour, width, style) and, for a frame, the shape.
// OK writes into the sample and redraws it; Cancel leaves it untouched. The
// settings dialog then copies the sample into the report.
#include <QDialog>

class QComboBox;
class QLineEdit;
class QToolButton;
class QWidget;
class TColorBox;
class TSampleImage;

enum class TLineKind
{
    Vertical = 1,
    Horizontal = 2,
    Frame = 3
};

class TLineSettingsDialog : public QDialog
{
    Q_OBJECT

public:
    // Shows sample's pen; a frame dialog shows the frame type of the
    // sample's frame code (Tag).
    TLineSettingsDialog(TSampleImage& sample, TLineKind kind, QWidget* parent = nullptr);

    static constexpr int ClientWidth = 206;
    // The width arrows step between these; typed digits may go beyond.
    static constexpr int MinimumArrowWidth = 0;
    static constexpr int MaximumArrowWidth = 100;

private:
    void StepWidth(int step);
    void Confirm();

    TSampleImage& sample_;
    TLineKind kind_;
    QComboBox* frameTypeBox_ = nullptr;
    TColorBox* colorBox_ = nullptr;
    QLineEdit* widthField_ = nullptr;
    QComboBox* styleBox_ = nullptr;
};
