#pragma once
// The window library's entry point: programs (and tests) call
// RegisterVorletWindows() once, after creating their QApplication, so that
// TVorletReport::Preview() opens the preview window and Design() the report
// settings dialog.
void RegisterVorletWindows();
