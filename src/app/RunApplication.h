#pragma once

// The program from the creation of the application object to its end:
// start-up, the event loop and the shutdown. Returns the process's exit code:
// the event loop's, or CLoginPluginCheck::ExitCode when the login plug-in
// did not load.
int runApplication(int argc, char **argv);
