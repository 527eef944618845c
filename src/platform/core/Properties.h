#pragma once
// Published properties of the settings classes, one table per class in
// declaration order: the names, kinds, access and stored defaults that
// component streams write and read, and that editors list. A class's table is
// the one place that names its properties.
//
// A table is walked generically: nested objects (Object) carry the table of
// their class, collections (Collection) the table of their items, so a dotted
// path such as "Detail.Font.Name" is resolved by following Object properties.
#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

class TCollection;
class TComponent;
class TPersistent;
class TPropertyTable;
class TStrings;

enum class TPropertyKind
{
    Integer,      // whole number
    Real,         // double-precision real (lengths in millimetres)
    Boolean,      // 0 or 1 as an ordinal
    Enumeration,  // ordinal with a name per value (Names())
    Color,        // TColor; named through ColorToIdent / IdentToColor when it has a name
    Charset,      // font character set; named through CharsetToIdent / IdentToCharset
    FontStyleSet, // set of bits; element names by bit position (Names())
    String,       // text
    StringList,   // lines of a TStrings
    Object,       // nested settings object with its own table (Table())
    Collection,   // collection of items, each described by Table()
    Reference     // a component referred to, not owned
};

// Names of an enumeration's values by ordinal, or of a set's elements by bit.
class TEnumNames
{
public:
    TEnumNames(QString typeName, std::vector<QString> names);

    const QString& TypeName() const { return typeName_; }
    int Count() const { return static_cast<int>(names_.size()); }
    const std::vector<QString>& Names() const { return names_; }
    // The name of a value, nullopt outside the enumeration.
    std::optional<QString> NameOf(long long ordinal) const;
    // The value of a name, compared without regard to case as identifiers are.
    std::optional<int> ValueOf(QStringView name) const;

private:
    QString typeName_;
    std::vector<QString> names_;
};

// One published property: its name and kind, and how to read and write it on
// an object of the table's class. Ordinal kinds (Integer, Boolean,
// Enumeration, Color, Charset, FontStyleSet) travel as long long.
class TPropertyInfo
{
public:
    // The accessors of a property; only those of its kind are set. The
    // factory functions below fill them from typed getters and setters.
    struct TAccessors
    {
        std::function<long long(const TPersistent&)> getOrdinal;
        std::function<void(TPersistent&, long long)> setOrdinal;
        std::function<double(const TPersistent&)> getReal;
        std::function<void(TPersistent&, double)> setReal;
        std::function<QString(const TPersistent&)> getString;
        std::function<void(TPersistent&, const QString&)> setString;
        std::function<const TStrings&(const TPersistent&)> getStrings;
        std::function<void(TPersistent&, const TStrings&)> setStrings;
        std::function<TPersistent&(TPersistent&)> object;
        std::function<TCollection&(TPersistent&)> collection;
        std::function<TComponent*(const TPersistent&)> getReference;
        std::function<void(TPersistent&, TComponent*)> setReference;
    };

    TPropertyInfo(QString name, TPropertyKind kind, TAccessors accessors,
                  const TEnumNames* names = nullptr, const TPropertyTable* table = nullptr,
                  std::optional<long long> storedDefault = std::nullopt);

    const QString& Name() const { return name_; }
    TPropertyKind Kind() const { return kind_; }
    // Enumeration: its value names; FontStyleSet: the element names by bit.
    const TEnumNames* Names() const { return names_; }
    // Object: the nested object's table; Collection: the table of its items.
    const TPropertyTable* Table() const { return table_; }
    // Ordinal kinds: the value that streams leave out, if any.
    std::optional<long long> StoredDefault() const { return storedDefault_; }

    // True when a stream leaves the property out: an ordinal equal to its
    // stored default, a real equal to 0, an empty string, a string list
    // without lines, no reference. Objects and collections are never left
    // out (objects write their own properties).
    bool IsStoredDefault(const TPersistent& object) const;

    // Access through the property's setters, so every side effect of a setter
    // happens. Calling an accessor of another kind raises EConvertError.
    long long Ordinal(const TPersistent& object) const;
    void SetOrdinal(TPersistent& object, long long value) const;
    double Real(const TPersistent& object) const;
    void SetReal(TPersistent& object, double value) const;
    QString String(const TPersistent& object) const;
    void SetString(TPersistent& object, const QString& value) const;
    const TStrings& Strings(const TPersistent& object) const;
    void SetStrings(TPersistent& object, const TStrings& lines) const;
    TPersistent& Object(TPersistent& object) const;
    const TPersistent& Object(const TPersistent& object) const;
    TCollection& Collection(TPersistent& object) const;
    const TCollection& Collection(const TPersistent& object) const;
    TComponent* Reference(const TPersistent& object) const;
    void SetReference(TPersistent& object, TComponent* component) const;

