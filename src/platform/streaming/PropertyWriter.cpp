/*
 * Writes an object's properties as component-stream records by walking its property table
 * recursively. Object properties write no record of their own: their properties go out with the
 * prefix extended by the property name and a dot, so nested values appear under dotted paths.
 * Collections always write one record holding each item's records between list markers, and item
 * paths start again from empty. Every other kind is skipped when it equals its stored default and
 * otherwise writes its path followed by one typed value. References go by a name built from the
 * component's owner and its own name, and are left out when that name is unfit.
 */
#include "platform/streaming/PropertyWriter.h"

#include "platform/core/Collection.h"
#include "platform/core/Component.h"
#include "platform/streaming/ComponentWriter.h"
#include "platform/core/Properties.h"
#include "platform/core/Strings.h"

#include <optional>

namespace {
// Accepts any non-empty name made only of characters below 0x80, the range an Ident value carries;
// dots and digits pass, so "Frame1.OK" is accepted.
bool IsIdentifier(const QString& name)
{
    if (name.isEmpty())
        return false;
    for (QChar c : name)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

// The name by which a reader finds the component again, if it has one.
std::optional<QString> ReferenceName(const TComponent& component, const TComponent& root)
{
    // A component "OK" owned by "Frame1", which is not root, gives "Frame1.OK"; one owned by root,
    // or by nobody, gives "OK".
    const TComponent* owner = component.Owner();
    const QString name = owner && owner != &root
                             ? owner->Name() + QLatin1Char('.') + component.Name()
                             : component.Name();
    // Both the bare name and the full name must pass, so a component with an empty name is dropped
    // even when its owner is named.
    if (!IsIdentifier(component.Name()) || !IsIdentifier(name))
        return std::nullopt;
    return name;
}

void WriteOrdinal(TComponentWriter& writer, const TPropertyInfo& property, long long value)
{
    // Plain integers always go as numbers; only the other ordinal kinds try a name first.
    if (property.Kind() == TPropertyKind::Integer) {
        writer.WriteInteger(static_cast<std::int32_t>(value));
        return;
    }
    // A value the enumeration or the colour table has no name for goes as a number.
    if (const auto ident = property.IdentOf(value))
        writer.WriteIdent(*ident);
    else
        writer.WriteInteger(static_cast<std::int32_t>(value));
}
} // namespace

void WritePropertyRecords(TComponentWriter& writer, const TPropertyTable& table,
                          const TPersistent& object, const TComponent& root,
                          const QString& pathPrefix)
{
    // Records go out in table order, and the reader applies them in stream order, so setters run
    // in declaration order.
    for (const TPropertyInfo& property : table) {
        const QString path = pathPrefix + property.Name();
        switch (property.Kind()) {
        case TPropertyKind::Object:
            // Object and collection kinds are handled before the default check, so they are never
            // skipped as defaults; "Font" under "Detail." gives paths like "Detail.Font.Name".
            WritePropertyRecords(writer, *property.Table(), property.Object(object), root,
                                 path + QLatin1Char('.'));
            continue;
        case TPropertyKind::Collection: {
            // Written even when empty: the reader then keeps its own items.
            const TCollection& collection = property.Collection(object);
            writer.WriteName(path);
            writer.WriteCollectionBegin();
            for (int i = 0; i < collection.Count(); ++i) {
                writer.WriteListBegin();
                // No prefix is passed: item paths are relative to the item, and the surrounding
                // collection record says where they belong.
                WritePropertyRecords(writer, *property.Table(), collection.Items(i), root);
                writer.WriteListEnd();
            }
            // The same end marker that closes each item also closes the collection as a whole.
            writer.WriteListEnd();
            continue;
        }
        default:
            break;
        }
        if (property.IsStoredDefault(object))
            continue;

        switch (property.Kind()) {
        case TPropertyKind::Integer:
        case TPropertyKind::Enumeration:
        case TPropertyKind::Color:
        case TPropertyKind::Charset:
            writer.WriteName(path);
            WriteOrdinal(writer, property, property.Ordinal(object));
            break;
        case TPropertyKind::Boolean:
            writer.WriteName(path);
            writer.WriteBoolean(property.Ordinal(object) != 0);
            break;
        case TPropertyKind::FontStyleSet:
            writer.WriteName(path);
            // The property turns the ordinal into element names, so the set is written by name
            // rather than as bits.
            writer.WriteSet(property.SetElementNames(property.Ordinal(object)));
            break;
        case TPropertyKind::Real:
            writer.WriteName(path);
            writer.WriteReal(property.Real(object));
            break;
        case TPropertyKind::String:
            writer.WriteName(path);
            writer.WriteString(property.String(object));
            break;
        case TPropertyKind::StringList: {
            // "Lines" becomes the record "Lines.Strings", followed by one entry per line inside a
            // list.
            writer.WriteName(path + QStringLiteral(".Strings"));
            writer.WriteListBegin();
            for (const QString& line : property.Strings(object).Lines())
                writer.WriteStringListEntry(line);
            writer.WriteListEnd();
            break;
        }
        case TPropertyKind::Reference:
            // A component without a usable name could not be found again: left out.
            if (const auto name = ReferenceName(*property.Reference(object), root)) {
                writer.WriteName(path);
                writer.WriteIdent(*name);
            }
            break;
        // Never reached: the first switch continues for both kinds; listed so every kind has a
        // case.
        case TPropertyKind::Object:
        case TPropertyKind::Collection:
            break;
        }
    }
}
