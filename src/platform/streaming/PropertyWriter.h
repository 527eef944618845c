#pragma once
// Writes an object's published properties as component-stream records,
// walking its class's property table in declaration order.
#include <QString>

class TComponent;
class TComponentWriter;
class TPersistent;
class TPropertyTable;

// One record per stored property: nested objects as records under their
// path ("Detail.Font.Name"), collections as one record with their items,
// string lists as "<path>.Strings". Values equal to their stored default are
// left out. root is the component being written; a reference to a component
// that root owns is written by its name, any other by "Owner.Name".
void WritePropertyRecords(TComponentWriter& writer, const TPropertyTable& table,
                          const TPersistent& object, const TComponent& root,
                          const QString& pathPrefix = QString());