    // Identifier of an ordinal value: Enumeration its name, Color and Charset
    // the platform's standard name, Boolean "False"/"True"; nullopt when the
    // value has no name (streams then write the number).
    std::optional<QString> IdentOf(long long value) const;
    // The value of an identifier (without regard to case); nullopt if unknown.
    std::optional<long long> ValueOfIdent(QStringView ident) const;
    // FontStyleSet: the names of the set bits, lowest first, and back.
    QStringList SetElementNames(long long bits) const;
    std::optional<long long> SetFromElementNames(const QStringList& names) const;

private:
    QString name_;
    TPropertyKind kind_;
    TAccessors access_;
    const TEnumNames* names_;
    const TPropertyTable* table_;
    std::optional<long long> storedDefault_;
};

// The published properties of one class, in declaration order.
class TPropertyTable
{
public:
    TPropertyTable(QString className, std::vector<TPropertyInfo> properties);

    const QString& ClassName() const { return className_; }
    const std::vector<TPropertyInfo>& Properties() const { return properties_; }
    int Count() const { return static_cast<int>(properties_.size()); }
    const TPropertyInfo& operator[](int index) const { return properties_.at(index); }
    auto begin() const { return properties_.begin(); }
    auto end() const { return properties_.end(); }
    // The property of that name (without regard to case), nullptr if none.
    const TPropertyInfo* Find(QStringView name) const;
    // The names in declaration order.
    QStringList Names() const;

private:
    QString className_;
    std::vector<TPropertyInfo> properties_;
};

// A property found by its path, with the object that holds it.
struct TPropertyTarget
{
    TPersistent* Object = nullptr;
    const TPropertyInfo* Property = nullptr;
};

// Follows a dotted path ("Detail.Font.Name", "Page.LeftMargin") from root,
// whose class table describes, entering nested objects through their Object
// properties. nullopt when a segment names no property, or when a property
// that is not an Object is followed by further segments.
std::optional<TPropertyTarget> ResolveProperty(const TPropertyTable& table, TPersistent& root,
                                               QStringView path);

// Tables and name tables of the platform's published classes and enumerations.
const TPropertyTable& FontProperties();      // Charset, Color, Height, Name, Pitch, Style
const TPropertyTable& PenProperties();       // Color, Mode, Style, Width
const TEnumNames& AlignmentNames();          // taLeftJustify, taRightJustify, taCenter
const TEnumNames& PrinterOrientationNames(); // poPortrait, poLandscape
const TEnumNames& PenStyleNames();           // psSolid ... psInsideFrame
const TEnumNames& PenModeNames();            // pmBlack ... pmNotXor
const TEnumNames& FontPitchNames();          // fpDefault, fpVariable, fpFixed
const TEnumNames& FontStyleNames();          // fsBold, fsItalic, fsUnderline, fsStrikeOut (by bit)

// ---------------------------------------------------------------------------
// Building tables. T is the class the table describes; getters and setters
// are member functions (&TPage::LeftMargin, &TPage::SetLeftMargin) or
// callables taking T (lambdas, where a getter is overloaded).

namespace PropertyDetail {
// Raises EConvertError: a table was applied to an object of another class.
[[noreturn]] void WrongClass(const TPersistent& object);

template <class T> const T& As(const TPersistent& object)
{
    if (const auto* typed = dynamic_cast<const T*>(&object))
        return *typed;
    WrongClass(object);
}
template <class T> T& As(TPersistent& object)
{
    if (auto* typed = dynamic_cast<T*>(&object))
        return *typed;
    WrongClass(object);
}
template <class T, class Get>
using Result = std::remove_cvref_t<std::invoke_result_t<Get, const T&>>;

template <class T, class Get, class Set> TPropertyInfo::TAccessors Ordinal(Get get, Set set)
{
    using V = Result<T, Get>;
    TPropertyInfo::TAccessors a;
    a.getOrdinal = [get](const TPersistent& o) {
        return static_cast<long long>(std::invoke(get, As<T>(o)));
    };
    a.setOrdinal = [set](TPersistent& o, long long v) {
        std::invoke(set, As<T>(o), static_cast<V>(v));
    };
    return a;
}
} // namespace PropertyDetail

template <class T, class Get, class Set>
TPropertyInfo IntegerProperty(QString name, Get get, Set set,
                              std::optional<long long> storedDefault = std::nullopt)
{
    return TPropertyInfo(std::move(name), TPropertyKind::Integer,
                         PropertyDetail::Ordinal<T>(get, set), nullptr, nullptr, storedDefault);
}

template <class T, class Get, class Set>
TPropertyInfo BooleanProperty(QString name, Get get, Set set)
{
    return TPropertyInfo(std::move(name), TPropertyKind::Boolean,
                         PropertyDetail::Ordinal<T>(get, set));
}

