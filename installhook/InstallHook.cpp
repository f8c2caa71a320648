/*
 * Provides the four exported installer entry points. Install_Init, Install_Exit and Uninstall_Exit
 * ignore their arguments and return at once. Only Uninstall_Init does work: it passes the
 * installation folder and the default ways of asking to the user-level offer, which does its own
 * null and length checks.
 */
#include "InstallHook.h"

#include "UserLevels.h"

extern "C" {

int Install_Init(void* parentWindow, int firstCall, int previouslyInstalled, const char* installDirectory) {
    (void)parentWindow;
    (void)firstCall;
    (void)previouslyInstalled;
    (void)installDirectory;
    return INSTALLHOOK_CONTINUE;
}

int Install_Exit(void* parentWindow, const char* installDirectory, unsigned failedDirectories, unsigned failedFiles,
                 unsigned failedRegistryKeys, unsigned failedRegistryValues, unsigned failedShortcuts) {
    (void)parentWindow;
    (void)installDirectory;
    (void)failedDirectories;
    (void)failedFiles;
    (void)failedRegistryKeys;
    (void)failedRegistryValues;
    (void)failedShortcuts;
    return INSTALLHOOK_CONTINUE;
}

int Uninstall_Init(void* parentWindow, const char* installDirectory) {
    (void)parentWindow;
    // The offer's result is ignored, so removal always continues.
    installhook::offerToRemoveUserLevels(installDirectory, installhook::defaultQuestionWays());
    return INSTALLHOOK_CONTINUE;
}

int Uninstall_Exit(void* parentWindow) {
    (void)parentWindow;
    return INSTALLHOOK_CONTINUE;
}

}  // extern "C"
