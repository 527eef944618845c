/*
 * Reads one property list from a component stream into in-memory records and later replays them
 * onto objects. Read resolves each dotted record name against a property table into a path of
 * property infos. It reads the value according to the final property's kind and stores it in a
 * variant, recursing into Read for each collection item. Nothing is applied while reading, so a
 * bad stream fails before any object changes. ApplyTo later walks each path through the nested
 * objects and calls the setter matching the stored alternative, in record order.
 */
#include "platform/streaming/PropertyRecords.h"

#include "platform/core/Collection.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Properties.h"
#include "platform/core/Strings.h"
#include "platform/streaming/ComponentReader.h"
#include "platform/streaming/StreamFormat.h"

#include <cmath>
#include <limits>
#include <variant>

// The variant alternative decides the setter in ApplyTo: long long covers integers, booleans,
// enumerations, colours, character sets and style sets.
struct TPropertyRecords::TRecord
{
    // The nested objects entered, then the property assigned.
    std::vector<const TPropertyInfo*> path;
    // monostate: read and dropped (design position, references).
    std::variant<std::monostate, long long, double, QString, TStrings,
                 std::vector<TPropertyRecords>>
        value;
};

namespace {
const QString aPropertyName = QStringLiteral("a property name");

bool IsName(QStringView name, QLatin1String expected)
{
    // Matching ignores case, so "LEFT" and "left" both count.
    return name.compare(expected, Qt::CaseInsensitive) == 0;
}

// The chain of properties a dotted record name passes through, and whether it
// names the lines of a string list ("Title.Text.Strings").
struct TResolved
{
    std::vector<const TPropertyInfo*> path;
    bool stringListLines = false;
};

// Example: "Title.Text.Strings", with Title an object and Text a string list, yields path [Title,
// Text] and stringListLines true. This returns nullopt for an unknown or empty segment, for a step
// through a non-object, or for anything after a string list other than a final "Strings".
std::optional<TResolved> Resolve(const TPropertyTable& table, const QString& name)
{
    TResolved resolved;
    const TPropertyTable* current = &table;
    const QStringList segments = name.split(QLatin1Char('.'));
    for (qsizetype i = 0; i < segments.size(); ++i) {
        const QString& segment = segments[i];
        const bool last = i == segments.size() - 1;
        if (!resolved.path.empty()) {
            const TPropertyInfo& previous = *resolved.path.back();
            if (previous.Kind() == TPropertyKind::StringList) {
                if (!last || segment.compare(QLatin1String("Strings"), Qt::CaseInsensitive) != 0)
                    return std::nullopt;
                resolved.stringListLines = true;
                return resolved;
            }
            // An object property without a table cannot be entered, so the name does not resolve.
            if (previous.Kind() != TPropertyKind::Object || !previous.Table())
                return std::nullopt;
            current = previous.Table();
        }
        const TPropertyInfo* property = segment.isEmpty() ? nullptr : current->Find(segment);
        if (!property)
            return std::nullopt;
        resolved.path.push_back(property);
    }
    return resolved;
}

class TValueReader
{
public:
    // Holds references only, so it is built per record and must not outlive the reader or the
    // property.
    TValueReader(TComponentReader& reader, const TPropertyInfo& property)
        : reader_(reader), property_(property)
    {
    }

    // The 32-bit value widens to long long so that every ordinal kind shares one variant
    // alternative.
    long long Integer() { return reader_.ReadInteger(); }

    bool Boolean() { return reader_.ReadBoolean(); }

    double Real()
    {
        // The offset is taken before the tag so that the error points at the start of the value.
        const qsizetype offset = reader_.Position();
        const double value = reader_.ReadReal();
        // Infinite or undefined lengths would only break the layout later.
        if (!std::isfinite(value))
            reader_.Fail(offset, QStringLiteral("expected a finite real"));
        return value;
    }

