/*
 * Two event filters on a QLineEdit do the work. One returns true for key presses whose typed
 * character the field's number kind refuses, so Qt drops them. The other runs a handler on each
 * key release. Each filter has the field as its QObject parent and is deleted with it. The Write
 * functions convert the text, show a conversion error in a message box, and call the writer only
 * with a valid value.
 */
#include "windows/KeyFilters.h"

#include "platform/core/Conversions.h"
#include "platform/core/Exceptions.h"
#include "windows/ErrorMessage.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace {

enum class TNumberKind
{
    Decimal,
    Integer
};

// Drops the key presses whose character the field's number kind refuses.
class TNumberKeyFilter final : public QObject
{
public:
    TNumberKeyFilter(QLineEdit* field, TNumberKind kind)
        : QObject(field), field_(field), kind_(kind)
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Only key presses on the filtered field are judged; every other event passes on.
        if (watched != field_ || event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // Keys that type no character move the cursor, delete or change the
        // focus as usual.
        if (key->text().isEmpty() || key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab ||
            key->key() == Qt::Key_Escape)
            return false;
        if (key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete)
            return false;
        // Shortcuts (select all, copy, paste, undo) are not typed characters.
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
            return false;
        const QString typed = key->text();
        // A text of more than one character is refused as a whole.
        const bool accepted =
            typed.size() == 1 &&
            (kind_ == TNumberKind::Decimal ? DecimalKeyAccepted(typed[0], field_->text())
                                           : IntegerKeyAccepted(typed[0]));
        // Returning true stops the event, so a refused character never reaches the field.
        return !accepted;
    }

private:
    QLineEdit* field_;
    TNumberKind kind_;
};

class TKeyReleaseHook final : public QObject
{
public:
    TKeyReleaseHook(QLineEdit* field, std::function<void()> handler)
        : QObject(field), field_(field), handler_(std::move(handler))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Auto-repeated releases are skipped, so a held key calls the handler once, on its real
        // release.
        if (watched == field_ && event->type() == QEvent::KeyRelease &&
            !static_cast<QKeyEvent*>(event)->isAutoRepeat())
            handler_();
        // Always false, so the release still reaches the field.
        return false;
    }

private:
    QLineEdit* field_;
    std::function<void()> handler_;
};

} // namespace

bool DecimalKeyAccepted(QChar ch, const QString& text)
{
    // A point is refused once the field already holds one: "1.5" refuses a second point.
    if (ch == u'.')
        return !text.contains(u'.');
    return IntegerKeyAccepted(ch);
}

bool IntegerKeyAccepted(QChar ch)
{
    return (ch >= u'0' && ch <= u'9') || ch == QChar(u'\b');
}

void InstallDecimalKeyFilter(QLineEdit* field)
{
    field->installEventFilter(new TNumberKeyFilter(field, TNumberKind::Decimal));
}

void InstallIntegerKeyFilter(QLineEdit* field)
{
    field->installEventFilter(new TNumberKeyFilter(field, TNumberKind::Integer));
}

double DecimalFieldValue(const QString& text)
{
    // A lone point is what remains of ".5" after its digit is deleted: zero.
    if (text == QStringLiteral("."))
        return 0;
    return StrToFloat(text);
}

int IntegerFieldValue(const QString& text)
{
    return StrToInt(text);
}

void OnKeyRelease(QLineEdit* field, std::function<void()> handler)
{
    field->installEventFilter(new TKeyReleaseHook(field, std::move(handler)));
}

void WriteDecimalField(QLineEdit* field, const std::function<void(double)>& write)
{
    // The value is written only after the conversion has succeeded, so a bad text leaves the
    // target unchanged.
    double value = 0;
    try {
        value = DecimalFieldValue(field->text());
    } catch (const EConvertError& error) {
        ShowErrorMessage(field, error.Message());
        return;
    }
    write(value);
}

void WriteIntegerField(QLineEdit* field, const std::function<void(int)>& write)
{
    int value = 0;
    try {
        value = IntegerFieldValue(field->text());
    } catch (const EConvertError& error) {
        ShowErrorMessage(field, error.Message());
        return;
    }
    write(value);
}
