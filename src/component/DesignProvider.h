#pragma once
// How a report reaches its settings dialog without depending on any window
// code: the window library registers a provider at program start (its
// RegisterVorletWindows()), and TVorletReport::Design() calls it.
class TVorletReport;

class TDesignProvider
{
public:
    virtual ~TDesignProvider() = default;
    // Opens the settings dialog on report and returns when it is closed.
    virtual void Design(TVorletReport& report) = 0;
};

// Installs provider (not owned; nullptr removes it); returns the previous one.
TDesignProvider* SetDesignProvider(TDesignProvider* provider);
TDesignProvider* DesignProvider();
