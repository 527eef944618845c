#pragma once
// Makes TVorletReport::Design() open the report settings dialog. Programs
// with windows call this once at start, before any Design().
void RegisterVorletDesignDialogs();

class TReportSettingsDialog;
// The settings dialog that Design() has open, or nullptr.
TReportSettingsDialog* OpenReportSettingsDialog();
