#pragma once

#include <juce_core/juce_core.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <unistd.h>

// The preset folder follows $HOME on Linux: this gives a test its own empty home folder and
// puts the real one back afterwards. The folder name starts with `prefix`, so leftovers show
// which suite made them.
class ScopedTemporaryHome
{
public:
    explicit ScopedTemporaryHome (const juce::String& prefix)
    {
        if (const char* previous = std::getenv ("HOME"))
            previousHome = std::string (previous);

        folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                     .getNonexistentChildFile (prefix + juce::String ((int) getpid()), {}, false);
        folder.createDirectory();
        setenv ("HOME", folder.getFullPathName().toRawUTF8(), 1);
    }

    ~ScopedTemporaryHome()
    {
        if (previousHome.has_value())
            setenv ("HOME", previousHome->c_str(), 1);
        else
            unsetenv ("HOME");

        folder.deleteRecursively();
    }

    juce::File folder;

private:
    std::optional<std::string> previousHome;

    JUCE_DECLARE_NON_COPYABLE (ScopedTemporaryHome)
};
