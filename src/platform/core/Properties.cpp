/*
 * Implements the runtime side of the property tables. Each TPropertyInfo accessor first checks
 * that the caller asked for the property's own kind, raising EConvertError through WrongKind
 * otherwise, then calls the stored std::function; the typed wrappers in Properties.h raise through
 * WrongClass when the object belongs to another class. Ordinal kinds convert between values and
 * identifiers through the enumeration's name table or the platform's colour and charset names.
 * TPropertyTable finds properties by name without regard to case, and ResolveProperty walks a
 * dotted path by descending through Object properties and their tables.
 */
#include "platform/core/Properties.h"

#include "platform/core/Collection.h"
#include "platform/core/Color.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Charset.h"
#include "platform/core/Strings.h"

namespace {
// The message names the property, not the kind that was asked for.
[[noreturn]] void WrongKind(const QString& name)
{
    throw EConvertError(QStringLiteral("Invalid property type: %1").arg(name));
}

// These kinds travel as long long through getOrdinal and setOrdinal; Real, String, StringList,
// Object, Collection and Reference do not.
bool IsOrdinal(TPropertyKind kind)
{
    switch (kind) {
    case TPropertyKind::Integer:
    case TPropertyKind::Boolean:
    case TPropertyKind::Enumeration:
    case TPropertyKind::Color:
    case TPropertyKind::Charset:
    case TPropertyKind::FontStyleSet:
        return true;
    default:
        return false;
    }
}
} // namespace

// Called from the As<T> casts in Properties.h when dynamic_cast finds that the object is not of
// the table's class.
void PropertyDetail::WrongClass(const TPersistent& object)
{
    throw EConvertError(QStringLiteral("Invalid property owner: %1").arg(object.ClassName()));
}

// --- TEnumNames ------------------------------------------------------------

TEnumNames::TEnumNames(QString typeName, std::vector<QString> names)
    : typeName_(std::move(typeName)), names_(std::move(names))
{
}

// Negative ordinals and ordinals at or past Count() give nullopt; for example, ordinal 3 of a
// three-name enumeration.
std::optional<QString> TEnumNames::NameOf(long long ordinal) const
{
    if (ordinal < 0 || ordinal >= Count())
        return std::nullopt;
    return names_[static_cast<size_t>(ordinal)];
}