    // Enumerations, colours and character sets: a name, or a number.
    long long Named(long long minimum, long long maximum)
    {
        const qsizetype offset = reader_.Position();
        // An identifier must name a value of the type, and Fail never returns, so an unknown name
        // cannot fall through to the number branch. Example: an enumeration of 3 names accepts 0
        // to 2; 3 fails.
        if (reader_.NextValue() == TValueTag::Ident) {
            const QString ident = reader_.ReadIdent();
            if (const auto value = property_.ValueOfIdent(ident))
                return *value;
            reader_.Fail(offset,
                         QStringLiteral("\"%1\" is not a value of %2").arg(ident, TypeName()));
        }
        const long long value = reader_.ReadInteger();
        if (value < minimum || value > maximum)
            reader_.Fail(offset,
                         QStringLiteral("%1 is not a value of %2").arg(value).arg(TypeName()));
        return value;
    }

    long long StyleSet()
    {
        const qsizetype offset = reader_.Position();
        const QStringList names = reader_.ReadSet();
        // A nullopt means some name is not a member; Fail never returns, so no value is returned
        // after it.
        if (const auto bits = property_.SetFromElementNames(names))
            return *bits;
        reader_.Fail(offset, QStringLiteral("[%1] is not a set of %2")
                                 .arg(names.join(QStringLiteral(", ")), TypeName()));
    }

    QString String() { return reader_.ReadString(); }

    TStrings Lines()
    {
        TStrings lines;
        // Any string tag is accepted per line, until the end-of-list byte.
        reader_.ReadListBegin();
        while (!reader_.EndOfList())
            lines.Add(reader_.ReadString());
        reader_.ReadListEnd();
        return lines;
    }

    void Reference()
    {
        // A reference is read and discarded, whether it is nil or a name; the record keeps
        // monostate.
        if (reader_.NextValue() == TValueTag::Nil)
            reader_.ReadNil();
        else
            reader_.ReadIdent();
    }

    std::vector<TPropertyRecords> Items()
    {
        std::vector<TPropertyRecords> items;
        reader_.ReadCollectionBegin();
        // Each item starts with a list marker. Read consumes the item's properties and its end
        // marker, and the ReadListEnd below consumes the collection's end. Item scope means Left
        // and Top are not accepted inside items.
        while (!reader_.EndOfList()) {
            reader_.ReadListBegin();
            items.push_back(
                TPropertyRecords::Read(reader_, *property_.Table(), TRecordScope::Item));
        }
        reader_.ReadListEnd();
        return items;
    }

private:
    QString TypeName() const
    {
        // Gives the type name used in error messages.
        switch (property_.Kind()) {
        case TPropertyKind::Color:
            return QStringLiteral("TColor");
        case TPropertyKind::Charset:
            return QStringLiteral("TFontCharset");
        default:
            return property_.Names() ? property_.Names()->TypeName() : property_.Name();
        }
    }

    TComponentReader& reader_;
    const TPropertyInfo& property_;
};
} // namespace

TPropertyRecords::TPropertyRecords() = default;
TPropertyRecords::~TPropertyRecords() = default;
TPropertyRecords::TPropertyRecords(TPropertyRecords&&) noexcept = default;
TPropertyRecords& TPropertyRecords::operator=(TPropertyRecords&&) noexcept = default;

int TPropertyRecords::Count() const
{
    return static_cast<int>(records_.size());
}

