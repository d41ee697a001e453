#pragma once
#include <string>

namespace engine {

// What the game asks of the operating system.
class Application {
public:
    // Ends the game at the end of the current frame.
    static void Quit();
    static bool QuitRequested();
    static void ResetQuit();

    // Opens the address in the desktop's browser. The address is handed to the opener as one
    // argument, never through a shell. False if no opener could be started.
    static bool OpenURL(const std::string& url);
    // The program used to open addresses ("xdg-open" unless set otherwise, e.g. by tests).
    static void SetUrlOpener(std::string program);
};

} // namespace engine