// The scan runs in declaration order, so if names are duplicated, the lowest ordinal wins.
std::optional<int> TEnumNames::ValueOf(QStringView name) const
{
    for (size_t i = 0; i < names_.size(); ++i)
        if (name.compare(names_[i], Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    return std::nullopt;
}

// --- TPropertyInfo ---------------------------------------------------------

TPropertyInfo::TPropertyInfo(QString name, TPropertyKind kind, TAccessors accessors,
                             const TEnumNames* names, const TPropertyTable* table,
                             std::optional<long long> storedDefault)
    : name_(std::move(name)), kind_(kind), access_(std::move(accessors)), names_(names),
      table_(table), storedDefault_(storedDefault)
{
}

// Ordinal kinds without a stored default are always written. A real counts as default only when it
// compares equal to 0.0, so -0.0 counts but a tiny nonzero value does not.
bool TPropertyInfo::IsStoredDefault(const TPersistent& object) const
{
    switch (kind_) {
    case TPropertyKind::Real:
        return Real(object) == 0.0;
    case TPropertyKind::String:
        return String(object).isEmpty();
    case TPropertyKind::StringList:
        return Strings(object).IsEmpty();
    case TPropertyKind::Reference:
        return Reference(object) == nullptr;
    case TPropertyKind::Object:
    case TPropertyKind::Collection:
        return false;
    default:
        return storedDefault_ && Ordinal(object) == *storedDefault_;
    }
}

// Each accessor checks the kind before calling its std::function, because only the functions of
// the property's own kind are set; calling an empty one would throw std::bad_function_call
// instead.
long long TPropertyInfo::Ordinal(const TPersistent& object) const
{
    if (!IsOrdinal(kind_))
        WrongKind(name_);
    return access_.getOrdinal(object);
}

void TPropertyInfo::SetOrdinal(TPersistent& object, long long value) const
{
    if (!IsOrdinal(kind_))
        WrongKind(name_);
    access_.setOrdinal(object, value);
}

double TPropertyInfo::Real(const TPersistent& object) const
{
    if (kind_ != TPropertyKind::Real)
        WrongKind(name_);
    return access_.getReal(object);
}

void TPropertyInfo::SetReal(TPersistent& object, double value) const
{
    if (kind_ != TPropertyKind::Real)
        WrongKind(name_);
    access_.setReal(object, value);
}

QString TPropertyInfo::String(const TPersistent& object) const
{
    if (kind_ != TPropertyKind::String)
        WrongKind(name_);
    return access_.getString(object);
}

void TPropertyInfo::SetString(TPersistent& object, const QString& value) const
{
    if (kind_ != TPropertyKind::String)
        WrongKind(name_);
    access_.setString(object, value);
}

const TStrings& TPropertyInfo::Strings(const TPersistent& object) const
{
    if (kind_ != TPropertyKind::StringList)
        WrongKind(name_);
    return access_.getStrings(object);
}

void TPropertyInfo::SetStrings(TPersistent& object, const TStrings& lines) const
{
    if (kind_ != TPropertyKind::StringList)
        WrongKind(name_);
    access_.setStrings(object, lines);
}

TPersistent& TPropertyInfo::Object(TPersistent& object) const
{
    if (kind_ != TPropertyKind::Object)
        WrongKind(name_);
    return access_.object(object);
}

const TPersistent& TPropertyInfo::Object(const TPersistent& object) const
{
    // The accessor only hands out the nested object; it changes nothing.
    return Object(const_cast<TPersistent&>(object));
}

TCollection& TPropertyInfo::Collection(TPersistent& object) const
{
    if (kind_ != TPropertyKind::Collection)
        WrongKind(name_);
    return access_.collection(object);
}

// Uses the same const_cast as the Object overload above: the collection accessor takes a mutable
// object but only returns the collection.
const TCollection& TPropertyInfo::Collection(const TPersistent& object) const
{
    return Collection(const_cast<TPersistent&>(object));
}

TComponent* TPropertyInfo::Reference(const TPersistent& object) const
{
    if (kind_ != TPropertyKind::Reference)
        WrongKind(name_);
    return access_.getReference(object);
}

void TPropertyInfo::SetReference(TPersistent& object, TComponent* component) const
{
    if (kind_ != TPropertyKind::Reference)
        WrongKind(name_);
    access_.setReference(object, component);
}

// Integer and FontStyleSet fall to the default case and have no identifier.
std::optional<QString> TPropertyInfo::IdentOf(long long value) const
{
    switch (kind_) {
    case TPropertyKind::Enumeration:
        return names_ ? names_->NameOf(value) : std::nullopt;
    case TPropertyKind::Color:
        return ColorToIdent(static_cast<TColor>(value));
    case TPropertyKind::Charset:
        return CharsetToIdent(static_cast<int>(value));
    case TPropertyKind::Boolean:
        // Any nonzero value reads as True, for example 2.
        return value ? QStringLiteral("True") : QStringLiteral("False");
    default:
        return std::nullopt;
    }
}

std::optional<long long> TPropertyInfo::ValueOfIdent(QStringView ident) const
{
    switch (kind_) {
    case TPropertyKind::Enumeration:
        if (names_)
            if (const auto v = names_->ValueOf(ident))
                return *v;
        return std::nullopt;
    case TPropertyKind::Color:
        if (const auto v = IdentToColor(ident.toString()))
            return *v;
        return std::nullopt;
    case TPropertyKind::Charset:
        if (const auto v = IdentToCharset(ident.toString()))
            return *v;
        return std::nullopt;
    // Only the two words are accepted, in any case, for example "true" or "FALSE"; digits such as
    // "1" give nullopt.
    case TPropertyKind::Boolean:
        if (ident.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
            return 1;
        if (ident.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
            return 0;
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

// Bit i maps to name i, and bits at or above Count() are dropped. For example, bits 5 (binary 101)
// with names fsBold, fsItalic, fsUnderline, fsStrikeOut give fsBold, fsUnderline.
QStringList TPropertyInfo::SetElementNames(long long bits) const
{
    QStringList result;
    if (kind_ != TPropertyKind::FontStyleSet || !names_)
        return result;
    for (int i = 0; i < names_->Count(); ++i)
        if (bits & (1LL << i))
            result.append(names_->Names()[static_cast<size_t>(i)]);
    return result;
}

// An empty list gives 0, and a repeated name sets its bit only once. A single unknown name rejects
// the whole list rather than being skipped.
std::optional<long long> TPropertyInfo::SetFromElementNames(const QStringList& names) const
{
    if (kind_ != TPropertyKind::FontStyleSet || !names_)
        return std::nullopt;
    long long bits = 0;
    for (const QString& name : names) {
        const auto bit = names_->ValueOf(name);
        if (!bit)
            return std::nullopt;
        bits |= 1LL << *bit;
    }
    return bits;
}

// --- TPropertyTable --------------------------------------------------------

TPropertyTable::TPropertyTable(QString className, std::vector<TPropertyInfo> properties)
    : className_(std::move(className)), properties_(std::move(properties))
{
}

// If two names differ only in case, the first one in declaration order wins.
const TPropertyInfo* TPropertyTable::Find(QStringView name) const
{
    for (const TPropertyInfo& p : properties_)
        if (name.compare(p.Name(), Qt::CaseInsensitive) == 0)
            return &p;
    return nullptr;
}

QStringList TPropertyTable::Names() const
{
    QStringList names;
    for (const TPropertyInfo& p : properties_)
        names.append(p.Name());
    return names;
}

// For "Detail.Font.Name", Find("Detail") must give an Object property with a table; object then
// becomes the nested object, current becomes its table, and path becomes "Font.Name". Font is
// handled the same way. Finally "Name" has no dot and is returned with the Font object, whatever
// its kind.
std::optional<TPropertyTarget> ResolveProperty(const TPropertyTable& table, TPersistent& root,
                                               QStringView path)
{
    const TPropertyTable* current = &table;
    TPersistent* object = &root;
    while (true) {
        const qsizetype dot = path.indexOf(u'.');
        const QStringView segment = dot < 0 ? path : path.left(dot);
        const TPropertyInfo* property = current->Find(segment);
        // Leading, trailing or doubled dots give an empty segment, which fails even if some
        // property has an empty name.
        if (!property || segment.isEmpty())
            return std::nullopt;
        if (dot < 0)
            return TPropertyTarget{object, property};
        if (property->Kind() != TPropertyKind::Object || !property->Table())
            return std::nullopt;
        // This goes through the Object accessor, so an object of the wrong class can raise
        // EConvertError here instead of returning nullopt.
        object = &property->Object(*object);
        current = property->Table();
        path = path.mid(dot + 1);
    }
}
