#pragma once
// What vorletprint does once its command line is read: opens the report
// (a demonstration report over its database, or a report file), writes the
// outputs asked for and tells on stdout where they are. Failures travel as
// the platform's exceptions.
class QTextStream;
struct TToolOptions;

void RunTool(const TToolOptions& options, QTextStream& out);