// The reader must stand at the first property name of a list, or at its end marker; Read consumes
// everything through that marker.
TPropertyRecords TPropertyRecords::Read(TComponentReader& reader, const TPropertyTable& table,
                                        TRecordScope scope)
{
    TPropertyRecords records;
    while (!reader.EndOfList()) {
        const qsizetype nameOffset = reader.Position();
        const QString name = reader.ReadName(aPropertyName);
        const std::optional<TResolved> resolved = Resolve(table, name);
        if (!resolved) {
            // Left and Top are taken only at component scope and only when no property has that
            // name. The masking keeps 16 bits, so -1 is stored as 65535.
            if (scope == TRecordScope::Component && IsName(name, QLatin1String("Left"))) {
                records.designLeft_ = static_cast<int>(reader.ReadInteger() & 0xFFFF);
                continue;
            }
            if (scope == TRecordScope::Component && IsName(name, QLatin1String("Top"))) {
                records.designTop_ = static_cast<int>(reader.ReadInteger() & 0xFFFF);
                continue;
            }
            reader.Fail(nameOffset, QStringLiteral("property \"%1\" does not exist in %2")
                                        .arg(name, table.ClassName()));
        }

        // The value starts as monostate, which is what reference records keep.
        TRecord record{resolved->path, std::monostate()};
        const TPropertyInfo& property = *record.path.back();
        TValueReader value(reader, property);
        try {
            switch (property.Kind()) {
            case TPropertyKind::Integer:
                record.value = value.Integer();
                break;
            case TPropertyKind::Boolean:
                // Booleans are stored as ordinals 0 and 1 and applied through SetOrdinal.
                record.value = value.Boolean() ? 1LL : 0LL;
                break;
            case TPropertyKind::Enumeration:
                record.value =
                    value.Named(0, property.Names() ? property.Names()->Count() - 1 : -1);
                break;
            case TPropertyKind::Color:
                // Any 32-bit number is a valid colour; only identifiers are looked up.
                record.value = value.Named(std::numeric_limits<std::int32_t>::min(),
                                           std::numeric_limits<std::int32_t>::max());
                break;
            case TPropertyKind::Charset:
                record.value = value.Named(0, 255);
                break;
            case TPropertyKind::FontStyleSet:
                record.value = value.StyleSet();
                break;
            case TPropertyKind::Real:
                record.value = value.Real();
                break;
            case TPropertyKind::String:
                record.value = value.String();
                break;
            case TPropertyKind::StringList:
                // The lines are stored under "<path>.Strings", never under the bare path.
                if (!resolved->stringListLines)
                    reader.Fail(
                        nameOffset,
                        QStringLiteral("string list \"%1\" is stored as \"%1.Strings\"").arg(name));
                record.value = value.Lines();
                break;
            case TPropertyKind::Collection:
                record.value = value.Items();
                break;
            case TPropertyKind::Reference:
                value.Reference();
                break;
            case TPropertyKind::Object:
                // A bare object name such as "Title" carries no value; its properties come as
                // dotted names.
                reader.Fail(
                    nameOffset,
                    QStringLiteral("\"%1\" is an object and has no value of its own").arg(name));
            }
        } catch (const EReadError& e) {
            // Say which record the bad value belongs to.
            if (e.Message().contains(QLatin1String("(property \"")))
                throw;
            // Nested collection items already tag their errors, and the check above keeps the
            // innermost property name instead of adding the outer one.
            throw EReadError(QStringLiteral("%1 (property \"%2\")").arg(e.Message(), name));
        }
        records.records_.push_back(std::move(record));
    }
    // Consumes the end-of-list byte that stopped the loop.
    reader.ReadListEnd();
    return records;
}

void TPropertyRecords::ApplyTo(TPersistent& object) const
{
    for (const TRecord& record : records_) {
        TPersistent* target = &object;
        // Every path entry except the last is an object property, each leading to the next nested
        // object.
        for (std::size_t i = 0; i + 1 < record.path.size(); ++i)
            target = &record.path[i]->Object(*target);
        const TPropertyInfo& property = *record.path.back();

        // Monostate records, the references, match no branch and change nothing.
        if (const auto* ordinal = std::get_if<long long>(&record.value))
            property.SetOrdinal(*target, *ordinal);
        else if (const auto* real = std::get_if<double>(&record.value))
            property.SetReal(*target, *real);
        else if (const auto* text = std::get_if<QString>(&record.value))
            property.SetString(*target, *text);
        else if (const auto* lines = std::get_if<TStrings>(&record.value))
            property.SetStrings(*target, *lines);
        else if (const auto* items = std::get_if<std::vector<TPropertyRecords>>(&record.value)) {
            // An empty item list leaves the existing collection as it is instead of clearing it.
            if (items->empty())
                continue;
            TCollection& collection = property.Collection(*target);
            // A non-empty list replaces the items: the collection is cleared, then one item is
            // added per record set and filled recursively.
            collection.Clear();
            for (const TPropertyRecords& item : *items)
                item.ApplyTo(collection.AddItem());
        }
    }
}