template <class T, class Get, class Set>
TPropertyInfo
EnumProperty(QString name, const TEnumNames& names, Get get, Set set,
             std::optional<PropertyDetail::Result<T, Get>> storedDefault = std::nullopt)
{
    std::optional<long long> ordinalDefault;
    if (storedDefault)
        ordinalDefault = static_cast<long long>(*storedDefault);
    return TPropertyInfo(std::move(name), TPropertyKind::Enumeration,
                         PropertyDetail::Ordinal<T>(get, set), &names, nullptr, ordinalDefault);
}

template <class T, class Get, class Set>
TPropertyInfo ColorProperty(QString name, Get get, Set set,
                            std::optional<long long> storedDefault = std::nullopt)
{
    return TPropertyInfo(std::move(name), TPropertyKind::Color,
                         PropertyDetail::Ordinal<T>(get, set), nullptr, nullptr, storedDefault);
}

template <class T, class Get, class Set>
TPropertyInfo CharsetProperty(QString name, Get get, Set set)
{
    return TPropertyInfo(std::move(name), TPropertyKind::Charset,
                         PropertyDetail::Ordinal<T>(get, set));
}

template <class T, class Get, class Set>
TPropertyInfo FontStyleSetProperty(QString name, const TEnumNames& elementNames, Get get, Set set)
{
    return TPropertyInfo(std::move(name), TPropertyKind::FontStyleSet,
                         PropertyDetail::Ordinal<T>(get, set), &elementNames);
}

template <class T, class Get, class Set> TPropertyInfo RealProperty(QString name, Get get, Set set)
{
    TPropertyInfo::TAccessors a;
    a.getReal = [get](const TPersistent& o) {
        return static_cast<double>(std::invoke(get, PropertyDetail::As<T>(o)));
    };
    a.setReal = [set](TPersistent& o, double v) { std::invoke(set, PropertyDetail::As<T>(o), v); };
    return TPropertyInfo(std::move(name), TPropertyKind::Real, std::move(a));
}

template <class T, class Get, class Set>
TPropertyInfo StringProperty(QString name, Get get, Set set)
{
    TPropertyInfo::TAccessors a;
    a.getString = [get](const TPersistent& o) {
        return QString(std::invoke(get, PropertyDetail::As<T>(o)));
    };
    a.setString = [set](TPersistent& o, const QString& v) {
        std::invoke(set, PropertyDetail::As<T>(o), v);
    };
    return TPropertyInfo(std::move(name), TPropertyKind::String, std::move(a));
}

// get returns const TStrings&; set copies the given lines (the list's setter).
template <class T, class Get, class Set>
TPropertyInfo StringListProperty(QString name, Get get, Set set)
{
    TPropertyInfo::TAccessors a;
    a.getStrings = [get](const TPersistent& o) -> const TStrings& {
        return std::invoke(get, PropertyDetail::As<T>(o));
    };
    a.setStrings = [set](TPersistent& o, const TStrings& v) {
        std::invoke(set, PropertyDetail::As<T>(o), v);
    };
    return TPropertyInfo(std::move(name), TPropertyKind::StringList, std::move(a));
}

// access gives the nested object of a T& (mutable); table describes its class.
template <class T, class Access>
TPropertyInfo ObjectProperty(QString name, const TPropertyTable& table, Access access)
{
    TPropertyInfo::TAccessors a;
    a.object = [access](TPersistent& o) -> TPersistent& {
        return std::invoke(access, PropertyDetail::As<T>(o));
    };
    return TPropertyInfo(std::move(name), TPropertyKind::Object, std::move(a), nullptr, &table);
}

// access gives the collection of a T& (mutable); itemTable describes its items.
template <class T, class Access>
TPropertyInfo CollectionProperty(QString name, const TPropertyTable& itemTable, Access access)
{
    TPropertyInfo::TAccessors a;
    a.collection = [access](TPersistent& o) -> TCollection& {
        return std::invoke(access, PropertyDetail::As<T>(o));
    };
    return TPropertyInfo(std::move(name), TPropertyKind::Collection, std::move(a), nullptr,
                         &itemTable);
}

// get returns the referred component (or nullptr); set takes a TComponent*
// and raises EConvertError when the component is of an unsuitable class.
template <class T, class Get, class Set>
TPropertyInfo ReferenceProperty(QString name, Get get, Set set)
{
    TPropertyInfo::TAccessors a;
    a.getReference = [get](const TPersistent& o) -> TComponent* {
        return std::invoke(get, PropertyDetail::As<T>(o));
    };
    a.setReference = [set](TPersistent& o, TComponent* c) {
        std::invoke(set, PropertyDetail::As<T>(o), c);
    };
    return TPropertyInfo(std::move(name), TPropertyKind::Reference, std::move(a));
}
